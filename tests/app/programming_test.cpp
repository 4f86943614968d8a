// Programming the logo: the rows sent for pictures of many shapes and
// colour kinds, the printer's stored logo, and the ways a run stops.
#include "emulator_process.h"
#include "logo_expectations.h"
#include "printer_memory.h"
#include "tool_fixture.h"

#include <QFile>
#include <QLineEdit>

namespace {

QImage rgbPicture(int width, int height, const std::vector<QRgb>& pixels) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int i = 0; i < width * height; ++i) image.setPixel(i % width, i / width, pixels[i]);
    return image;
}

// A pattern with dots, blanks and near-whites everywhere, different in
// every row, so that a shifted or swapped row cannot pass.
QImage patternPicture(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int v = (x * 7 + y * 13 + (x ^ y)) % 11;
            image.setPixel(x, y, v < 5 ? qRgb(255, 255, 255) : v < 8 ? qRgb(0, 0, 0) : qRgb(200 + v, 255, 254));
        }
    return image;
}

uint16_t bmpBitCount(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return 0;
    const QByteArray header = file.read(30);
    return header.size() < 30 ? 0 : static_cast<uint16_t>(uint8_t(header[28]) | uint8_t(header[29]) << 8);
}

}  // namespace

class ProgrammingTest : public ConnectedToolTest {
protected:
    // Opens the picture (saved as a BMP) and programs it.
    void program(const QImage& picture, const QString& name = "logo.bmp") {
        openPicture(writeBmp(picture, name));
        ASSERT_TRUE(Form1->Button3->Enabled()) << qPrintable(messageTexts().join(" | "));
        click(Form1->Button3);
    }

    QImage storedLogo() const { return QImage(QString::fromStdString(printer.pngPath())); }
};

TEST_F(ProgrammingTest, ARowGoesOutAsHexBytesLeftmostPixelInTheTopBit) {
    const QRgb W = qRgb(255, 255, 255), K = qRgb(0, 0, 0);
    program(rgbPicture(16, 1, {K, W, W, qRgb(255, 0, 0), W, W, W, qRgb(0xC0, 0xC0, 0xC0), W, W, W, W, K, K, K, K}));
    EXPECT_EQ(LoggedRows(printer), std::vector<std::string>{"0,910F"});
    EXPECT_EQ(messageTexts(), QStringList{"Успешно!"});
    EXPECT_EQ(Form1->LogoHeight, 1);
    EXPECT_EQ(Form1->LogoWidth, 16);
    EXPECT_EQ(Form1->ErrorCount, 0);
    EXPECT_EQ(Form1->Pending, 0);
    EXPECT_EQ(printer.state(), "ok option=? rows=1");
}

TEST_F(ProgrammingTest, OnlyExactWhiteIsBlank) {
    // FEFEFE, grey, white, light grey, white, black, FFFFFE, white -> 1101 0110
    program(rgbPicture(8, 1,
                       {qRgb(0xFE, 0xFE, 0xFE), qRgb(0x80, 0x80, 0x80), qRgb(255, 255, 255), qRgb(0xC0, 0xC0, 0xC0),
                        qRgb(255, 255, 255), qRgb(0, 0, 0), qRgb(255, 255, 254), qRgb(255, 255, 255)}));
    EXPECT_EQ(LoggedRows(printer), std::vector<std::string>{"0,D6"});
}

// The top-left 432 x 96 of a larger picture: the width is cut on the way to
// the printer (eight rows programmed), the height where the rows to send are
// made (those of a 120-row picture, stored as the printer would store them).
TEST_F(ProgrammingTest, ALargePictureSendsItsTopLeft432By96) {
    const QImage wide = patternPicture(500, 8);
    program(wide);
    EXPECT_EQ(LoggedRows(printer), ExpectedRows(wide));
    EXPECT_EQ(messageTexts(), QStringList{"Успешно!"});
    EXPECT_EQ(Form1->LogoHeight, 8);
    EXPECT_EQ(Form1->LogoWidth, 432);
    EXPECT_EQ(CompareStoredLogo(storedLogo(), wide), "");

    const QImage picture = patternPicture(500, 120);
    openPicture(writeBmp(picture, "large.bmp"));
    ASSERT_TRUE(Form1->Button3->Enabled()) << qPrintable(messageTexts().join(" | "));
    const std::vector<std::string> rows = RowsToSend();
    ASSERT_EQ(rows.size(), 96u);
    for (int r = 0; r < 96; ++r) {
        const std::string prefix = std::to_string(r) + ",";
        ASSERT_EQ(rows[r].substr(0, prefix.size()), prefix);
        EXPECT_EQ(rows[r].size() - prefix.size(), 108u) << "row " << r;
    }
    EXPECT_EQ(rows, ExpectedRows(picture));
    EXPECT_EQ(CompareStoredLogo(StoredAfterRows(rows), picture), "");
}

// The pixels right of the last whole byte are never sent.
struct NarrowCase {
    int width;
    int height;
    std::vector<std::string> rows;
};

class NarrowPictureTest : public ProgrammingTest, public ::testing::WithParamInterface<NarrowCase> {};

TEST_P(NarrowPictureTest, SendsWholeBytesOnly) {
    const NarrowCase c = GetParam();
    // Blank pixels up to the last whole byte, dots after it: a stray dot
    // shows if the remainder leaked into the data.
    QImage picture(c.width, c.height, QImage::Format_RGB32);
    picture.fill(Qt::white);
    for (int y = 0; y < c.height; ++y)
        for (int x = c.width / 8 * 8; x < c.width; ++x) picture.setPixel(x, y, qRgb(0, 0, 0));
    program(picture);
    EXPECT_EQ(LoggedRows(printer), c.rows);
    EXPECT_EQ(messageTexts(), QStringList{"Успешно!"});
}

INSTANTIATE_TEST_SUITE_P(Widths, NarrowPictureTest,
                         ::testing::Values(NarrowCase{20, 2, {"0,0000", "1,0000"}},
                                           NarrowCase{7, 3, {"0,", "1,", "2,"}}));

// Palette pictures: the colour a pixel yields decides, not its index.
struct PaletteCase {
    const char* name;
    QImage::Format format;
    QVector<QRgb> palette;
    uint16_t bitCount;
};

class PalettePictureTest : public ProgrammingTest, public ::testing::WithParamInterface<PaletteCase> {};

TEST_P(PalettePictureTest, ProgramsTheColoursThePaletteGives) {
    const PaletteCase c = GetParam();
    QImage picture(64, 8, c.format);
    picture.setColorTable(c.palette);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 64; ++x) picture.setPixel(x, y, static_cast<uint>((x + y * 3) % c.palette.size()));
    const QString path = writeBmp(picture, QString(c.name) + ".bmp");
    ASSERT_EQ(bmpBitCount(path), c.bitCount) << "the fixture is not the kind of BMP it should be";

    openPicture(path);
    click(Form1->Button3);
    EXPECT_EQ(LoggedRows(printer), ExpectedRows(picture.convertToFormat(QImage::Format_RGB32)));
    EXPECT_EQ(messageTexts(), QStringList{"Успешно!"});
    EXPECT_EQ(CompareStoredLogo(storedLogo(), picture.convertToFormat(QImage::Format_RGB32)), "");
}

INSTANTIATE_TEST_SUITE_P(
    Palettes, PalettePictureTest,
    ::testing::Values(
        PaletteCase{"OneBitBlackFirst", QImage::Format_Mono, {qRgb(0, 0, 0), qRgb(255, 255, 255)}, 1},
        PaletteCase{"OneBitWhiteFirst", QImage::Format_Mono, {qRgb(255, 255, 255), qRgb(0, 0, 128)}, 1},
        PaletteCase{"FourBit",
                    QImage::Format_Indexed8,
                    {qRgb(255, 255, 255), qRgb(0, 128, 0), qRgb(255, 255, 254), qRgb(255, 255, 255), qRgb(9, 9, 9)},
                    4},
        PaletteCase{"EightBit",
                    QImage::Format_Indexed8,
                    {qRgb(255, 255, 255), qRgb(254, 255, 255), qRgb(0, 0, 0), qRgb(128, 128, 128), qRgb(255, 255, 255),
                     qRgb(255, 0, 0), qRgb(250, 250, 250), qRgb(255, 255, 255), qRgb(10, 200, 30), qRgb(255, 254, 255),
                     qRgb(40, 40, 40), qRgb(255, 255, 255), qRgb(0, 0, 255), qRgb(255, 255, 255), qRgb(1, 1, 1),
                     qRgb(255, 255, 255), qRgb(200, 200, 200)},
                    8}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProgrammingTest, AnUnansweredRowStopsTheRunAfterATimeout) {
    ASSERT_TRUE(printer.control("fault silent-row=11"));
    program(patternPicture(64, 20));
    const std::vector<std::string> rows = LoggedRows(printer);
    ASSERT_EQ(rows.size(), 12u);  // rows 0 to 11; 12 onwards never sent
    EXPECT_EQ(rows.back().substr(0, 3), "11,");
    EXPECT_EQ(messageTexts(), QStringList({"Таймаут", "Ошибка выполнения команды"}));
    EXPECT_EQ(Form1->ErrorCount, 1);
    EXPECT_EQ(Form1->Pending, 0);
    EXPECT_EQ(Form1->LastResult.Status, 0x04000000u);
}

TEST_F(ProgrammingTest, AWrongPasswordStopsAtTheFirstRow) {
    typeInto(Form1->Edit1, "1234");
    program(patternPicture(64, 20));
    EXPECT_EQ(LoggedRows(printer).size(), 1u);
    EXPECT_EQ(messageTexts(), QStringList({"Команда не разрешена", "Ошибка выполнения команды"}));
    EXPECT_EQ(printer.state(), "ok option=? rows=0");
}

TEST_F(ProgrammingTest, APasswordOutsideWindows1251SendsNothing) {
    typeInto(Form1->Edit1, "52\u263A1");
    program(patternPicture(16, 4));
    EXPECT_TRUE(LoggedRows(printer).empty());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Пароль содержит недопустимый символ");
    EXPECT_FALSE(messages[0].detail.contains("52")) << "the password must not be shown";
}

TEST_F(ProgrammingTest, EveryRunStartsAgainAtRowZero) {
    const QImage picture = patternPicture(24, 3);
    program(picture);
    click(Form1->Button3);
    std::vector<std::string> twice = ExpectedRows(picture);
    const std::vector<std::string> once = twice;
    twice.insert(twice.end(), once.begin(), once.end());
    EXPECT_EQ(LoggedRows(printer), twice);
    EXPECT_EQ(messageTexts(), QStringList({"Успешно!", "Успешно!"}));
}

// Nothing to program: an icon is a picture but no bitmap. The tool sends
// nothing, says so, and leaves the preview alone.
TEST_F(ProgrammingTest, APictureWithNoBitmapProgramsNothing) {
    QImage icon(32, 32, QImage::Format_ARGB32);
    icon.fill(qRgb(0, 0, 0));
    const QString path = folder.filePath("logo.ico");
    ASSERT_TRUE(icon.save(path, "ICO"));
    openPicture(path);
    ASSERT_TRUE(messages.empty()) << qPrintable(messageTexts().join(" | "));
    ASSERT_TRUE(Form1->Button3->Enabled());
    const TGraphic* shown = Form1->Image1->Picture()->Graphic();

    click(Form1->Button3);
    EXPECT_TRUE(printer.logLines().empty());
    EXPECT_EQ(messageTexts(), QStringList{"Нет изображения для программирования"});
    EXPECT_EQ(Form1->Image1->Picture()->Graphic(), shown);
    EXPECT_EQ(Form1->Image1->Picture()->Graphic()->Width(), 32);
}
