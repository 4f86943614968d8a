// Image1's hint says how the picture in it will print: the size sent, the
// share of dots, and when it will not print as it looks. A picture that
// looks white but is not (FEFEFEh) must show as what it is: solid black.
#include "bmp_writer.h"
#include "logo_texts.h"
#include "picture_bytes.h"
#include "tool_fixture.h"

#include <QPainter>

namespace {

// Each pixel is exact white or exact black, so a warning about grey or colour can't come from the
// background. An empty rectangle, as the blank case passes, paints nothing and leaves the picture
// all white. The painter is a temporary that ends with its statement, so drawing is finished
// before the picture is returned.
QImage blackAndWhite(int width, int height, QRect black) {
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(qRgb(255, 255, 255));
    QPainter(&picture).fillRect(black, qRgb(0, 0, 0));
    return picture;
}

QByteArray bmp(const QImage& picture) { return PictureBytes(picture, "bmp"); }

}  // namespace

struct HintCase {
    // Doubles as the suffix of the generated test's name, so it must be unique here and hold only
    // letters, digits and underscores.
    const char* name;
    const char* file;
    // A function rather than ready bytes, so the picture is encoded when its test runs and not
    // while the cases are being registered. Lambdas fit here only as long as they capture nothing.
    QByteArray (*bytes)();
    const char* says;  // part of the hint
    bool warns;        // that the picture will not print as it looks
};

// GoogleTest finds this by the argument's type, so it must stay in the same namespace as HintCase;
// a failure then names the case instead of dumping the struct's bytes.
void PrintTo(const HintCase& hint, std::ostream* out) { *out << hint.name; }

class PrintHintTest : public ConnectedToolTest, public ::testing::WithParamInterface<HintCase> {};

TEST_P(PrintHintTest, SaysHowThePictureWillPrint) {
    const HintCase& hint = GetParam();
    openPicture(writeFile(hint.file, hint.bytes()));
    // Stops here if the picture was not taken, since the hint would then say nothing about this
    // case.
    ASSERT_TRUE(Form1->Button3->Enabled()) << qPrintable(messageTexts().join(" | "));
    const QString shown = Form1->Image1->Hint();
    EXPECT_TRUE(shown.contains(QString::fromUtf8(hint.says))) << qPrintable(shown);
    EXPECT_FALSE(shown.contains('\n')) << qPrintable(shown);
    // Both phrases are needed: the blank picture's hint also names «Подготовить…», yet it is no
    // warning that the print will look different.
    const bool warns = shown.contains("Напечатается не так, как выглядит") && shown.contains("«Подготовить…»");
    EXPECT_EQ(warns, hint.warns) << qPrintable(shown);
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, PrintHintTest,
    ::testing::Values(HintCase{"BlackAndWhite", "half.bmp",
                               [] {
                                   // 216 of 432 columns are black over the full height, which is
                                   // exactly half.
                                   return bmp(blackAndWhite(432, 96, {0, 0, 216, 96}));
                               },
                               "В принтер уйдёт 432 × 96, точек: 50 %", false},
                      // Two colours, black and FEFEFEh, every pixel the light one: it looks
                      // white and prints solid black.
                      HintCase{"NearWhiteOneBit", "pale.bmp",
                               [] {
                                   // Each row is two bytes of ones, 16 pixels of palette entry 1,
                                   // then two zero bytes that pad it to the four bytes a BMP row
                                   // needs.
                                   return PalettedBmp(16, 4, 1, BmpCompression::None,
                                                      {qRgb(0, 0, 0), qRgb(0xFE, 0xFE, 0xFE)},
                                                      QByteArray::fromHex("FFFF0000FFFF0000FFFF0000FFFF0000"));
                               },
                               "В принтер уйдёт 16 × 4, точек: 100 %. Напечатается не так, как "
                               "выглядит: рисунок с оттенками серого. Что выйдет, покажет "
                               "«Подготовить…»",
                               true},
                      HintCase{"LargerThanTheArea", "large.bmp",
                               [] {
                                   // The black square sits in the top-left corner, inside the part
                                   // that is sent: 100 dots of 41472, about 0.24 %.
                                   return bmp(blackAndWhite(500, 120, {0, 0, 10, 10}));
                               },
                               "В принтер уйдёт 432 × 96, точек: менее 1 %. Напечатается не так, "
                               "как выглядит: рисунок больше 432 × 96",
                               true},
                      HintCase{"Grey", "grey.bmp",
                               [] {
                                   // Mid-grey is not white, so all 400 pixels count as dots; 40
                                   // columns are five whole bytes, so none are cut.
                                   QImage grey(40, 10, QImage::Format_RGB32);
                                   grey.fill(qRgb(128, 128, 128));
                                   return bmp(grey);
                               },
                               "В принтер уйдёт 40 × 10, точек: 100 %", true},
                      HintCase{"Colour", "colour.bmp",
                               [] {
                                   // 64 black pixels and the one coloured pixel beside them make
                                   // 65 dots of 384, 16.9 %, shown as 17 %.
                                   QImage colour = blackAndWhite(48, 8, {0, 0, 8, 8});
                                   colour.setPixel(20, 3, qRgb(250, 240, 120));
                                   return bmp(colour);
                               },
                               "точек: 17 %. Напечатается не так, как выглядит: рисунок цветной", true},
                      // White all over: nothing would be stored, and the hint says so
                      // before "Программировать" stores it.
                      HintCase{"Blank", "white.bmp", [] { return bmp(blackAndWhite(432, 96, {})); },
                               "В принтер уйдёт 432 × 96, точек: 0 %. Логотип пуст: в нём нет ни "
                               "одной точки. Точки появятся, если в «Подготовить…» поднять "
                               "порог или выбрать растрирование",
                               false},
                      // Only whole bytes of 8 pixels are sent.
                      HintCase{"NotAWholeByteWide", "narrow.bmp",
                               [] {
                                   // Two whole bytes keep 16 of the 20 columns, so the share is 40
                                   // dots of 80; counted over the full width it would be 40 %.
                                   return bmp(blackAndWhite(20, 5, {0, 0, 8, 5}));
                               },
                               "В принтер уйдёт 16 × 5, точек: 50 %", false},
                      HintCase{"OneDot", "dot.bmp",
                               [] {
                                   // One dot of 41472 would round to 0 %, which is kept for a logo
                                   // with no dots.
                                   return bmp(blackAndWhite(432, 96, {5, 5, 1, 1}));
                               },
                               "точек: менее 1 %", false},
                      HintCase{"AllButOneDot", "full.bmp",
                               [] {
                                   // The opposite end: 41471 dots of 41472 would round to 100 %.
                                   QImage picture = blackAndWhite(432, 96, {0, 0, 432, 96});
                                   picture.setPixel(0, 0, qRgb(255, 255, 255));
                                   return bmp(picture);
                               },
                               "точек: более 99 %", false},
                      // An icon is no bitmap: programming sends nothing for it, and only a
                      // preparation makes a logo of it.
                      HintCase{"Icon", "icon.ico",
                               [] {
                                   // Opening an icon still enables Button3, so the hint is what
                                   // tells the operator that nothing will be sent.
                                   return PictureBytes(blackAndWhite(32, 32, {0, 0, 16, 16}), "ico");
                               },
                               "В принтер ничего не уйдёт", false}),
    [](const auto& info) { return std::string(info.param.name); });

// The pairs sit on either side of the rounding steps: 207 of 41472 is 0.499 % and 208 is 0.502 %,
// 18.5 % goes up to 19, and 99.5 % must not become 100. Zero of zero must give 0 % without
// dividing.
TEST(DotShareTextTest, AFewDotsNeverReadAsNoneNorNearlyAllAsAll) {
    const struct {
        int dots;
        int of;
        const char* text;
    } cases[] = {
        {0, 41472, "0 %"},       {1, 41472, "менее 1 %"}, {207, 41472, "менее 1 %"}, {208, 41472, "1 %"},
        {18, 100, "18 %"},       {185, 1000, "19 %"},     {995, 1000, "более 99 %"}, {41471, 41472, "более 99 %"},
        {41472, 41472, "100 %"}, {0, 0, "0 %"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DotShareText(c.dots, c.of), QString::fromUtf8(c.text)) << c.dots << " of " << c.of;
}
