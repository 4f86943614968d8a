// The main window as the operator first sees it: controls, places, texts,
// enabled states, tab order, focus, and the ways the window ends the run.
#include "tool_fixture.h"

#include <QApplication>
#include <QFontInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QProcess>
#include <QStyle>
#include "ui_input.h"
#include <QTimer>

namespace {

// Lets the tests compare the focus with the form's own members. Returns null when no widget of
// this application has the focus.
QWidget* focused() {
    QWidget* widget = QApplication::focusWidget();
    // An editable combo box keeps the focus in its text field.
    if (widget && qobject_cast<QComboBox*>(widget->parentWidget())) return widget->parentWidget();
    return widget;
}

}  // namespace

using WindowTest = ToolTest;

// The values here are set by the first activation, which startTool waits for; the next test shows
// the combo boxes before it.
TEST_F(WindowTest, FirstStateAfterActivation) {
    startTool();
    EXPECT_EQ(Form1->ComboBox1->Text(), "Разрешить логотип");
    EXPECT_EQ(Form1->ComboBox1->ItemIndex(), 1);
    EXPECT_EQ(Form1->ComboBox2->Text(), "COM1");
    EXPECT_EQ(Form1->ComboBox3->Text(), "19200");
    EXPECT_EQ(Form1->ComboBox3->ItemIndex(), 1);

    // A control that is disabled here is also passed over by Tab, which the tab order test below
    // relies on.
    EXPECT_FALSE(Form1->Button2->Enabled());
    EXPECT_FALSE(Form1->Button3->Enabled());
    EXPECT_FALSE(Form1->Button4->Enabled());
    EXPECT_FALSE(Form1->Button6->Enabled());
    for (QWidget* control : {static_cast<QWidget*>(Form1->Button1), static_cast<QWidget*>(Form1->Button5),
                             static_cast<QWidget*>(Form1->ComboBox1), static_cast<QWidget*>(Form1->ComboBox2),
                             static_cast<QWidget*>(Form1->ComboBox3), static_cast<QWidget*>(Form1->Edit1)})
        EXPECT_TRUE(control->isEnabled()) << qPrintable(control->objectName());

    EXPECT_EQ(focused(), Form1->Button1);
    EXPECT_EQ(Form1->Image1->Picture()->Graphic(), nullptr);
    // The shipped default, from the defaults file next to the program.
    EXPECT_EQ(Form1->Edit1->Text(), "5281");
    EXPECT_EQ(Form1->ErrorCount, 0);
    EXPECT_EQ(Form1->Pending, 0);
    EXPECT_EQ(Form1->LogoHeight, 0);
    EXPECT_EQ(Form1->LogoWidth, 0);
}

// The form is created but never shown, so the activation that makes the first choices hasn't run.
// An index of -1 with an empty text means nothing is chosen.
TEST_F(WindowTest, BeforeActivationNoItemIsSelected) {
    Application->CreateForm(Form1);
    for (TComboBox* combo : {Form1->ComboBox1, Form1->ComboBox2, Form1->ComboBox3}) {
        EXPECT_EQ(combo->ItemIndex(), -1);
        EXPECT_EQ(combo->Text(), "");
    }
}

// Positions are relative to the parent widget. Image1 lies in GroupBox1, so its {8, 21} is {24,
// 149} in the window, the group box being at {16, 128}; the check after the loop pins that parent.
TEST_F(WindowTest, ControlsSitWhereTheFormDescriptionPutsThem) {
    startTool();
    struct Placed {
        QWidget* control;
        QRect bounds;
        QString text;
    };
    const Placed table[] = {
        {Form1->ComboBox2, {216, 8, 97, 24}, "COM1"},
        {Form1->Button5, {352, 8, 97, 25}, "Подключить"},
        {Form1->Button7, {352, 40, 113, 25}, "Найти принтер"},
        {Form1->ComboBox3, {216, 40, 97, 24}, "19200"},
        {Form1->Edit1, {256, 80, 57, 24}, ""},
        {Form1->GroupBox1, {16, 128, 449, 129}, "Вид логотипа"},
        {Form1->Image1, {8, 21, 433, 100}, ""},
        {Form1->Button2, {8, 264, 75, 25}, "Открыть"},
        {Form1->Button3, {96, 264, 137, 25}, "Программировать"},
        {Form1->Button6, {246, 264, 121, 25}, "Подготовить…"},
        {Form1->ComboBox1, {224, 312, 241, 24}, "Разрешить логотип"},
        {Form1->Button4, {384, 344, 83, 25}, "Выполнить"},
        {Form1->Button1, {392, 376, 75, 25}, "Закрыть"},
    };
    // Only buttons, combo boxes and the group box have their text compared. For Edit1 and Image1
    // the empty text is just a filler, and Edit1 in fact holds the password.
    for (const Placed& p : table) {
        EXPECT_EQ(p.control->geometry(), p.bounds) << qPrintable(p.text);
        if (auto* button = qobject_cast<QPushButton*>(p.control)) {
            EXPECT_EQ(button->text(), p.text);
        } else if (auto* combo = qobject_cast<QComboBox*>(p.control)) {
            EXPECT_EQ(combo->currentText(), p.text);
        } else if (auto* box = qobject_cast<QGroupBox*>(p.control)) {
            EXPECT_EQ(box->title(), p.text);
        }
    }
    EXPECT_EQ(Form1->Image1->parentWidget(), Form1->GroupBox1);

    // Labels size themselves to their text; their top-left is fixed.
    const std::pair<TLabel*, QPoint> labels[] = {
        {Form1->Label2, {24, 16}}, {Form1->Label3, {24, 48}}, {Form1->Label4, {24, 88}}, {Form1->Label1, {8, 320}}};
    // The width of a label follows from the font, so it is compared with the size hint and not
    // with fixed numbers.
    for (auto [label, topLeft] : labels) {
        EXPECT_EQ(label->pos(), topLeft) << qPrintable(label->Caption());
        EXPECT_EQ(label->size(), label->sizeHint()) << qPrintable(label->Caption());
    }
    EXPECT_EQ(Form1->Label2->Caption(), "Последовательный порт:");
    EXPECT_EQ(Form1->Label3->Caption(), "Скорость передачи:");
    EXPECT_EQ(Form1->Label4->Caption(), "Пароль для программирования:");
    EXPECT_EQ(Form1->Label1->Caption(), "Использовать логотип в чеке:");
    // No label runs under the control it names.
    EXPECT_LT(Form1->Label2->geometry().right(), Form1->ComboBox2->x());
    // QRect::right() is the last column inside the rectangle, x + width - 1, so a label may touch
    // its control but not enter it. Label3 starts at 24 and ComboBox3 at 216: a width of 192 ends
    // at 215 and passes, 193 fails.
    EXPECT_LT(Form1->Label3->geometry().right(), Form1->ComboBox3->x());
    EXPECT_LT(Form1->Label4->geometry().right(), Form1->Edit1->x());
    EXPECT_LT(Form1->Label1->geometry().right(), Form1->ComboBox1->x());

    // The order matters as much as the texts, since other tests choose by index: item 4 of the
    // ports is COM5 and item 2 of the speeds is 57600.
    EXPECT_EQ(Form1->ComboBox2->Items(), QStringList({"COM1", "COM2", "COM3", "COM4", "COM5", "COM6", "COM7", "COM8"}));
    EXPECT_EQ(Form1->ComboBox3->Items(), QStringList({"9600", "19200", "57600", "115200"}));
    EXPECT_EQ(Form1->ComboBox1->Items(), QStringList({"Запретить логотип", "Разрешить логотип", ""}));
    for (TComboBox* combo : {Form1->ComboBox1, Form1->ComboBox2, Form1->ComboBox3}) EXPECT_TRUE(combo->isEditable());

    EXPECT_FALSE(Form1->Image1->Hint().isEmpty());
    EXPECT_FALSE(Form1->Image1->Hint().contains('\n'));
    // "BMP файл" first, then every format Qt reads here.
    const QStringList filter = Form1->OpenDialog1->Filter().split('|');
    // Each filter is a name and its patterns, all joined by "|", so two filters give four parts.
    // The check is fatal because the lines below index up to 3.
    ASSERT_EQ(filter.size(), 4);
    EXPECT_EQ(filter[0], "BMP файл");
    EXPECT_EQ(filter[1], "*.BMP");
    EXPECT_EQ(filter[2], "Все изображения");
    for (const char* pattern : {"*.png", "*.jpg", "*.jpeg", "*.gif", "*.bmp"})
        EXPECT_TRUE(filter[3].split(';').contains(pattern)) << pattern << " in " << qPrintable(filter[3]);
    // Filters are counted from 1, so this is "BMP файл", the same number as BmpFilter in the
    // fixture.
    EXPECT_EQ(Form1->OpenDialog1->FilterIndex(), 1);
}

// "Подготовить…" sits in the row of "Открыть" and "Программировать", right
// of them, as high as they are; no control of the window overlaps another,
// and every button's caption fits it.
TEST_F(WindowTest, ThePrepareButtonSitsInTheFreeSpaceOfItsRow) {
    startTool();
    EXPECT_EQ(Form1->Button6->y(), Form1->Button3->y());
    EXPECT_EQ(Form1->Button6->height(), Form1->Button3->height());
    // By the places pinned above, Button3 ends at column 232 and Button6 runs from 246 to 366,
    // while the group box ends at 464. Moving or widening any of them has to keep this order.
    EXPECT_GT(Form1->Button6->x(), Form1->Button3->geometry().right());
    EXPECT_LE(Form1->Button6->geometry().right(), Form1->GroupBox1->geometry().right());

    // Only direct children are taken: Image1 lies inside GroupBox1 and would count as overlapping
    // it. Children that are windows of their own, such as dialogs, have no place in the layout.
    std::vector<QWidget*> controls;
    for (QWidget* child : Form1->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!child->isWindow()) controls.push_back(child);
    // Starting j after i compares each pair once and no control with itself. Rectangles that
    // merely touch don't intersect, so controls may stand edge to edge.
    for (size_t i = 0; i < controls.size(); ++i)
        for (size_t j = i + 1; j < controls.size(); ++j)
            EXPECT_FALSE(controls[i]->geometry().intersects(controls[j]->geometry()))
                << qPrintable(controls[i]->metaObject()->className()) << " "
                << qPrintable(controls[i]->property("text").toString()) << " and "
                << qPrintable(controls[j]->metaObject()->className()) << " "
                << qPrintable(controls[j]->property("text").toString());

    // This search goes through all levels, so a button inside a group box is measured too. The
    // caption's width plus a frame on both sides must fit: with a frame of 2, a button 75 wide has
    // room for 71 pixels of text.
    for (TButton* button : Form1->findChildren<TButton*>()) {
        const int margin = button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
        EXPECT_LE(button->fontMetrics().horizontalAdvance(button->Caption()) + 2 * margin, button->width())
            << qPrintable(button->Caption());
    }
}

TEST_F(WindowTest, WindowIsAnOrdinaryWindowOfFixedSize) {
    startTool();
    EXPECT_EQ(Form1->Caption(), "Программирование логотипа");
    EXPECT_EQ(Form1->size(), QSize(475, 404));
    // Equal minimum and maximum sizes are what keeps the operator from resizing the window.
    EXPECT_EQ(Form1->minimumSize(), Form1->maximumSize());
    // A tool window is kept off the taskbar and out of Alt+Tab.
    EXPECT_EQ(Form1->windowType(), Qt::Window);
    EXPECT_TRUE(Form1->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(Form1->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(Form1->windowFlags() & Qt::WindowMaximizeButtonHint);
    // QFontInfo tells the size of the font really in use, which can differ from the one asked for
    // when the system has no exact match.
    EXPECT_EQ(QFontInfo(Form1->Button1->font()).pixelSize(), 13);
}

TEST_F(WindowTest, TabVisitsTheEnabledControlsInTheirOrder) {
    startTool();
    // Records the starting control and the one reached by each of 12 Tabs, 13 entries in all. With
    // 12 controls in the ring the last entry is the first again; with fewer the list runs on into
    // a second round.
    auto tabCycle = [] {
        std::vector<QWidget*> order{focused()};
        for (int i = 0; i < 12; ++i) {
            // The key goes to the widget that really has the focus, which for a combo box is its
            // text field; focused() then names the combo box in the record.
            ui::KeyClick(QApplication::focusWidget(), Qt::Key_Tab);
            order.push_back(focused());
        }
        return order;
    };
    const std::vector<QWidget*> atStart = tabCycle();
    // Eight controls can be reached at the start, so the list begins again at the ninth entry and
    // stops at the fifth control of the second round.
    const std::vector<QWidget*> expectedAtStart = {Form1->Button1,   Form1->ComboBox1, Form1->Button8, Form1->ComboBox2,
                                                   Form1->ComboBox3, Form1->Button5,   Form1->Button7, Form1->Edit1,
                                                   Form1->Button1,   Form1->ComboBox1, Form1->Button8, Form1->ComboBox2,
                                                   Form1->ComboBox3};
    EXPECT_EQ(atStart, expectedAtStart);

    // With every control enabled the full order shows.
    for (TButton* b : {Form1->Button2, Form1->Button3, Form1->Button4, Form1->Button6}) b->SetEnabled(true);
    // The first walk ended on ComboBox3, so the focus is put back for both walks to start from the
    // same control.
    Form1->Button1->setFocus();
    const std::vector<QWidget*> all = tabCycle();
    // All twelve stops and the return to Button1. The four buttons just enabled fall between the
    // others, so a new control has to be given its place here, and the 12 Tabs in the walk raised
    // with it.
    const std::vector<QWidget*> expectedAll = {Form1->Button1,   Form1->Button2, Form1->ComboBox1, Form1->Button3,
                                               Form1->Button6,   Form1->Button8, Form1->Button4,   Form1->ComboBox2,
                                               Form1->ComboBox3, Form1->Button5, Form1->Button7,   Form1->Edit1,
                                               Form1->Button1};
    EXPECT_EQ(all, expectedAll);
}

TEST_F(WindowTest, PasswordFieldMasksAndRefusesASeventhCharacter) {
    startTool();
    EXPECT_EQ(Form1->Edit1->echoMode(), QLineEdit::Password);
    // This needs a password in the field: for an empty one both texts would be empty and equal.
    EXPECT_NE(Form1->Edit1->displayText(), Form1->Edit1->Text());
    // typeInto selects the old text first, so all six places are free when typing starts and only
    // the 7 is turned away.
    typeInto(Form1->Edit1, "1234567");
    EXPECT_EQ(Form1->Edit1->Text(), "123456");
}

// The three choices differ from those made by the first activation (COM1, 19200 and item 1), so an
// activation that made them again would show.
TEST_F(WindowTest, ComingBackToTheWindowKeepsTheChoices) {
    startTool();
    chooseItem(Form1->ComboBox2, 4);
    chooseItem(Form1->ComboBox3, 2);
    chooseItem(Form1->ComboBox1, 0);

    // Another application's window takes the focus, then the operator comes back.
    QWidget other;
    other.show();
    other.activateWindow();
    // Without waiting for the other window to become active, Form1 might never lose the
    // activation, and the test would pass without having tried anything.
    ASSERT_TRUE(ui::WaitForWindowActive(&other));
    Form1->activateWindow();
    ASSERT_TRUE(ui::WaitForWindowActive(Form1));

    EXPECT_EQ(Form1->ComboBox2->Text(), "COM5");
    EXPECT_EQ(Form1->ComboBox3->Text(), "57600");
    EXPECT_EQ(Form1->ComboBox1->ItemIndex(), 0);
}

// Neither 38400 nor COM9 is in its list. Code that goes by ItemIndex must therefore expect -1
// although the box shows a text.
TEST_F(WindowTest, TypingIntoAComboBoxLeavesNoItemSelected) {
    startTool();
    typeInto(Form1->ComboBox3, "38400");
    EXPECT_EQ(Form1->ComboBox3->ItemIndex(), -1);
    EXPECT_EQ(Form1->ComboBox3->Items().size(), 4);  // typed text never becomes an item
    typeInto(Form1->ComboBox2, "COM9");
    EXPECT_EQ(Form1->ComboBox2->ItemIndex(), -1);
}

// Closing the window by its button or by the window's own close (system
// menu, caption) ends the message loop the same way.
class ClosingTest : public ToolTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ClosingTest, ClosingTheWindowEndsTheRun) {
    const bool byButton = GetParam();
    startTool();
    bool timedOut = false;
    // A timer of 0 ms fires only once the message loop is running, so the window is closed from
    // inside Run and not before it.
    QTimer::singleShot(0, [&] {
        if (byButton)
            click(Form1->Button1);
        else
            Form1->close();
    });
    QTimer::singleShot(5000, [&] {
        timedOut = true;
        QApplication::exit(1);
    });
    Application->Run();
    EXPECT_FALSE(timedOut);
    // Closing only hides the form; it can still be examined after Run returns, and TearDown frees
    // it.
    EXPECT_FALSE(Form1->isVisible());
    EXPECT_TRUE(messages.empty());
}

// The names replace the default numbers, so a failure tells which way of closing is meant.
INSTANTIATE_TEST_SUITE_P(ByButtonOrSystemMenu, ClosingTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Button1" : "SystemMenu"; });

// On an X desktop the window is typed as an ordinary one: a utility window is
// kept off the taskbar and out of Alt+Tab. Run on X by fplogo_app_on_x.
TEST_F(WindowTest, WindowOnXIsTypedNormal) {
    // The skip comes before the tool is started, so on other platforms no window is made; TearDown
    // still runs.
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs X: see fplogo_app_on_x";
    startTool();
    QProcess xprop;
    // Asks the X server through another process, so what is checked is the property a window
    // manager sees, not the flags Qt keeps for itself.
    xprop.start(QStringLiteral("xprop"),
                {QStringLiteral("-id"), QString::number(Form1->winId()), QStringLiteral("_NET_WM_WINDOW_TYPE")});
    // This fails when xprop can't be started as well as when it takes longer than ten seconds, so
    // the test needs xprop installed.
    ASSERT_TRUE(xprop.waitForFinished(10000));
    // xprop ends its line with a line break, which has to go before the exact comparison.
    const QString type = QString::fromUtf8(xprop.readAllStandardOutput()).trimmed();
    EXPECT_EQ(type, "_NET_WM_WINDOW_TYPE(ATOM) = _NET_WM_WINDOW_TYPE_NORMAL");
    EXPECT_EQ(Form1->minimumSize(), Form1->maximumSize()) << "the size is fixed";
}
