// tool_fixture.h — the real TForm1, shown and activated on the offscreen
// platform, with its message boxes and file dialog answered by the test.
#pragma once

#include "Unit1.h"
#include "any_name_temporary_dir.h"
#include "emulator_process.h"
#include "qt_printing.h"

#include <QImage>
#include <QLineEdit>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

struct ShownMessage {
    QString text;
    QString detail;
};

class ToolTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Creates Form1 the way start-up does, shows it and waits until the
    // first activation has run.
    void startTool();

    static void click(QWidget* button);
    // Chooses an item of a combo box through its drop-down list.
    static void chooseItem(TComboBox* combo, int index);
    // The tooltip shown when the pointer rests on an item of a combo box's
    // drop-down list ("" when none shows); the list is closed again.
    static QString itemToolTip(TComboBox* combo, int index);
    // Types into a combo box's text field, replacing its text.
    static void typeInto(TComboBox* combo, const QString& text);
    // Replaces the text of an edit box by typing, one key event a character
    // (any character, not only those on a Latin keyboard).
    static void typeInto(QLineEdit* edit, const QString& text);

    // Points COM1 at the emulator and clicks "Подключить"; fails the test
    // unless the window is then connected.
    void connectTo(EmulatorProcess& printer);
    // The file dialog's filters, counted from 1 as TOpenDialog counts them.
    enum Filter { BmpFilter = 1, AllPicturesFilter = 2 };
    // Clicks "Открыть" with the dialog answering `path`, chosen through
    // `filter`.
    void openPicture(const QString& path, Filter filter = BmpFilter);

    // Writes a picture as a BMP file in the test's folder; returns its path.
    QString writeBmp(const QImage& image, const QString& name);
    // Writes a file of these bytes in the test's folder; returns its path.
    QString writeFile(const QString& name, const QByteArray& contents);

    QStringList messageTexts() const;

    std::vector<ShownMessage> messages;
    std::optional<QString> dialogAnswer;  // what the file dialog returns
    Filter dialogFilter = BmpFilter;      // and the filter it was chosen through
    QString dialogInitialDir;             // what the dialog was given
    AnyNameTemporaryDir folder;
};

// The tool started and connected to an emulator on a pseudo-terminal.
class ConnectedToolTest : public ToolTest {
protected:
    void SetUp() override {
        ToolTest::SetUp();
        startTool();
        connectTo(printer);
    }
    EmulatorProcess printer;
};

// The request data of every logged request of a command, in order.
std::vector<std::string> LoggedData(const EmulatorProcess& printer, int command);
// The logo rows the tool sent, as "row,pixel data" without the password.
std::vector<std::string> LoggedRows(const EmulatorProcess& printer);
// The verdict of every logged request, in order ("ok", "incomplete", ...).
std::vector<std::string> LoggedVerdicts(const EmulatorProcess& printer);

// The logo rows "Программировать" would send for what Image1 holds, as
// "row,pixel data", worked out as the window works them out, with no printer.
std::vector<std::string> RowsToSend();
