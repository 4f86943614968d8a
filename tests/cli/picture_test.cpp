// Pictures that cannot be read: exit 4 with the window's reason, never a hang
// or a crash, and nothing sent — the picture is read before the port is opened.
#include "cli_test.h"

#include <QBuffer>
#include <QFile>
#include <sys/stat.h>

#include <functional>

namespace {

QByteArray PngBytes() {
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::black);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

struct BadPicture {
    const char* name;
    // Makes the picture in FOLDER; returns its path.
    std::function<std::string(CliTest&)> make;
    const char* says;
};

void PrintTo(const BadPicture& c, std::ostream* os) { *os << c.name; }

class UnreadablePicture : public CliTest, public ::testing::WithParamInterface<BadPicture> {};

TEST_P(UnreadablePicture, ExitsFourWithTheReasonAndSendsNothing) {
    const std::string picture = GetParam().make(*this);
    const std::vector<std::vector<std::string>> commands = {
        // No such device: had the port been tried first, the exit would be 3.
        {"program", picture, "--device", path("no-such-tty")},
        {"preview", picture, "-o", path("out.png")},
    };
    for (const std::vector<std::string>& command : commands) {
        SCOPED_TRACE(command[0]);
        const CliRun run = RunCli(command);
        ASSERT_TRUE(run.finished);
        EXPECT_EQ(run.exitCode, 4);
        EXPECT_NE(run.err.find(picture), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(GetParam().says), std::string::npos) << run.err;
    }
    EXPECT_FALSE(QFile::exists(QString::fromStdString(path("out.png"))));
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnreadablePicture,
    ::testing::Values(
        // The reason once, with its name, and nothing after it.
        BadPicture{"Missing", [](CliTest& t) { return t.path("none.bmp"); },
                   "none.bmp: нет такого файла или папки (ENOENT)\n"},
        BadPicture{"Directory", [](CliTest& t) { return t.path(""); }, "это папка"},
        // Opened without blocking, so a FIFO with no writer cannot hang the run.
        BadPicture{"Fifo",
                   [](CliTest& t) {
                       const std::string fifo = t.path("pipe.bmp");
                       EXPECT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
                       return fifo;
                   },
                   "это именованный канал"},
        BadPicture{"DeviceFile", [](CliTest&) { return std::string("/dev/zero"); }, "это устройство"},
        BadPicture{"Empty", [](CliTest& t) { return t.writeFile("empty.bmp", ""); }, "формат не распознан"},
        BadPicture{"Text", [](CliTest& t) { return t.writeFile("notes.bmp", "not a picture\n"); },
                   "формат не распознан"},
        BadPicture{"TruncatedPng", [](CliTest& t) { return t.writeFile("cut.png", PngBytes().left(60).toStdString()); },
                   "не является правильным PNG"},
        // Read by the window's reader: a BMP it refuses is refused here too.
        BadPicture{"BmpRunningOffThePicture", [](CliTest&) { return std::string(BMPSUITE_DIR "/b/badrle.bmp"); },
                   "не является правильным BMP"},
        BadPicture{"TooLargeToDecode", [](CliTest&) { return std::string(BMPSUITE_DIR "/b/reallybig.bmp"); },
                   "слишком велико"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CliTest, APreviewThatCannotBeWrittenExitsFour) {
    QImage white(16, 4, QImage::Format_RGB32);
    white.fill(Qt::white);
    const std::string picture = writePicture(white, "logo.bmp");
    for (const std::string& out : {path("no-folder/out.png"), path("")}) {
        SCOPED_TRACE(out);
        const CliRun run = RunCli({"preview", picture, "-o", out});
        EXPECT_EQ(run.exitCode, 4);
        EXPECT_NE(run.err.find(out + " не записан"), std::string::npos) << run.err;
    }
}

}  // namespace
