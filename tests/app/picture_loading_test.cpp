// Opening a picture: the dialog's starting folder, cancelling, the preview,
// and files that cannot be loaded, which leave everything as it was.
#include "bmp_writer.h"
#include "emulator_process.h"
#include "logo_expectations.h"
#include "picture_bytes.h"
#include "prepare_dialog_driver.h"
#include "tool_fixture.h"

#include <os_error_text.h>

#include <QDir>
#include <QFile>
#include <QBuffer>
#include <QPainter>
#include <QRegularExpression>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

class PictureLoadingTest : public ConnectedToolTest {
protected:
    QImage preview() const { return Form1->Image1->grab().toImage(); }
};

TEST_F(PictureLoadingTest, TheDialogStartsInTheCurrentFolderAndCancelChangesNothing) {
    const QString before = QDir::currentPath();
    ASSERT_EQ(::chdir(qPrintable(folder.path())), 0);
    dialogAnswer.reset();
    click(Form1->Button2);
    ASSERT_EQ(::chdir(qPrintable(before)), 0);
    EXPECT_EQ(QDir(dialogInitialDir).canonicalPath(), QDir(folder.path()).canonicalPath());
    EXPECT_TRUE(messages.empty());
    EXPECT_FALSE(Form1->Button3->Enabled());
    EXPECT_FALSE(Form1->Button6->Enabled());
    EXPECT_EQ(Form1->Image1->Picture()->Graphic(), nullptr);
}

// The dialog starts in the folder the tool was started in, and after a
// picture has been chosen, in that picture's folder.
TEST_F(PictureLoadingTest, TheNextOpenStartsInTheLastPicturesFolder) {
    const QString startFolder = QDir::currentPath();
    ASSERT_TRUE(QDir(folder.path()).mkdir("pictures"));
    QImage picture(8, 1, QImage::Format_RGB32);
    picture.fill(qRgb(0, 0, 0));
    const QString path = writeBmp(picture, "pictures/logo.bmp");

    openPicture(path);
    EXPECT_EQ(dialogInitialDir, startFolder);
    ASSERT_TRUE(Form1->Button3->Enabled()) << qPrintable(messageTexts().join(" | "));

    dialogAnswer.reset();
    click(Form1->Button2);
    EXPECT_EQ(QDir(dialogInitialDir).canonicalPath(), QDir(folder.filePath("pictures")).canonicalPath());
    ASSERT_EQ(::chdir(qPrintable(startFolder)), 0);
}

TEST_F(PictureLoadingTest, ThePreviewShowsThePictureAtItsNaturalSizeFromTheTopLeft) {
    // Larger than the image area: red top-left corner, blue beyond 433 x 100.
    QImage picture(600, 150, QImage::Format_RGB32);
    picture.fill(qRgb(0, 0, 255));
    QPainter(&picture).fillRect(0, 0, 433, 100, qRgb(255, 0, 0));
    openPicture(writeBmp(picture, "big.bmp"));
    ASSERT_TRUE(messages.empty()) << qPrintable(messageTexts().join(" | "));
    EXPECT_TRUE(Form1->Button3->Enabled());
    EXPECT_EQ(Form1->Image1->size(), QSize(433, 100));  // not resized to the picture
    const QImage shown = preview();
    const qreal scale = shown.devicePixelRatio();
    for (QPoint p : {QPoint(0, 0), QPoint(432, 0), QPoint(0, 99), QPoint(432, 99), QPoint(216, 50)})
        EXPECT_EQ(shown.pixel(p * scale), qRgb(255, 0, 0)) << p.x() << "," << p.y();

    // A small picture sits in the top-left corner, not centred or stretched.
    QImage small(10, 10, QImage::Format_RGB32);
    small.fill(qRgb(0, 255, 0));
    openPicture(writeBmp(small, "small.bmp"));
    const QImage shownSmall = preview();
    EXPECT_EQ(shownSmall.pixel(QPoint(5, 5) * scale), qRgb(0, 255, 0));
    EXPECT_NE(shownSmall.pixel(QPoint(20, 20) * scale), qRgb(0, 255, 0));
}

// Files that cannot be loaded: one message, in Russian, that names the file
// and says why (the system's own text only as its detail); the picture, the
// preview, its hint and the buttons stay as they were, nothing goes on to be
// prepared and nothing is sent.
class RefusedFileTest : public PictureLoadingTest {
protected:
    void expectRefusedKeepingTheEarlierPicture(const QString& path, const char* reason, int error = 0,
                                               Filter filter = BmpFilter) {
        QImage good(16, 4, QImage::Format_RGB32);
        good.fill(qRgb(0, 0, 0));
        openPicture(writeBmp(good, "good.bmp"));
        ASSERT_TRUE(Form1->Button3->Enabled());
        const TGraphic* before = Form1->Image1->Picture()->Graphic();
        const QImage shownBefore = preview();
        const QString hintBefore = Form1->Image1->Hint();

        OnModalDialog preparation("prepare", [](QDialog*) {});
        openPicture(path, filter);
        EXPECT_FALSE(preparation.Acted()) << "a picture that was refused went on to be prepared";
        ASSERT_EQ(messages.size(), 1u);
        const ShownMessage& message = messages[0];
        EXPECT_TRUE(message.text.contains(QString::fromUtf8(reason))) << qPrintable(message.text);
        EXPECT_TRUE(message.text.contains(path)) << "the message does not name the file: " << qPrintable(message.text);
        QString withoutName = message.text;
        withoutName.remove(path);
        EXPECT_FALSE(withoutName.contains(QRegularExpression("[A-Za-z]+ [a-z]+")))
            << "English in " << qPrintable(message.text);
        if (error != 0) {
            // The system's reason with its name, said once.
            const QString reasonText = QString::fromStdString(errors::OsErrorText(error));
            EXPECT_TRUE(message.text.endsWith(": " + reasonText)) << qPrintable(message.text);
            EXPECT_EQ(message.text.count(QString::fromStdString(errors::OsErrorWords(error))), 1)
                << qPrintable(message.text);
            EXPECT_TRUE(message.detail.isEmpty()) << qPrintable(message.detail);
        }
        EXPECT_EQ(Form1->Image1->Picture()->Graphic(), before);
        EXPECT_EQ(preview(), shownBefore);
        EXPECT_EQ(Form1->Image1->Hint(), hintBefore);
        EXPECT_TRUE(Form1->Button3->Enabled());
        EXPECT_TRUE(Form1->Button6->Enabled());
        EXPECT_TRUE(Form1->Button2->Enabled());
        EXPECT_TRUE(LoggedRows(printer).empty());

        // And the earlier picture still programs.
        click(Form1->Button3);
        EXPECT_EQ(messages.back().text, "Успешно!");
        EXPECT_EQ(LoggedRows(printer).size(), 4u);
    }
};

struct BadFile {
    const char* name;
    QByteArray contents;  // empty: the file does not exist
    const char* reason;   // part of the message
    int error = 0;        // the errno whose text is the message's detail
};

void PrintTo(const BadFile& file, std::ostream* out) { *out << file.name; }

class UnloadableFileTest : public RefusedFileTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(UnloadableFileTest, KeepsTheEarlierPictureAndStates) {
    const BadFile bad = GetParam();
    const QString path = bad.contents.isEmpty() ? folder.filePath(bad.name) : writeFile(bad.name, bad.contents);
    expectRefusedKeepingTheEarlierPicture(path, bad.reason, bad.error);
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnloadableFileTest,
    ::testing::Values(BadFile{"missing.bmp", {}, "Не удаётся открыть", ENOENT},
                      BadFile{"text.bmp", "just some text, not a picture\n", "не является правильным BMP"},
                      BadFile{"truncated.bmp", QByteArray("BM\x36\x04\0\0\0\0\0\0\x36\0\0\0\x28\0\0\0", 18),
                              "не является правильным BMP"},
                      BadFile{"logo.png", "\x89PNG\r\n", "Неизвестное расширение"},
                      BadFile{"logo", "BM", "Неизвестное расширение"},
                      BadFile{"logo.wmf", "\xD7\xCD\xC6\x9A", "не поддерживаются"},
                      BadFile{"broken.ico", "not an icon", "не является правильным"}),
    [](const auto& info) {
        QString name = QString::fromLatin1(info.param.name);
        name.replace('.', '_');
        return name.toStdString();
    });

// The same refusals for files chosen through "Все изображения": nothing of
// such a file reaches the preparation, the picture or the printer.
struct BadPicture {
    const char* name;
    QByteArray (*contents)();
    const char* reason;  // part of the message
};

void PrintTo(const BadPicture& file, std::ostream* out) { *out << file.name; }

namespace {

QImage smallLogo() {
    QImage picture(64, 32, QImage::Format_RGB32);
    picture.fill(qRgb(255, 255, 255));
    QPainter(&picture).fillRect(10, 5, 30, 20, qRgb(0, 0, 0));
    return picture;
}

QByteArray firstHalf(const QByteArray& bytes) { return bytes.left(bytes.size() / 2); }

}  // namespace

class UnreadablePictureTest : public RefusedFileTest, public ::testing::WithParamInterface<BadPicture> {};

TEST_P(UnreadablePictureTest, KeepsTheEarlierPictureAndStates) {
    const BadPicture& bad = GetParam();
    expectRefusedKeepingTheEarlierPicture(writeFile(bad.name, bad.contents()), bad.reason, 0, AllPicturesFilter);
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnreadablePictureTest,
    ::testing::Values(
        BadPicture{"text.png", [] { return QByteArray("just some text, not a picture\n"); },
                   "не является изображением: формат не распознан"},
        BadPicture{"truncated.png", [] { return firstHalf(PictureBytes(smallLogo(), "png")); },
                   "не является правильным PNG"},
        BadPicture{"truncated.jpg", [] { return firstHalf(PictureBytes(smallLogo(), "jpeg")); },
                   "не является правильным JPEG: файл обрывается, не дойдя до конца изображения"},
        BadPicture{"truncated.gif",
                   [] { return QByteArray("GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\xff\xff\x00\x00\x00,\x00", 21); },
                   "не является правильным GIF: файл обрывается"},
        BadPicture{"huge.png", [] { return PngClaimingSize(PictureBytes(smallLogo(), "png"), 30000, 30000); },
                   "слишком велико: 30000 × 30000 точек"},
        BadPicture{"huge.jpeg", [] { return JpegClaimingSize(PictureBytes(smallLogo(), "jpeg"), 60000, 60000); },
                   "слишком велико: 60000 × 60000 точек"},
        BadPicture{"empty.png", [] { return QByteArray(); }, "не является изображением: файл пуст"},
        BadPicture{"empty.bmp", [] { return QByteArray(); }, "не является изображением: файл пуст"},
        BadPicture{"text.bmp", [] { return QByteArray("BMnonsense"); }, "не является правильным BMP"},
        BadPicture{"logo.wmf", [] { return QByteArray("\xD7\xCD\xC6\x9A"); }, "формат не распознан"}),
    [](const auto& info) {
        std::string name = info.param.name;
        for (char& c : name)
            if (c == '.') c = '_';
        return name;
    });

// 12000 x 12000 pixels of one bit: an 18 MB file whose decoded picture is
// past the allocation limit of Qt's image reader. It is refused from its
// header, before its pixels are walked or decoded.
TEST_F(RefusedFileTest, APictureTooLargeToDecode) {
    constexpr int Side = 12000;
    const QByteArray huge = PalettedBmp(Side, Side, 1, BmpCompression::None, {qRgb(0, 0, 0), qRgb(255, 255, 255)},
                                        QByteArray((Side + 31) / 32 * 4 * Side, '\xFF'));
    expectRefusedKeepingTheEarlierPicture(writeFile("huge.bmp", huge), "слишком велико: 12000 × 12000 точек");
}

// Things that are not regular files but carry a picture's name: each is
// refused at once, without waiting for a writer or reading without end.
struct SpecialFile {
    const char* name;
    void (*make)(const QByteArray& path);
    const char* reason;
};

void PrintTo(const SpecialFile& file, std::ostream* out) { *out << file.name; }

class SpecialFileTest : public RefusedFileTest, public ::testing::WithParamInterface<SpecialFile> {};

TEST_P(SpecialFileTest, IsRefusedAtOnce) {
    const QString path = folder.filePath(GetParam().name);
    GetParam().make(QFile::encodeName(path));
    expectRefusedKeepingTheEarlierPicture(path, GetParam().reason);
}

INSTANTIATE_TEST_SUITE_P(
    Files, SpecialFileTest,
    ::testing::Values(
        SpecialFile{"fifo.bmp", [](const QByteArray& path) { ASSERT_EQ(::mkfifo(path, 0600), 0); },
                    "это именованный канал"},
        SpecialFile{"zero.bmp", [](const QByteArray& path) { ASSERT_EQ(::symlink("/dev/zero", path), 0); },
                    "это устройство"},
        SpecialFile{"folder.bmp", [](const QByteArray& path) { ASSERT_EQ(::mkdir(path, 0700), 0); }, "это папка"}),
    [](const auto& info) {
        std::string name = info.param.name;
        return name.substr(0, name.find('.'));
    });

// A file whose name is not valid UTF-8 reaches the tool with U+FFFD in place
// of its stray bytes; the file on disk is found all the same.
class NonUtf8NameTest : public RefusedFileTest {
protected:
    // Writes `contents` under a name given as raw bytes; returns the name as
    // the dialog hands it over.
    QString writeRaw(const QByteArray& rawName, const QByteArray& contents) {
        const QByteArray path = QFile::encodeName(folder.path()) + "/" + rawName;
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        EXPECT_GE(fd, 0) << std::strerror(errno);
        EXPECT_EQ(::write(fd, contents.constData(), contents.size()), contents.size());
        ::close(fd);
        return QFile::decodeName(path);
    }

    static QByteArray bmpBytes(const QImage& image) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "BMP");
        return bytes;
    }
};

TEST_F(NonUtf8NameTest, OpensAndPrograms) {
    QImage picture(16, 2, QImage::Format_RGB32);
    picture.fill(qRgb(255, 255, 255));
    picture.setPixel(3, 1, qRgb(0, 0, 0));
    const QString name = writeRaw("logo\xFF.bmp", bmpBytes(picture));
    ASSERT_TRUE(name.contains(QChar::ReplacementCharacter));
    openPicture(name);
    ASSERT_TRUE(messages.empty()) << qPrintable(messageTexts().join(" | "));
    click(Form1->Button3);
    EXPECT_EQ(messageTexts(), QStringList{"Успешно!"});
    EXPECT_EQ(LoggedRows(printer), ExpectedRows(picture));
}

TEST_F(NonUtf8NameTest, NamesThatCannotBeToldApartAreRefusedPlainly) {
    QImage picture(8, 1, QImage::Format_RGB32);
    picture.fill(qRgb(0, 0, 0));
    const QString first = writeRaw("twin\xFE.bmp", bmpBytes(picture));
    const QString second = writeRaw("twin\xFF.bmp", bmpBytes(picture));
    ASSERT_EQ(first, second);
    expectRefusedKeepingTheEarlierPicture(first, "имя файла не в кодировке UTF-8");
}

// A run-length picture whose data is only its end mark sets no pixel: it
// programs no dot at all. Eight full-width rows show it as well as 96.
TEST_F(PictureLoadingTest, ARunLengthPictureThatSetsNoPixelProgramsNoDot) {
    const QString path = writeFile(
        "empty-rle.bmp",
        PalettedBmp(432, 8, 8, BmpCompression::Rle8, {qRgb(0, 0, 0), qRgb(255, 255, 255)}, RunLengthCodes({0, 1})));
    openPicture(path);
    ASSERT_TRUE(messages.empty()) << qPrintable(messageTexts().join(" | "));
    click(Form1->Button3);
    EXPECT_EQ(messageTexts(), QStringList{"Успешно!"});
    QImage white(432, 8, QImage::Format_RGB32);
    white.fill(qRgb(255, 255, 255));
    EXPECT_EQ(LoggedRows(printer), ExpectedRows(white));
}

TEST_F(PictureLoadingTest, AFailedFirstLoadLeavesProgrammingDisabled) {
    openPicture(writeFile("bad.bmp", "BMnonsense"));
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_FALSE(Form1->Button3->Enabled());
    EXPECT_FALSE(Form1->Button6->Enabled());
    EXPECT_EQ(Form1->Image1->Picture()->Graphic(), nullptr);
}

TEST_F(PictureLoadingTest, TheExtensionMatchesInAnyLetterCase) {
    QImage picture(8, 2, QImage::Format_RGB32);
    picture.fill(qRgb(0, 0, 0));
    picture.save(folder.filePath("UPPER.BMP"), "BMP");
    openPicture(folder.filePath("UPPER.BMP"));
    EXPECT_TRUE(messages.empty()) << qPrintable(messageTexts().join(" | "));
    EXPECT_TRUE(Form1->Button3->Enabled());
}
