// Pictures made into the logo in the window: a picture in another format
// opens "Подготовка логотипа" at once, "Подготовить…" opens it for the
// picture in Image1, and what its preview showed is what the printer
// stores, dot for dot.
#include "emulator_process.h"
#include "picture_bytes.h"
#include "printer_memory.h"
#include "prepare_dialog_driver.h"
#include "tool_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QRadioButton>
#include <QSpinBox>

namespace {

// 300 x 120, larger than the area: a grey ramp with a black band across,
// so the methods differ and fitting scales it.
QImage greyPicture() {
    QImage picture(300, 120, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const int v = y >= 50 && y < 70 ? 0 : x * 255 / (picture.width() - 1);
            picture.setPixel(x, y, qRgb(v, v, v));
        }
    return picture;
}

// 432 x 96 in pure black and white, different in every row.
QImage blackAndWhiteLogo() {
    QImage picture(432, 96, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, (x / 6 + y / 4 + x * y % 7) % 3 == 0 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    return picture;
}

QString labelTextStartingWith(QDialog* dialog, const QString& start) {
    for (QLabel* label : dialog->findChildren<QLabel*>())
        if (label->text().startsWith(start)) return label->text();
    return {};
}

}  // namespace

class PreparationTest : public ConnectedToolTest {
protected:
    QImage stored() const { return StoredDots(QImage(QString::fromStdString(printer.pngPath()))); }

    // Programs the picture in Image1; fails the test unless it succeeded.
    void program() {
        messages.clear();
        click(Form1->Button3);
        EXPECT_EQ(messageTexts(), QStringList{"Успешно!"});
    }

    // What Image1 holds, as dots (0) and blanks (255).
    static QImage imageDots() { return StoredDots(Form1->Image1->Picture()->Bitmap()->Image()); }
};

// The whole road: a PNG opens the dialog with the first choice; the method
// is changed and the preview follows; OK puts that logo into Image1, whose
// rows store exactly what the preview showed.
TEST_F(PreparationTest, TheDialogClickedForRealProgramsWhatThePreviewShowed) {
    const QString path = writeFile("grey.png", PictureBytes(greyPicture(), "png"));
    QImage byThreshold, byDither;
    bool firstChoice = false;
    bool programmingWaited = false;
    OnModalDialog answer("prepare", [&](QDialog* d) {
        firstChoice = Part<QRadioButton>(d, "fit")->isChecked() && Part<QRadioButton>(d, "threshold")->isChecked() &&
                      Part<QComboBox>(d, "align")->currentText() == "по центру" &&
                      Part<QSpinBox>(d, "level")->value() == 128;
        programmingWaited = !Form1->Button3->Enabled() && !Form1->Button6->Enabled();
        byThreshold = PreviewDots(d);
        ClickOption(Part<QRadioButton>(d, "dither"));
        byDither = PreviewDots(d);
        ClickOk(d);
    });
    openPicture(path, AllPicturesFilter);
    ASSERT_TRUE(answer.Acted()) << qPrintable(messageTexts().join(" | "));
    EXPECT_TRUE(messages.empty()) << qPrintable(messageTexts().join(" | "));
    EXPECT_TRUE(firstChoice);
    EXPECT_TRUE(programmingWaited);
    EXPECT_NE(byDither, byThreshold);

    EXPECT_TRUE(Form1->Button3->Enabled());
    EXPECT_TRUE(Form1->Button6->Enabled());
    EXPECT_EQ(imageDots(), byDither);
    EXPECT_TRUE(Form1->Image1->Hint().startsWith("В принтер уйдёт 432 × 96, точек: "))
        << qPrintable(Form1->Image1->Hint());
    EXPECT_FALSE(Form1->Image1->Hint().contains("не так")) << qPrintable(Form1->Image1->Hint());

    const std::vector<std::string> rows = RowsToSend();
    EXPECT_EQ(rows.size(), 96u);
    EXPECT_EQ(StoredDots(StoredAfterRows(rows)), byDither);
}

// "Отмена" on the dialog a new picture opened: the picture, the preview,
// the hint and the buttons stay as they were, and nothing is sent.
class CancelledPreparationTest : public PreparationTest, public ::testing::WithParamInterface<bool> {};

TEST_P(CancelledPreparationTest, LeavesEverythingAsItWas) {
    const bool earlierPicture = GetParam();
    if (earlierPicture) {
        openPicture(writeBmp(blackAndWhiteLogo(), "earlier.bmp"));
        ASSERT_TRUE(Form1->Button3->Enabled()) << qPrintable(messageTexts().join(" | "));
    }
    const TGraphic* before = Form1->Image1->Picture()->Graphic();
    const QString hintBefore = Form1->Image1->Hint();
    OnModalDialog answer("prepare", ClickCancel);
    openPicture(writeFile("grey.png", PictureBytes(greyPicture(), "png")), AllPicturesFilter);
    ASSERT_TRUE(answer.Acted());
    EXPECT_TRUE(messages.empty()) << qPrintable(messageTexts().join(" | "));
    EXPECT_EQ(Form1->Image1->Picture()->Graphic(), before);
    EXPECT_EQ(Form1->Image1->Hint(), hintBefore);
    EXPECT_EQ(Form1->Button3->Enabled(), earlierPicture);
    EXPECT_EQ(Form1->Button6->Enabled(), earlierPicture);
    EXPECT_TRUE(LoggedRows(printer).empty());
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutAnEarlierPicture, CancelledPreparationTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "EarlierPicture" : "NoPicture"; });

// "Подготовить…" starts again from the picture as it was opened, with the
// options last chosen, not from the logo made of it.
TEST_F(PreparationTest, PreparingAgainStartsFromTheOpenedPictureAndTheLastOptions) {
    OnModalDialog first("prepare", [](QDialog* d) {
        ClickOption(Part<QRadioButton>(d, "exact"));
        ClickOption(Part<QCheckBox>(d, "invert"));
        ClickOk(d);
    });
    openPicture(writeFile("grey.png", PictureBytes(greyPicture(), "png")), AllPicturesFilter);
    ASSERT_TRUE(first.Acted());
    const TGraphic* prepared = Form1->Image1->Picture()->Graphic();
    const QImage preparedDots = imageDots();

    QString pictureLine;
    bool lastOptions = false;
    QImage preview;
    OnModalDialog again("prepare", [&](QDialog* d) {
        pictureLine = labelTextStartingWith(d, "Рисунок:");
        lastOptions = Part<QRadioButton>(d, "exact")->isChecked() && Part<QCheckBox>(d, "invert")->isChecked();
        preview = PreviewDots(d);
        ClickCancel(d);
    });
    click(Form1->Button6);
    ASSERT_TRUE(again.Acted());
    EXPECT_EQ(pictureLine, "Рисунок: 300 × 120");
    EXPECT_TRUE(lastOptions);
    EXPECT_EQ(preview, preparedDots);
    EXPECT_EQ(Form1->Image1->Picture()->Graphic(), prepared);
    EXPECT_TRUE(messages.empty()) << qPrintable(messageTexts().join(" | "));
}

// A BMP opened as it is can be prepared too: its hint says it will not
// print as it looks, and after OK the prepared logo is in Image1 (from
// there it is programmed as the whole road above shows).
TEST_F(PreparationTest, ABmpInImage1IsPreparedByThePrepareButton) {
    openPicture(writeBmp(greyPicture(), "grey.bmp"));
    ASSERT_TRUE(Form1->Button6->Enabled()) << qPrintable(messageTexts().join(" | "));
    EXPECT_TRUE(Form1->Image1->Hint().contains("не так, как выглядит")) << qPrintable(Form1->Image1->Hint());

    QImage shown;
    QString pictureLine;
    OnModalDialog answer("prepare", [&](QDialog* d) {
        pictureLine = labelTextStartingWith(d, "Рисунок:");
        shown = PreviewDots(d);
        ClickOk(d);
    });
    click(Form1->Button6);
    ASSERT_TRUE(answer.Acted());
    EXPECT_EQ(pictureLine, "Рисунок: 300 × 120");
    EXPECT_EQ(imageDots(), shown);
    EXPECT_FALSE(Form1->Image1->Hint().contains("не так")) << qPrintable(Form1->Image1->Hint());
}

// A logo with a transparent background: the background is paper, whatever
// colour its transparent pixels carry; only the opaque mark prints.
TEST_F(PreparationTest, ATransparentBackgroundPrintsNoDots) {
    QImage picture(432, 96, QImage::Format_ARGB32);
    picture.fill(qRgba(0, 0, 0, 0));  // transparent black
    const QRect mark(100, 20, 100, 40);
    for (int y = mark.top(); y <= mark.bottom(); ++y)
        for (int x = mark.left(); x <= mark.right(); ++x) picture.setPixel(x, y, qRgba(0, 0, 0, 255));
    OnModalDialog answer("prepare", ClickOk);
    openPicture(writeFile("transparent.png", PictureBytes(picture, "png")), AllPicturesFilter);
    ASSERT_TRUE(answer.Acted()) << qPrintable(messageTexts().join(" | "));

    QImage expected(432, 96, QImage::Format_Grayscale8);
    expected.fill(255);
    for (int y = mark.top(); y <= mark.bottom(); ++y)
        for (int x = mark.left(); x <= mark.right(); ++x) expected.scanLine(y)[x] = 0;
    EXPECT_EQ(imageDots(), expected);
}

// The emulator's own PNG of a logo, opened, gives the same logo again in
// Image1, which programs as any picture in Image1 does. The PNG is the
// whole area whatever was programmed: eight rows of dots show it.
TEST_F(PreparationTest, TheEmulatorsPngProgramsTheSameLogoAgain) {
    openPicture(writeBmp(blackAndWhiteLogo().copy(0, 0, 432, 8), "logo.bmp"));
    program();
    const QImage first = stored();
    const QString copy = folder.filePath("stored.png");
    ASSERT_TRUE(QFile::copy(QString::fromStdString(printer.pngPath()), copy));

    OnModalDialog answer("prepare", ClickOk);
    openPicture(copy, AllPicturesFilter);
    ASSERT_TRUE(answer.Acted()) << qPrintable(messageTexts().join(" | "));
    EXPECT_EQ(imageDots(), first);
}

// Each format Qt reads opens into the dialog, whatever the letter case of
// its extension, and a black-and-white logo comes through unchanged into
// Image1 (from there it goes to the printer as any picture in Image1 does).
struct PictureFormat {
    const char* name;  // the file's name, its extension naming the format
    QByteArray (*bytes)(const QImage& picture);
};

void PrintTo(const PictureFormat& format, std::ostream* out) { *out << format.name; }

class PictureFormatTest : public PreparationTest, public ::testing::WithParamInterface<PictureFormat> {};

TEST_P(PictureFormatTest, OpensIntoTheDialogUnchanged) {
    const QImage picture = blackAndWhiteLogo();
    const QByteArray bytes = GetParam().bytes(picture);
    ASSERT_FALSE(bytes.isEmpty()) << "the test could not write " << GetParam().name;
    OnModalDialog answer("prepare", ClickOk);
    openPicture(writeFile(GetParam().name, bytes), AllPicturesFilter);
    ASSERT_TRUE(answer.Acted()) << qPrintable(messageTexts().join(" | "));
    EXPECT_TRUE(messages.empty()) << qPrintable(messageTexts().join(" | "));
    EXPECT_EQ(imageDots(), StoredDots(picture));
}

// Qt writes no GIF; ImageMagick, which the BMP suite's test needs anyway,
// does.
QByteArray gifBytes(const QImage& picture) {
    QProcess convert;
    convert.start(QStringLiteral("/usr/bin/convert"), {"png:-", "gif:-"});
    if (!convert.waitForStarted(10000)) return {};
    convert.write(PictureBytes(picture, "png"));
    convert.closeWriteChannel();
    if (!convert.waitForFinished(30000) || convert.exitCode() != 0) return {};
    return convert.readAllStandardOutput();
}

INSTANTIATE_TEST_SUITE_P(
    Formats, PictureFormatTest,
    ::testing::Values(PictureFormat{"logo.png", [](const QImage& p) { return PictureBytes(p, "png"); }},
                      PictureFormat{"LOGO.PNG", [](const QImage& p) { return PictureBytes(p, "png"); }},
                      PictureFormat{"logo.jpg", [](const QImage& p) { return PictureBytes(p, "jpeg", 100); }},
                      // Read by what it holds, not by its name.
                      PictureFormat{"png-named.jpg", [](const QImage& p) { return PictureBytes(p, "png"); }},
                      PictureFormat{"logo.jpeg", [](const QImage& p) { return PictureBytes(p, "jpeg", 100); }},
                      PictureFormat{"logo.gif", gifBytes},
                      PictureFormat{"logo.ppm", [](const QImage& p) { return PictureBytes(p, "ppm"); }}),
    [](const auto& info) {
        std::string name = info.param.name;
        for (char& c : name)
            if (c == '.' || c == '-') c = '_';
        return name;
    });

// A BMP chosen through "Все изображения" is taken as it is, as through
// "BMP файл", whatever its name: no preparation comes between.
TEST_F(PreparationTest, ABmpIsTakenAsItIsWhateverItsName) {
    OnModalDialog preparation("prepare", [](QDialog*) {});
    openPicture(writeFile("bmp-named.png", PictureBytes(blackAndWhiteLogo(), "bmp")), AllPicturesFilter);
    EXPECT_FALSE(preparation.Acted());
    EXPECT_TRUE(messages.empty()) << qPrintable(messageTexts().join(" | "));
    EXPECT_NE(dynamic_cast<const TBitmap*>(Form1->Image1->Picture()->Graphic()), nullptr);
    EXPECT_EQ(imageDots(), StoredDots(blackAndWhiteLogo()));
    EXPECT_TRUE(Form1->Button3->Enabled());
    EXPECT_TRUE(Form1->Button6->Enabled());
}
