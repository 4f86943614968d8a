// Opening a picture: the dialog's starting folder, cancelling, the preview,
// and files that cannot be loaded, which leave everything as it was.
#include "emulator_process.h"
#include "tool_fixture.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTest>
#include <unistd.h>

class PictureLoadingTest : public ConnectedToolTest {
protected:
    QString writeFile(const QString& name, const QByteArray& contents) {
        const QString path = folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contents);
        return path;
    }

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

// Files that cannot be loaded: one message that says why, and the picture,
// the preview and the buttons stay as they were.
struct BadFile {
    const char* name;
    QByteArray contents;  // empty: the file does not exist
    const char* reason;   // part of the message
};

class UnloadableFileTest : public PictureLoadingTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(UnloadableFileTest, KeepsTheEarlierPictureAndStates) {
    const BadFile bad = GetParam();
    QImage good(16, 4, QImage::Format_RGB32);
    good.fill(qRgb(0, 0, 0));
    openPicture(writeBmp(good, "good.bmp"));
    ASSERT_TRUE(Form1->Button3->Enabled());
    const TGraphic* before = Form1->Image1->Picture()->Graphic();
    const QImage shownBefore = preview();

    const QString path = bad.contents.isEmpty() ? folder.filePath(bad.name) : writeFile(bad.name, bad.contents);
    openPicture(path);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].text.contains(QString::fromUtf8(bad.reason))) << qPrintable(messages[0].text);
    EXPECT_EQ(Form1->Image1->Picture()->Graphic(), before);
    EXPECT_EQ(preview(), shownBefore);
    EXPECT_TRUE(Form1->Button3->Enabled());
    EXPECT_TRUE(Form1->Button2->Enabled());

    // And the earlier picture still programs.
    click(Form1->Button3);
    EXPECT_EQ(messages.back().text, "Успешно!");
    EXPECT_EQ(LoggedRows(printer).size(), 4u);
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnloadableFileTest,
    ::testing::Values(BadFile{"missing.bmp", {}, "Не удаётся открыть"},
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

TEST_F(PictureLoadingTest, AFailedFirstLoadLeavesProgrammingDisabled) {
    openPicture(writeFile("bad.bmp", "BMnonsense"));
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_FALSE(Form1->Button3->Enabled());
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
