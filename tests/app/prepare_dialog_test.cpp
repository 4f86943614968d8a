// "Подготовка логотипа" on its own: the options it starts with, every
// option clicked or typed as the operator does and the preview following at
// once, what cannot apply switched off, the preview drawn dot for dot in
// its frame, and how it ends.
#include "prepare_dialog.h"
#include "prepare_dialog_driver.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include "ui_input.h"
#include <gtest/gtest.h>

namespace {

// 100 x 40, smaller than the area: a grey ramp from black on the left to
// white in the last column, so that every option changes the logo.
QImage greyRamp() {
    // Built in code, so each call returns an equal picture: a test hands one to the dialog and a
    // second one to PrepareLogo, and the two results can be compared dot for dot.
    QImage picture(100, 40, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            // Dividing by width - 1 is what lets the ramp reach white: column 0 gives 0, column 50
            // gives 12750 / 99 = 128, column 98 gives 252 and column 99 exactly 255. Dividing by
            // the width would end the ramp at 252.
            const int v = x * 255 / (picture.width() - 1);
            picture.setPixel(x, y, qRgb(v, v, v));
        }
    return picture;
}

// The dialog shown, as exec would show it, without a loop of its own.
struct ShownDialog {
    // show() returns at once, so the test body goes on to click and read the dialog itself. The
    // picture and options go straight to the dialog, which has no parent.
    ShownDialog(const QImage& picture, const logo::PrepareOptions& options) : dialog(nullptr, picture, options) {
        dialog.show();
        // EXPECT and not ASSERT: a fatal assertion returns from the function, which a constructor
        // does not allow.
        EXPECT_TRUE(ui::WaitForWindowExposed(&dialog));
    }
    // Destroyed with this struct, so pointers to the dialog or its parts must not outlive the
    // ShownDialog they came from.
    PrepareDialog dialog;
};

// The ordinary form of the line, a rounded whole percent. It does not cover shares near the ends:
// the two-dot logo in the frame test reads "менее 1 %", so that test spells its text out.
QString shareLine(const logo::LogoBits& logo) {
    // 100.0 comes first to make the division a floating one; dividing the whole numbers would give
    // 0 for any logo that is not full.
    const int percent = qRound(100.0 * logo.DotCount() / (logo::AreaWidth * logo::AreaHeight));
    return QStringLiteral("Точек: %1 %").arg(percent);
}

}  // namespace

// The size and method texts are the names passed to Part to find the buttons, while align and
// valign are the words the combo boxes show.
struct StartCase {
    const char* name;
    logo::PrepareOptions options;
    const char* size;    // the radio button checked
    const char* method;  // the radio button checked
    const char* align;
    const char* valign;
};

// GoogleTest finds this by argument type and prints the case name on failure; without it the bytes
// of the struct would be dumped. It has to stay in the namespace of StartCase to be found.
void PrintTo(const StartCase& start, std::ostream* out) { *out << start.name; }

class PrepareDialogStartTest : public ::testing::TestWithParam<StartCase> {};

TEST_P(PrepareDialogStartTest, ShowsTheOptionsItIsGiven) {
    const StartCase& start = GetParam();
    ShownDialog shown(greyRamp(), start.options);
    QDialog* d = &shown.dialog;
    EXPECT_EQ(d->windowTitle(), "Подготовка логотипа");
    // Both buttons are looked at, so the test also fails when the wrong one is checked. The
    // std::string makes this a comparison of text; two const char pointers would compare
    // addresses.
    for (const char* size : {"fit", "crop"})
        EXPECT_EQ(Part<QRadioButton>(d, size)->isChecked(), std::string(size) == start.size) << size;
    for (const char* method : {"threshold", "dither", "exact"})
        EXPECT_EQ(Part<QRadioButton>(d, method)->isChecked(), std::string(method) == start.method) << method;
    EXPECT_EQ(Part<QCheckBox>(d, "enlarge")->isChecked(), start.options.enlarge);
    EXPECT_EQ(Part<QCheckBox>(d, "invert")->isChecked(), start.options.invert);
    EXPECT_EQ(Part<QComboBox>(d, "align")->currentText(), start.align);
    EXPECT_EQ(Part<QComboBox>(d, "valign")->currentText(), start.valign);
    // The spin box and the slider hold one level between them, so both must show it, even for a
    // method that does not use it.
    EXPECT_EQ(Part<QSpinBox>(d, "level")->value(), start.options.level);
    EXPECT_EQ(Part<QSlider>(d, "levelSlider")->value(), start.options.level);

    // The expected logo comes from PrepareLogo with the same picture and options. Logo(), the
    // preview and the dots line are then each held to that one result.
    const logo::LogoBits expected = logo::PrepareLogo(greyRamp(), start.options);
    EXPECT_TRUE(shown.dialog.Logo() == expected);
    EXPECT_EQ(PreviewDots(d), expected.Picture());
    EXPECT_EQ(DotsLine(d), shareLine(expected));
}

// EveryOptionChanged fills PrepareOptions by position: size, enlarge, align, valign, method, level
// 40, invert. Reordering those members would break or change this case. FirstChoice and Exact
// leave what they do not name at its default. The names become part of the test names, so they
// must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    Options, PrepareDialogStartTest,
    ::testing::Values(StartCase{"FirstChoice", {}, "fit", "threshold", "по центру", "посередине"},
                      StartCase{"EveryOptionChanged",
                                {logo::Size::crop, true, logo::Align::right, logo::VAlign::bottom, logo::Method::dither,
                                 40, true},
                                "crop",
                                "dither",
                                "справа",
                                "снизу"},
                      StartCase{"Exact", {.method = logo::Method::exact}, "fit", "exact", "по центру", "посередине"}),
    [](const auto& info) { return std::string(info.param.name); });

// One change by the operator, and the options it leaves chosen.
struct OptionChange {
    const char* name;
    // A plain function pointer: the lambdas below convert to it because they capture nothing, so a
    // change can reach the dialog only through its argument.
    void (*change)(QDialog* dialog);
    // The complete options after the change. Each case names the one member that differs, and the
    // rest are the defaults the dialog starts with.
    logo::PrepareOptions expected;
    // False for the crop case alone.
    bool placementEnabled;  // enlarge, horizontal and vertical placement
    // True while the threshold method is chosen; dither and exact switch both level controls off.
    bool levelEnabled;
};

void PrintTo(const OptionChange& change, std::ostream* out) { *out << change.name; }

class PrepareDialogChangeTest : public ::testing::TestWithParam<OptionChange> {};

TEST_P(PrepareDialogChangeTest, RedrawsThePreviewAtOnce) {
    const OptionChange& change = GetParam();
    ShownDialog shown(greyRamp(), {});
    QDialog* d = &shown.dialog;
    // Must be read before the change is made, since it stands for the preview of the default
    // options.
    const QImage before = PreviewDots(d);

    change.change(d);

    const logo::LogoBits expected = logo::PrepareLogo(greyRamp(), change.expected);
    // Keeps the case meaningful: if the change gave the same logo, a preview that was not redrawn
    // would pass the next check as well.
    EXPECT_NE(expected.Picture(), before) << "the change should change the logo";
    EXPECT_EQ(PreviewDots(d), expected.Picture());
    EXPECT_TRUE(shown.dialog.Logo() == expected);
    EXPECT_EQ(DotsLine(d), shareLine(expected));
    // Compared member by member, so a failure names the option that is wrong, and an option that
    // changed along with the clicked one is caught too.
    const logo::PrepareOptions chosen = shown.dialog.Options();
    EXPECT_EQ(chosen.size, change.expected.size);
    EXPECT_EQ(chosen.enlarge, change.expected.enlarge);
    EXPECT_EQ(chosen.align, change.expected.align);
    EXPECT_EQ(chosen.valign, change.expected.valign);
    EXPECT_EQ(chosen.method, change.expected.method);
    EXPECT_EQ(chosen.level, change.expected.level);
    EXPECT_EQ(chosen.invert, change.expected.invert);

    // Looked up as QWidget, the common base, so that one loop serves the check box and the two
    // combo boxes.
    for (const char* placement : {"enlarge", "align", "valign"})
        EXPECT_EQ(Part<QWidget>(d, placement)->isEnabled(), change.placementEnabled) << placement;
    for (const char* level : {"level", "levelSlider"})
        EXPECT_EQ(Part<QWidget>(d, level)->isEnabled(), change.levelEnabled) << level;
}

// The dialog starts with both placements centred, so the combo box cases choose items 0 and 2, the
// ones that move the logo to an edge.
INSTANTIATE_TEST_SUITE_P(
    EachOption, PrepareDialogChangeTest,
    ::testing::Values(
        OptionChange{"Crop",
                     [](QDialog* d) { ClickOption(Part<QRadioButton>(d, "crop")); },
                     {.size = logo::Size::crop},
                     false,
                     true},
        OptionChange{
            "Enlarge", [](QDialog* d) { ClickOption(Part<QCheckBox>(d, "enlarge")); }, {.enlarge = true}, true, true},
        OptionChange{"Right",
                     [](QDialog* d) { ChooseItem(Part<QComboBox>(d, "align"), 2); },
                     {.align = logo::Align::right},
                     true,
                     true},
        OptionChange{"Left",
                     [](QDialog* d) { ChooseItem(Part<QComboBox>(d, "align"), 0); },
                     {.align = logo::Align::left},
                     true,
                     true},
        OptionChange{"Top",
                     [](QDialog* d) { ChooseItem(Part<QComboBox>(d, "valign"), 0); },
                     {.valign = logo::VAlign::top},
                     true,
                     true},
        OptionChange{"Bottom",
                     [](QDialog* d) { ChooseItem(Part<QComboBox>(d, "valign"), 2); },
                     {.valign = logo::VAlign::bottom},
                     true,
                     true},
        OptionChange{"Dither",
                     [](QDialog* d) { ClickOption(Part<QRadioButton>(d, "dither")); },
                     {.method = logo::Method::dither},
                     true,
                     false},
        OptionChange{"Exact",
                     [](QDialog* d) { ClickOption(Part<QRadioButton>(d, "exact")); },
                     {.method = logo::Method::exact},
                     true,
                     false},
        OptionChange{"LevelTyped",
                     [](QDialog* d) {
                         // The old number must be selected first, or the typed digits would be
                         // added to it instead of replacing it. The slider is checked here because
                         // it has to follow the typed value.
                         auto* level = Part<QSpinBox>(d, "level");
                         level->setFocus();
                         level->selectAll();
                         ui::KeyClicks(level, "200");
                         EXPECT_EQ(Part<QSlider>(d, "levelSlider")->value(), 200);
                     },
                     {.level = 200},
                     true,
                     true},
        OptionChange{"LevelSlid",
                     [](QDialog* d) {
                         // Home takes a slider to its minimum, so this also holds the minimum to
                         // 0. The spin box must follow, as the slider follows it in the case
                         // above.
                         auto* slider = Part<QSlider>(d, "levelSlider");
                         slider->setFocus();
                         ui::KeyClick(slider, Qt::Key_Home);
                         EXPECT_EQ(Part<QSpinBox>(d, "level")->value(), 0);
                     },
                     {.level = 0},
                     true,
                     true},
        OptionChange{
            "Invert", [](QDialog* d) { ClickOption(Part<QCheckBox>(d, "invert")); }, {.invert = true}, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Back and forth: the preview is always that of the options now chosen.
TEST(PrepareDialogTest, ChangesBackAndForthEndWhereTheyStarted) {
    ShownDialog shown(greyRamp(), {});
    QDialog* d = &shown.dialog;
    const QImage first = PreviewDots(d);
    // Crop switches the placement off, dither switches the level off, and the first click on
    // invert turns it on. The next three clicks undo them in the same order, so each is undone
    // while later changes may still be in force.
    ClickOption(Part<QRadioButton>(d, "crop"));
    ClickOption(Part<QRadioButton>(d, "dither"));
    ClickOption(Part<QCheckBox>(d, "invert"));
    ClickOption(Part<QRadioButton>(d, "fit"));
    ClickOption(Part<QRadioButton>(d, "threshold"));
    ClickOption(Part<QCheckBox>(d, "invert"));
    EXPECT_EQ(PreviewDots(d), first);
    // An equal preview does not show that the controls came back, so those that crop and dither
    // switched off are checked here.
    for (const char* enabled : {"enlarge", "align", "valign", "level", "levelSlider"})
        EXPECT_TRUE(Part<QWidget>(d, enabled)->isEnabled()) << enabled;
}

// The area at twice its size, dot for dot, inside an outline that is
// neither a dot nor paper: dots in the area's corners show in full.
TEST(PrepareDialogTest, ThePreviewIsTheAreaAtTwiceItsSizeInsideAFrame) {
    QImage corners(logo::AreaWidth, logo::AreaHeight, QImage::Format_RGB32);
    corners.fill(qRgb(255, 255, 255));
    corners.setPixel(0, 0, qRgb(0, 0, 0));
    corners.setPixel(logo::AreaWidth - 1, logo::AreaHeight - 1, qRgb(0, 0, 0));
    // The picture is exactly the size of the area and purely black and white, so the two corner
    // pixels are the only dots expected.
    ShownDialog shown(corners, {.method = logo::Method::exact});
    QDialog* d = &shown.dialog;

    // QImage equality compares the format too, so this must be the format PreviewDots returns.
    // With one byte a pixel, the index into a scan line is the column.
    QImage expected(logo::AreaWidth, logo::AreaHeight, QImage::Format_Grayscale8);
    expected.fill(255);
    expected.scanLine(0)[0] = 0;
    expected.scanLine(logo::AreaHeight - 1)[logo::AreaWidth - 1] = 0;
    EXPECT_EQ(PreviewDots(d), expected);
    // Two dots round to 0 %, yet the line must not read as an empty logo.
    EXPECT_EQ(DotsLine(d), "Точек: менее 1 %");

    auto* preview = Part<QWidget>(d, "preview");
    // Converted to RGB32 so that pixel() gives opaque colours that compare directly with qRgb.
    const QImage shown2x = preview->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The 2 is one pixel of frame on each side: an area 432 wide gives 866. This counts on a
    // device pixel ratio of 1, as grab() scales with it. It is fatal because the points below are
    // worked out from this size.
    ASSERT_EQ(shown2x.size(), QSize(2 * logo::AreaWidth + 2, 2 * logo::AreaHeight + 2));
    // The four corners and the middles of the top and left edges. The black dots lie right against
    // two of those corners, so a preview drawn one pixel off would cover the frame there.
    for (QPoint edge : {QPoint(0, 0), QPoint(shown2x.width() - 1, 0), QPoint(0, shown2x.height() - 1),
                        QPoint(shown2x.width() - 1, shown2x.height() - 1), QPoint(shown2x.width() / 2, 0),
                        QPoint(0, shown2x.height() / 2)}) {
        const QRgb frame = shown2x.pixel(edge);
        EXPECT_NE(frame, qRgb(0, 0, 0)) << edge.x() << "," << edge.y();
        EXPECT_NE(frame, qRgb(255, 255, 255)) << edge.x() << "," << edge.y();
    }
}

// The picture is shown whole, on white, at most as large as its box.
TEST(PrepareDialogTest, ShowsTheWholePicture) {
    QImage wide(1600, 400, QImage::Format_ARGB32);
    wide.fill(Qt::transparent);
    ShownDialog shown(wide, {});
    auto* original = Part<QLabel>(&shown.dialog, "original");
    const QImage picture = original->pixmap().toImage();
    // The picture is wider than its box, so the width is what limits it: it fills the box, and the
    // height follows at 1600 : 400, a quarter of the width.
    EXPECT_EQ(picture.width(), original->width());
    EXPECT_EQ(picture.height() * 4, picture.width());
    // The source is fully transparent, so white here can only come from the background put behind
    // it.
    EXPECT_EQ(picture.pixel(picture.width() / 2, picture.height() / 2), qRgb(255, 255, 255));
    bool sized = false;
    // The label is found by its text, not by name. It must give the size of the source, not that
    // of the reduced picture.
    for (QLabel* label : shown.dialog.findChildren<QLabel*>()) sized = sized || label->text() == "Рисунок: 1600 × 400";
    EXPECT_TRUE(sized);
}

struct Ending {
    const char* name;
    void (*end)(QDialog* dialog);
    QDialog::DialogCode result;
};

void PrintTo(const Ending& ending, std::ostream* out) { *out << ending.name; }

class PrepareDialogEndTest : public ::testing::TestWithParam<Ending> {};

TEST_P(PrepareDialogEndTest, EndsAsTheOperatorSays) {
    // Not a ShownDialog, because exec shows the dialog itself and runs the loop whose result is
    // tested.
    PrepareDialog dialog(nullptr, greyRamp(), {});
    QString okText, cancelText;
    bool endedByTheOperator = false;
    // Set up before exec, which does not return until the dialog has ended. The texts are copied
    // out here, while the dialog is open, and checked afterwards.
    OnModalDialog answer("prepare", [&](QDialog* d) {
        okText = Part<QPushButton>(d, "ok")->text();
        cancelText = Part<QPushButton>(d, "cancel")->text();
        GetParam().end(d);
        // Read straight after the action, so it is the action itself that must have closed the
        // dialog.
        endedByTheOperator = !d->isVisible();
    });
    EXPECT_EQ(dialog.exec(), GetParam().result);
    EXPECT_TRUE(answer.Acted());
    EXPECT_TRUE(endedByTheOperator);
    EXPECT_EQ(okText, "OK");
    EXPECT_EQ(cancelText, "Отмена");
}

// Escape goes to the dialog, not to a button, and must end it with the same result as Cancel.
INSTANTIATE_TEST_SUITE_P(
    Buttons, PrepareDialogEndTest,
    ::testing::Values(Ending{"Ok", ClickOk, QDialog::Accepted}, Ending{"Cancel", ClickCancel, QDialog::Rejected},
                      Ending{"Escape", [](QDialog* d) { ui::KeyClick(d, Qt::Key_Escape); }, QDialog::Rejected}),
    [](const auto& info) { return std::string(info.param.name); });
