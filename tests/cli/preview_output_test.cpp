// preview -o writes a picture file and nothing else: a new name or a regular
// file (also through a link to one) gets the PNG; a FIFO, a device, a folder
// or a link to one of them is refused with exit 4 and left as it was. A name
// that is not UTF-8 is written under exactly its bytes.
#include "cli_test.h"

#include <QDir>
#include <QImage>

#include <fstream>
#include <iterator>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

enum class Kind {
    newName,
    regularFile,
    linkToRegularFile,
    fifo,
    linkToFifo,
    linkToFolder,
    folder,
    danglingLink,
    notUtf8
};

struct OutputCase {
    const char* name;
    Kind kind;
    int exitCode;
    const char* says;  // a part of stderr when refused
};

void PrintTo(const OutputCase& c, std::ostream* os) { *os << c.name; }

class PreviewOutput : public CliTest, public ::testing::WithParamInterface<OutputCase> {};

// Read by its bytes: Qt's file names cannot hold a name that is not UTF-8.
bool IsPng(const std::string& file) {
    std::ifstream stream(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    const QImage picture = QImage::fromData(QByteArray::fromStdString(bytes), "PNG");
    return picture.width() == 432 && picture.height() == 96;
}

TEST_P(PreviewOutput, WritesOnlyAPictureFile) {
    const OutputCase& c = GetParam();
    QImage picture(16, 2, QImage::Format_RGB32);
    picture.fill(Qt::black);
    const std::string image = writePicture(picture, "logo.bmp");
    std::string out = path("out.png");
    std::string written = out;  // where the PNG is expected
    switch (c.kind) {
    case Kind::newName: break;
    case Kind::regularFile: writeFile("out.png", "old text", 0640); break;
    case Kind::linkToRegularFile:
        written = writeFile("real.png", "old text", 0640);
        ASSERT_EQ(::symlink(written.c_str(), out.c_str()), 0);
        break;
    case Kind::fifo: ASSERT_EQ(::mkfifo(out.c_str(), 0600), 0); break;
    // Links to what the test made itself: a tool that follows a link to
    // /dev/null and renames over it would, run as root, replace the
    // machine's /dev/null.
    case Kind::linkToFifo:
        ASSERT_EQ(::mkfifo(path("fifo").c_str(), 0600), 0);
        ASSERT_EQ(::symlink(path("fifo").c_str(), out.c_str()), 0);
        break;
    case Kind::linkToFolder:
        ASSERT_EQ(::mkdir(path("folder").c_str(), 0700), 0);
        ASSERT_EQ(::symlink(path("folder").c_str(), out.c_str()), 0);
        break;
    case Kind::folder: ASSERT_EQ(::mkdir(out.c_str(), 0700), 0); break;
    case Kind::danglingLink: ASSERT_EQ(::symlink(path("nowhere").c_str(), out.c_str()), 0); break;
    // Put together by bytes: path() goes through a QString, which cannot hold them.
    case Kind::notUtf8: out = written = folder.path().toStdString() + "/logo-\xff\xfe.png"; break;
    }
    struct stat before {
    }, targetBefore{};
    const bool existed = ::lstat(out.c_str(), &before) == 0;
    ::stat(out.c_str(), &targetBefore);

    const CliRun run = RunCli({"preview", image, "-o", out});
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
    struct stat after {};
    ASSERT_EQ(::lstat(out.c_str(), &after), 0) << "the name is gone or was never written";
    if (c.exitCode == 0) {
        EXPECT_TRUE(IsPng(written)) << written;
        if (c.kind == Kind::linkToRegularFile) {
            EXPECT_TRUE(S_ISLNK(after.st_mode));  // written through, the link kept
        }
        if (c.kind == Kind::regularFile) {
            EXPECT_EQ(after.st_mode & 0777, 0640u);
        }
        if (c.kind == Kind::notUtf8) {
            EXPECT_EQ(::access((folder.path().toStdString() + "/logo-\xef\xbf\xbd\xef\xbf\xbd.png").c_str(), F_OK), -1);
        }
        return;
    }
    ASSERT_TRUE(existed);
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("не записан"), std::string::npos) << run.err;
    EXPECT_EQ(after.st_mode, before.st_mode);  // the same kind of thing, not a PNG put in its place
    EXPECT_EQ(after.st_ino, before.st_ino);
    struct stat targetAfter {};
    ::stat(out.c_str(), &targetAfter);
    EXPECT_EQ(targetAfter.st_mode, targetBefore.st_mode);  // nor in the place a link leads to
    EXPECT_EQ(targetAfter.st_ino, targetBefore.st_ino);
    EXPECT_FALSE(QDir(folder.path()).entryList(QDir::Hidden | QDir::Files).join(",").contains("fplogo"))
        << "a temporary file was left behind";
}

INSTANTIATE_TEST_SUITE_P(
    Names, PreviewOutput,
    ::testing::Values(OutputCase{"NewName", Kind::newName, 0, ""}, OutputCase{"RegularFile", Kind::regularFile, 0, ""},
                      OutputCase{"LinkToRegularFile", Kind::linkToRegularFile, 0, ""},
                      OutputCase{"NameNotUtf8", Kind::notUtf8, 0, ""},
                      OutputCase{"Fifo", Kind::fifo, 4, "это именованный канал (FIFO)"},
                      OutputCase{"LinkToFifo", Kind::linkToFifo, 4, "/fifo: это именованный канал (FIFO)"},
                      OutputCase{"LinkToFolder", Kind::linkToFolder, 4, "/folder: это папка"},
                      OutputCase{"Folder", Kind::folder, 4, "это папка"},
                      OutputCase{"DanglingLink", Kind::danglingLink, 4, "ссылка ведёт в никуда"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
