// The public BMP suite through the window: a good file programmed whole
// through each file filter (the printer's stored logo against the same file
// decoded by ImageMagick), and every bad and questionable file opened in one
// connected window per filter. The bits of every good file, and both filters
// against each other, are checked where they are decided, without a printer:
// tests/pictures/bmpsuite_test.cpp.
#include "bmp_suite.h"
#include "emulator_process.h"
#include "logo_expectations.h"
#include "prepare_dialog_driver.h"
#include "tool_fixture.h"

namespace {

// Each file is opened through either filter of the file dialog: a BMP
// chosen through "Все изображения" loads exactly as through "BMP файл",
// with no preparation in between.
// The parameter: through "Все изображения" rather than "BMP файл".
class SuiteTest : public ConnectedToolTest, public ::testing::WithParamInterface<bool> {
protected:
    Filter filter() const { return GetParam() ? AllPicturesFilter : BmpFilter; }

    void open(const char* kind, const std::string& file) {
        OnModalDialog preparation("prepare", [](QDialog*) {});
        messages.clear();
        openPicture(BmpSuitePath(kind, file), filter());
        EXPECT_FALSE(preparation.Acted()) << "a BMP went to be prepared";
    }
};

std::string filterName(const ::testing::TestParamInfo<bool>& info) { return info.param ? "AllPictures" : "BmpFile"; }

}  // namespace

// One file of 64 rows a filter, with a palette through "BMP файл" and 24-bit
// colours through "Все изображения": enough to show the window sends what
// the decoder and the encoder make, row for row.
TEST_P(SuiteTest, AGoodFileProgramsBitExact) {
    const std::string file = GetParam() ? "rgb24.bmp" : "pal8.bmp";
    QString error;
    const QImage reference = DecodeIndependently(BmpSuitePath("g", file), error);
    ASSERT_FALSE(reference.isNull()) << qPrintable(error);

    open("g", file);
    ASSERT_TRUE(messages.empty()) << qPrintable(messageTexts().join(" | "));
    click(Form1->Button3);
    EXPECT_EQ(messageTexts(), QStringList{"Успешно!"});
    EXPECT_EQ(LoggedRows(printer), ExpectedRows(reference));
    EXPECT_EQ(CompareStoredLogo(QImage(QString::fromStdString(printer.pngPath())), reference), "");
}

// Nothing was loaded before, so nothing is after: the window shows one clear
// message and programs nothing.
TEST_P(SuiteTest, EveryBadFileIsRefusedWithOneClearMessage) {
    for (const std::string& file : BmpSuiteFiles("b")) {
        SCOPED_TRACE(file);
        open("b", file);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_TRUE(messages[0].text.contains(QString::fromStdString(file))) << qPrintable(messages[0].text);
        EXPECT_FALSE(Form1->Button3->Enabled());
        EXPECT_FALSE(Form1->Button6->Enabled());
        EXPECT_EQ(Form1->Image1->Picture()->Graphic(), nullptr);
    }
}

// A file that loads is shown without a word; one that is refused says so
// once and leaves what was shown before, buttons included.
TEST_P(SuiteTest, EveryQuestionableFileLoadsOrIsRefusedCleanly) {
    for (const std::string& file : BmpSuiteFiles("q")) {
        SCOPED_TRACE(file);
        const TGraphic* before = Form1->Image1->Picture()->Graphic();
        open("q", file);
        const TGraphic* picture = Form1->Image1->Picture()->Graphic();
        if (messages.empty()) {
            ASSERT_NE(picture, nullptr);
            EXPECT_NE(picture, before);
            EXPECT_GT(picture->Width(), 0);
            EXPECT_GT(picture->Height(), 0);
            EXPECT_TRUE(Form1->Button3->Enabled());
        } else {
            ASSERT_EQ(messages.size(), 1u) << qPrintable(messageTexts().join(" | "));
            EXPECT_TRUE(messages[0].text.contains(QString::fromStdString(file))) << qPrintable(messages[0].text);
            EXPECT_EQ(picture, before);
            EXPECT_EQ(Form1->Button3->Enabled(), before != nullptr);
        }
        EXPECT_EQ(Form1->Button6->Enabled(), Form1->Button3->Enabled());
    }
}

INSTANTIATE_TEST_SUITE_P(BothFilters, SuiteTest, ::testing::Bool(), filterName);
