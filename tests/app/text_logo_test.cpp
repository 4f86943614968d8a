// "Текст…" in the window: the editor typed into and clicked as the operator
// does, its preview the text's logo dot for dot, a text too large said with
// OK refused, and the logo taken on OK programmed as shown.
#include "emulator_process.h"
#include "prepare_dialog_driver.h"
#include "printer_memory.h"
#include "text_logo_dialog.h"
#include "tool_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include "ui_input.h"

namespace {

// As ToolTest::typeInto types: QTest::keyClicks knows Latin-1 keys only.
void TypeText(QLineEdit* line, const QString& text) {
    // With the old text selected, the first character typed replaces it.
    line->setFocus();
    line->selectAll();
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        // sendEvent delivers before it returns and does not take ownership, so the events can live
        // on the stack.
        QApplication::sendEvent(line, &press);
        QApplication::sendEvent(line, &release);
    }
}

// The Tab takes the focus away, which makes the spin box settle on the typed number even if it
// does not follow each keystroke.
void TypeNumber(QSpinBox* box, int value) {
    box->setFocus();
    box->selectAll();
    ui::KeyClicks(box, QString::number(value));
    ui::KeyClick(box, Qt::Key_Tab);
}

// Collects what the dialog's controls should add up to; an option not set here keeps its default.
logo::TextLogoOptions Expected(QStringList lines, const char* family, int size, bool bold, logo::Align align) {
    logo::TextLogoOptions options;
    options.lines = std::move(lines);
    options.family = QString::fromLatin1(family);
    options.size = size;
    options.bold = bold;
    options.align = align;
    return options;
}

}  // namespace

// Changes one control at a time and compares the preview with a logo drawn directly from the
// options expected at that point, so the drawing routine is the reference and the dialog's wiring
// is what is tested.
TEST(TextLogoDialog, EachControlRedrawsTheLogo) {
    TextLogoDialog dialog(nullptr, {});
    dialog.show();
    ASSERT_TRUE(ui::WaitForWindowExposed(&dialog));
    QDialog* d = &dialog;
    EXPECT_EQ(d->windowTitle(), "Логотип из текста");
    EXPECT_FALSE(Part<QPushButton>(d, "ok")->isEnabled());  // nothing typed yet
    EXPECT_EQ(Part<QComboBox>(d, "font")->currentText(), logo::ShippedSans);

    TypeText(Part<QLineEdit>(d, "line1"), QStringLiteral("Магазин «Ёлка»"));
    // `last` holds the preview before each change, so a control that does nothing is noticed.
    QImage last = PreviewDots(d);
    EXPECT_TRUE(Part<QPushButton>(d, "ok")->isEnabled());
    EXPECT_EQ(last, logo::DrawTextLogo(Expected({"Магазин «Ёлка»"}, logo::ShippedSans, 32, false, logo::Align::center))
                        .bits.Picture());

    struct Step {
        const char* name;
        std::function<void()> act;
        logo::TextLogoOptions expected;
    };
    const QStringList two = {"Магазин «Ёлка»", "Касса 1"};
    // The steps build on one another: each expectation keeps the changes made before it, so size
    // 24 stays in force for bold, align and font. Moving or removing a step means reworking those
    // after it.
    const Step steps[] = {
        {"second line", [&] { TypeText(Part<QLineEdit>(d, "line2"), "Касса 1"); },
         Expected(two, logo::ShippedSans, 32, false, logo::Align::center)},
        {"size", [&] { TypeNumber(Part<QSpinBox>(d, "size"), 24); },
         Expected(two, logo::ShippedSans, 24, false, logo::Align::center)},
        {"bold", [&] { ClickOption(Part<QCheckBox>(d, "bold")); },
         Expected(two, logo::ShippedSans, 24, true, logo::Align::center)},
        {"align", [&] { ChooseItem(Part<QComboBox>(d, "align"), 2); },
         Expected(two, logo::ShippedSans, 24, true, logo::Align::right)},
        {"font",
         [&] {
             auto* font = Part<QComboBox>(d, "font");
             // The serif family is found by name, so the test does not depend on its place in the
             // list.
             ChooseItem(font, font->findText(logo::ShippedSerif));
         },
         Expected(two, logo::ShippedSerif, 24, true, logo::Align::right)},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        const QImage now = PreviewDots(d);
        // This shows that the control had an effect, the next check that it had the right one.
        EXPECT_NE(now, last);
        EXPECT_EQ(now, logo::DrawTextLogo(step.expected).bits.Picture());
        // Logo() is what the dialog hands to its caller, so it is checked apart from the preview.
        EXPECT_TRUE(dialog.Logo() == logo::DrawTextLogo(step.expected).bits);
        last = now;
    }

    // Too large: said, and OK cannot take it.
    EXPECT_FALSE(Part<QLabel>(d, "doesNotFit")->isVisible());
    // The dialog still holds two bold serif lines from the steps above. They do not fit at 60 but
    // do at 30, so the refusal is seen to come and to be lifted again.
    TypeNumber(Part<QSpinBox>(d, "size"), 60);
    EXPECT_TRUE(Part<QLabel>(d, "doesNotFit")->isVisible());
    EXPECT_TRUE(Part<QLabel>(d, "doesNotFit")->text().startsWith("Текст не помещается"));
    EXPECT_FALSE(Part<QPushButton>(d, "ok")->isEnabled());
    TypeNumber(Part<QSpinBox>(d, "size"), 30);
    EXPECT_FALSE(Part<QLabel>(d, "doesNotFit")->isVisible());
    EXPECT_TRUE(Part<QPushButton>(d, "ok")->isEnabled());
}

class TextLogoWindowTest : public ConnectedToolTest {};

// Follows a text from the editor to the rows that would be sent, then checks that the editor
// remembers it. The window is connected, but the rows are computed rather than taken from the
// printer's log.
TEST_F(TextLogoWindowTest, OkMakesTheTextThePictureProgrammed) {
    ASSERT_TRUE(Form1->Button8->Enabled());
    EXPECT_FALSE(Form1->Button3->Enabled());
    QImage shown;
    // The handler has to be in place before the click, because a modal dialog holds up the click
    // until it is closed. It fills `shown` by reference while the dialog is still open.
    OnModalDialog answer("textLogo", [&](QDialog* d) {
        TypeText(Part<QLineEdit>(d, "line1"), QStringLiteral("ООО «Ромашка»"));
        TypeText(Part<QLineEdit>(d, "line2"), QStringLiteral("Касса № 3"));
        ClickOption(Part<QCheckBox>(d, "bold"));
        shown = PreviewDots(d);
        ClickOk(d);
    });
    click(Form1->Button8);
    // If the dialog never came up, `shown` would be a null image and the checks below would say
    // nothing useful.
    ASSERT_TRUE(answer.Acted());
    ASSERT_TRUE(Form1->Button3->Enabled());
    const std::vector<std::string> rows = RowsToSend();
    EXPECT_EQ(rows.size(), 96u);
    // The rows are turned back into dots as the printer would store them, so an error in numbering
    // or packing shows up as a different picture.
    EXPECT_EQ(StoredDots(StoredAfterRows(rows)), shown);
    // Counts zero bytes, so that two equally blank pictures do not pass as a match.
    EXPECT_GT(std::count(shown.constBits(), shown.constBits() + shown.sizeInBytes(), 0), 300);

    // "Текст…" again starts from the text last taken.
    bool kept = false;
    // This time the handler only looks and cancels. The result is carried out in `kept` and judged
    // after the dialog has closed.
    OnModalDialog again("textLogo", [&](QDialog* d) {
        kept = Part<QLineEdit>(d, "line2")->text() == "Касса № 3" && Part<QCheckBox>(d, "bold")->isChecked();
        ClickCancel(d);
    });
    click(Form1->Button8);
    ASSERT_TRUE(again.Acted());
    EXPECT_TRUE(kept);
}
