// The logo written to a file, as the window's "Сохранить…" and fplogo-cli
// preview both write it: its format by the name, whole or not at all, and
// never into something that is not a file.
#include "logo_file.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// One dot in each column. Multiplying before dividing keeps the slope's fraction, and since x
// stays below the width, the row stays below the height.
logo::LogoBits Diagonal() {
    logo::LogoBits bits;
    for (int x = 0; x < logo::AreaWidth; ++x) bits.SetDot(x, x * logo::AreaHeight / logo::AreaWidth, true);
    return bits;
}

// A file that cannot be opened reads as empty, the same as an empty one, so a missing file shows
// up as a failed comparison.
QByteArray Contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class LogoFile : public ::testing::Test {
protected:
    QString path(const char* name) const { return folder.filePath(QString::fromUtf8(name)); }
    QTemporaryDir folder;
};

TEST_F(LogoFile, TheNameChoosesBmpOrPng) {
    const logo::LogoBits logo = Diagonal();
    // An empty string means the logo was written; otherwise the result is the reason. The
    // upper-case extension must choose BMP too.
    ASSERT_EQ(pictures::WriteLogoFile(path("логотип.BMP"), logo), QString());
    EXPECT_EQ(Contents(path("логотип.BMP")), logo::OneBitBmp(logo));

    ASSERT_EQ(pictures::WriteLogoFile(path("logo.png").toUtf8(), logo), QString());
    const QImage png(path("logo.png"), "PNG");
    ASSERT_FALSE(png.isNull());
    // Compared by pixels, since a PNG's bytes depend on its encoder; QImage's equality also looks
    // at the format, hence the conversion.
    EXPECT_EQ(png.convertToFormat(QImage::Format_Grayscale8), logo.Picture());
}

TEST_F(LogoFile, AnOlderFileIsReplacedWholeAndALinkWrittenThrough) {
    const QString target = path("kept.bmp");
    QFile old(target);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write(QByteArray(100000, 'x'));
    old.close();
    ASSERT_EQ(::symlink(target.toUtf8().constData(), path("link.bmp").toUtf8().constData()), 0);

    ASSERT_EQ(pictures::WriteLogoFile(path("link.bmp"), Diagonal()), QString());
    EXPECT_EQ(Contents(target), logo::OneBitBmp(Diagonal()));
    // Renaming a new file over the link would leave the target old and turn the link into a plain
    // file.
    EXPECT_TRUE(QFileInfo(path("link.bmp")).isSymLink());
    // The two are kept.bmp and its link; Hidden makes a leftover dot-file count as well.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), 2);  // no temporary left
}

struct Refusal {
    const char* name;
    const char* says;
};

TEST_F(LogoFile, WhatIsNotAFileIsRefusedAndLeftAsItIs) {
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("folder.bmp")));
    // Nobody reads this FIFO, so a plain open for writing would block and hang the test instead of
    // failing it.
    ASSERT_EQ(::mkfifo(path("fifo.png").toUtf8().constData(), 0600), 0);
    const Refusal refusals[] = {{"folder.bmp", "это папка"}, {"fifo.png", "это именованный канал (FIFO)"}};
    for (const Refusal& r : refusals) {
        const QString why = pictures::WriteLogoFile(path(r.name), Diagonal());
        EXPECT_TRUE(why.startsWith(path(r.name) + QStringLiteral(" не записан: "))) << why.toStdString();
        EXPECT_TRUE(why.endsWith(QString::fromUtf8(r.says))) << why.toStdString();
    }
    EXPECT_TRUE(QFileInfo(path("folder.bmp")).isDir());
    struct stat fifo {};
    // Looks at the entry without opening it, as a read would block too.
    ASSERT_EQ(::lstat(path("fifo.png").toUtf8().constData(), &fifo), 0);
    EXPECT_TRUE(S_ISFIFO(fifo.st_mode));
}

}  // namespace
