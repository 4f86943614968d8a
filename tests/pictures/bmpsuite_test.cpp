// The public BMP suite where its bits are decided: each file read as the
// window reads it through either file filter ("BMP файл": TPicture by the
// extension; "Все изображения": the format known by content), and the rows
// the logo module makes of it. Every good file gives the rows and the stored
// logo of the same file decoded by ImageMagick; both filters give the same
// picture; every bad file is refused naming it; every questionable one loads
// or is refused alike through both. Whole programmings through the window
// and the printer are in tests/app/bmpsuite_test.cpp.
#include "bmp_suite.h"
#include "logo_expectations.h"
#include "printer_logo.h"
#include "vcl_graphics.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace {

// What one filter made of a file: the picture, or the message it was refused with.
struct Reading {
    std::unique_ptr<TGraphic> graphic;  // null when refused
    QString refusal;
};

Reading readAsBmp(const QString& path) {
    Reading reading;
    try {
        auto picture = std::make_unique<TPicture>();
        picture->LoadFromFile(path);
        if (const TBitmap* bitmap = dynamic_cast<const TBitmap*>(picture->Graphic()))
            reading.graphic = std::make_unique<TBitmap>(bitmap->Image());
        else
            reading.refusal = "a .bmp file was not read as a bitmap";
    } catch (const Exception& e) {
        reading.refusal = e.Message();
    }
    return reading;
}

Reading readAsAnyPicture(const QString& path) {
    Reading reading;
    try {
        reading.graphic = LoadAnyPicture(path);
    } catch (const Exception& e) {
        reading.refusal = e.Message();
    }
    return reading;
}

// Where two readings of one file differ, "" when they have the same size
// and the same colour in every pixel.
std::string difference(const TGraphic& a, const TGraphic& b) {
    const QImage first = a.Image().convertToFormat(QImage::Format_ARGB32);
    const QImage second = b.Image().convertToFormat(QImage::Format_ARGB32);
    if (first.size() != second.size())
        return "sizes " + std::to_string(first.width()) + " x " + std::to_string(first.height()) + " and " +
               std::to_string(second.width()) + " x " + std::to_string(second.height());
    for (int y = 0; y < first.height(); ++y)
        for (int x = 0; x < first.width(); ++x)
            if (first.pixel(x, y) != second.pixel(x, y))
                return "pixel (" + std::to_string(x) + ", " + std::to_string(y) +
                       "): " + QString::number(first.pixel(x, y), 16).toStdString() + " and " +
                       QString::number(second.pixel(x, y), 16).toStdString();
    return "";
}

// The rows as the printer's log shows them, "row,pixel data".
std::vector<std::string> numbered(const std::vector<std::string>& rows) {
    std::vector<std::string> texts;
    for (size_t y = 0; y < rows.size(); ++y) texts.push_back(std::to_string(y) + "," + rows[y]);
    return texts;
}

class GoodBmpTest : public ::testing::TestWithParam<std::string> {};

TEST_P(GoodBmpTest, BothFiltersGiveTheRowsOfTheIndependentDecoding) {
    const QString path = BmpSuitePath("g", GetParam());
    QString error;
    const QImage reference = DecodeIndependently(path, error);
    ASSERT_FALSE(reference.isNull()) << qPrintable(error);

    const Reading asBmp = readAsBmp(path);
    const Reading asAny = readAsAnyPicture(path);
    ASSERT_TRUE(asBmp.graphic) << qPrintable(asBmp.refusal);
    ASSERT_TRUE(asAny.graphic) << qPrintable(asAny.refusal);
    // A BMP chosen through "Все изображения" is shown as it is, with no
    // preparation in between: the window prepares anything but a bitmap.
    EXPECT_NE(dynamic_cast<const TBitmap*>(asAny.graphic.get()), nullptr);
    EXPECT_EQ(difference(*asAny.graphic, *asBmp.graphic), "") << "the two filters read different pictures";

    const logo::UnpreparedLogo sent = logo::TakeUnprepared(asBmp.graphic->Image());
    EXPECT_EQ(numbered(sent.RowTexts()), ExpectedRows(reference));
    EXPECT_EQ(CompareStoredLogo(sent.bits.Picture(), reference), "");
}

INSTANTIATE_TEST_SUITE_P(Good, GoodBmpTest, ::testing::ValuesIn(BmpSuiteFiles("g")), BmpSuiteCaseName);

class BadBmpTest : public ::testing::TestWithParam<std::string> {};

TEST_P(BadBmpTest, BothFiltersRefuseItNamingTheFile) {
    const QString path = BmpSuitePath("b", GetParam());
    for (const Reading& reading : {readAsBmp(path), readAsAnyPicture(path)}) {
        EXPECT_FALSE(reading.graphic) << "a bad file was read";
        EXPECT_TRUE(reading.refusal.contains(QString::fromStdString(GetParam()))) << qPrintable(reading.refusal);
    }
}

INSTANTIATE_TEST_SUITE_P(Bad, BadBmpTest, ::testing::ValuesIn(BmpSuiteFiles("b")), BmpSuiteCaseName);

class QuestionableBmpTest : public ::testing::TestWithParam<std::string> {};

TEST_P(QuestionableBmpTest, BothFiltersLoadItAlikeOrRefuseItNamingTheFile) {
    const QString path = BmpSuitePath("q", GetParam());
    const Reading asBmp = readAsBmp(path);
    const Reading asAny = readAsAnyPicture(path);
    ASSERT_EQ(bool(asAny.graphic), bool(asBmp.graphic))
        << "one filter loads it, the other refuses: " << qPrintable(asBmp.refusal + asAny.refusal);
    if (asBmp.graphic) {
        EXPECT_GT(asBmp.graphic->Width(), 0);
        EXPECT_GT(asBmp.graphic->Height(), 0);
        EXPECT_NE(dynamic_cast<const TBitmap*>(asAny.graphic.get()), nullptr);
        EXPECT_EQ(difference(*asAny.graphic, *asBmp.graphic), "") << "the two filters read different pictures";
    } else {
        for (const QString& refusal : {asBmp.refusal, asAny.refusal})
            EXPECT_TRUE(refusal.contains(QString::fromStdString(GetParam()))) << qPrintable(refusal);
    }
}

INSTANTIATE_TEST_SUITE_P(Questionable, QuestionableBmpTest, ::testing::ValuesIn(BmpSuiteFiles("q")), BmpSuiteCaseName);

// An OS/2 header followed by a palette of fewer than 256 entries: Qt's
// reader alone starts every row late and makes up the last pixels.
TEST(QuestionableBmp, AShortOs2PaletteReadsAsTheIndependentDecoding) {
    const QString path = BmpSuitePath("q", "pal8os2sp.bmp");
    QString error;
    const QImage reference = DecodeIndependently(path, error);
    ASSERT_FALSE(reference.isNull()) << qPrintable(error);
    for (const Reading& reading : {readAsBmp(path), readAsAnyPicture(path)}) {
        ASSERT_TRUE(reading.graphic) << qPrintable(reading.refusal);
        EXPECT_EQ(difference(*reading.graphic, TBitmap(reference)), "");
    }
}

}  // namespace

TEST(BmpSuite, IsThere) {
    EXPECT_GT(BmpSuiteFiles("g").size(), 20u);
    EXPECT_GT(BmpSuiteFiles("b").size(), 10u);
    EXPECT_GT(BmpSuiteFiles("q").size(), 10u);
}
