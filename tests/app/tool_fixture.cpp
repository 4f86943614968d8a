/*
 * Drives the real form as an operator would and records what it shows. SetUp puts hooks in place
 * of the message boxes and the file dialog: the first fill `messages`, the second answers from
 * `dialogAnswer` and `dialogFilter`. startTool must run before the helpers that use Form1, and
 * connectTo before anything that needs the printer. The functions after the fixture turn the
 * emulator's JSON log lines into lists a test can compare with the rows worked out from the
 * picture.
 */
#include "tool_fixture.h"

#include "emulator_process.h"
#include "prepare_dialog_driver.h"
#include "printer_memory.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLineEdit>
#include "ui_input.h"
#include <QToolTip>

// Both hooks capture this fixture, so TearDown has to remove them before it is destroyed. The
// dialog hook reads the answer when the dialog is run, not here, so a test may change it between
// clicks.
void ToolTest::SetUp() {
    ASSERT_TRUE(folder.isValid());
    SetMessageHook([this](const QString& text, const QString& detail) { messages.push_back({text, detail}); });
    TOpenDialog::SetChoiceHook([this](const TOpenDialog& dialog) -> std::optional<TOpenDialog::Choice> {
        dialogInitialDir = dialog.InitialDir();
        if (!dialogAnswer) return std::nullopt;
        return TOpenDialog::Choice(*dialogAnswer, dialogFilter);
    });
}

// The forms go first, while the hooks still work, so a message shown during their destruction is
// recorded. Form1 is then cleared so that it doesn't point at a freed form.
void ToolTest::TearDown() {
    Application->FreeForms();
    Form1 = nullptr;
    SetMessageHook({});
    TOpenDialog::SetChoiceHook({});
}

// A failed assertion here ends only this function; a test body that called it goes on to its next
// line.
void ToolTest::startTool() {
    Application->CreateForm(Form1);
    Form1->show();
    Form1->activateWindow();
    ASSERT_TRUE(ui::WaitForWindowActive(Form1));
    // On a real desktop the system may call the window active before its
    // activation has reached the window.
    ASSERT_TRUE(ui::WaitFor([] { return Form1->Activated(); }, 5000));
}

void ToolTest::click(QWidget* button) { ui::MouseClick(button, Qt::LeftButton); }

void ToolTest::chooseItem(TComboBox* combo, int index) { ChooseItem(combo, index); }

// The list must be on screen before visualRect can give the item's place. The help event goes to
// the viewport, whose coordinates visualRect uses.
QString ToolTest::itemToolTip(TComboBox* combo, int index) {
    combo->showPopup();
    QAbstractItemView* list = combo->view();
    if (!ui::WaitForWindowExposed(list->window())) return QString();
    const QPoint at = list->visualRect(list->model()->index(index, 0)).center();
    // What the platform sends once the pointer has rested there.
    QHelpEvent rest(QEvent::ToolTip, at, list->viewport()->mapToGlobal(at));
    QApplication::sendEvent(list->viewport(), &rest);
    const QString text = QToolTip::isVisible() ? QToolTip::text() : QString();
    QToolTip::hideText();
    combo->hidePopup();
    return text;
}

void ToolTest::typeInto(TComboBox* combo, const QString& text) { typeInto(combo->lineEdit(), text); }

// With everything selected, the first typed character replaces the old text. An empty `text` sends
// no key, so the old text stays.
void ToolTest::typeInto(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    edit->selectAll();
    // QTest::keyClicks knows Latin-1 keys only; a key event carrying the text
    // is what a keyboard with any layout delivers.
    for (QChar c : text) {
        // The loop goes by UTF-16 units, so a character outside the basic plane would arrive as
        // two key events.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(edit, &press);
        QApplication::sendEvent(edit, &release);
    }
}

// COM1 must lead to the emulator before the click that opens it. A disabled Button5 is the sign of
// a connection; if it stays enabled, the failure lists the messages shown.
void ToolTest::connectTo(EmulatorProcess& printer) {
    printer.pointCom(1);
    click(Form1->Button5);
    ASSERT_FALSE(Form1->Button5->Enabled()) << "not connected: " << qPrintable(messageTexts().join(" | "));
}

void ToolTest::openPicture(const QString& path, Filter filter) {
    dialogAnswer = path;
    dialogFilter = filter;
    click(Form1->Button2);
}

QString ToolTest::writeBmp(const QImage& image, const QString& name) {
    const QString path = folder.filePath(name);
    EXPECT_TRUE(image.save(path, "BMP")) << qPrintable(path);
    return path;
}

// The file is closed when `file` goes out of scope, so the bytes are written out before the caller
// uses the path.
QString ToolTest::writeFile(const QString& name, const QByteArray& contents) {
    const QString path = folder.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << qPrintable(path);
    EXPECT_EQ(file.write(contents), contents.size()) << qPrintable(path);
    return path;
}

QStringList ToolTest::messageTexts() const {
    QStringList texts;
    for (const ShownMessage& message : messages) texts << message.text;
    return texts;
}

// A line that isn't a JSON object gives an empty one, whose "cmd" reads as 0, so it is left out
// for every command but 0.
std::vector<std::string> LoggedData(const EmulatorProcess& printer, int command) {
    std::vector<std::string> data;
    for (const std::string& line : printer.logLines()) {
        const QJsonObject request = QJsonDocument::fromJson(QByteArray::fromStdString(line)).object();
        if (request.value("cmd").toInt() == command) data.push_back(request.value("data").toString().toStdString());
    }
    return data;
}

// Cuts off the password, the part up to the first comma: "5281,0,910F" becomes "0,910F". Without a
// comma, npos + 1 wraps to 0 and the whole text is kept.
std::vector<std::string> LoggedRows(const EmulatorProcess& printer) {
    std::vector<std::string> rows;
    for (const std::string& data : LoggedData(printer, 115)) rows.push_back(data.substr(data.find(',') + 1));
    return rows;
}

// Adds an entry for each line, "" where there is no verdict, so positions match those of the log
// lines.
std::vector<std::string> LoggedVerdicts(const EmulatorProcess& printer) {
    std::vector<std::string> verdicts;
    for (const std::string& line : printer.logLines())
        verdicts.push_back(QJsonDocument::fromJson(QByteArray::fromStdString(line))
                               .object()
                               .value("verdict")
                               .toString()
                               .toStdString());
    return verdicts;
}

std::vector<std::string> RowsToSend() {
    return NumberedRows(logo::TakeUnprepared(Form1->Image1->Picture()->Bitmap()->Image()).RowTexts());
}
