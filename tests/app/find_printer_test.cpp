// "Найти принтер" clicked in the real window against emulators on
// pseudo-terminals; what a failed command adds under "Ошибка выполнения
// команды"; a device that goes away mid-run and a new one connected in the
// same window.
#include "emulator_process.h"
#include "port_choice.h"
#include "mapped_ports_fixture.h"
#include "tool_fixture.h"
#include "window_watch.h"

#include <QTimer>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// What the search found at each try, from the message's list.
QStringList triedLines(const ShownMessage& message) {
    // Turns the message's detail into bare result lines, so that a test can compare them one for
    // one, in the order of the tries. "Проверено:", then two results, gives a list of two.
    QStringList lines = message.detail.split('\n');
    // A null QString compares equal to an empty one, so this drops the blank lines too.
    lines.removeAll(QString());
    lines.removeAll(QStringLiteral("Проверено:"));
    return lines;
}

// The rates stand in the order the search tries them, and the callers compare whole lists, so a
// change of that order must be made here as well.
QStringList silentAtEveryRate(const QString& place) {
    QStringList lines;
    for (const char* rate : {"19200", "9600", "115200", "57600"})
        lines << QStringLiteral("%1, %2 бод: нет ответа").arg(place, rate);
    // These are the lines of a port that was tried to the end; a search that succeeds or is
    // cancelled on a port leaves fewer for it.
    return lines;
}

}  // namespace

class FindPrinterTest : public MappedPortsTest {
protected:
    static QString place(int port, const EmulatorProcess& printer) {
        // The number goes in first and the path last, giving for example "COM3 (/dev/pts/7)"; text
        // put in by the last arg is not searched for placeholders again.
        return QStringLiteral("COM%1 (%2)").arg(port).arg(QString::fromStdString(printer.slavePath()));
    }
};

TEST_F(FindPrinterTest, FindsThePortAndRateThatAnswerAndConnectsThem) {
    EmulatorProcess silent({"--fault", "silent"});
    EmulatorProcess otherRate({"--baud", "38400"});  // a rate the search does not try
    EmulatorProcess right({"--baud", "9600"});
    silent.pointCom(1);
    otherRate.pointCom(2);
    right.pointCom(3);
    startTool();
    ASSERT_TRUE(Form1->Button7->Enabled());

    click(Form1->Button7);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Принтер отвечает на " + place(3, right) + " при 9600 бод");
    // The search finishes one port before it goes to the next: four lines for COM1, four for COM2,
    // then two for COM3, where 9600 is the second rate tried. That makes ten lines.
    QStringList expected = silentAtEveryRate(place(1, silent)) + silentAtEveryRate(place(2, otherRate));
    expected << place(3, right) + ", 19200 бод: нет ответа" << place(3, right) + ", 9600 бод: принтер отвечает";
    EXPECT_EQ(triedLines(messages[0]), expected);
    EXPECT_EQ(Form1->ComboBox2->Text(), "COM3");
    EXPECT_EQ(Form1->ComboBox3->Text(), "9600");

    // Only the printer's state was asked for: no password, nothing programmed.
    EXPECT_EQ(LoggedData(silent, 74).size(), 4u);
    // A request is logged even when no answer comes back, so a port that stays silent through the
    // search shows four, one a rate.
    EXPECT_EQ(LoggedData(otherRate, 74).size(), 4u);
    EXPECT_EQ(LoggedData(right, 74).size(), 2u);
    // The whole log is as long as the list of these requests, which leaves no room for any other
    // command.
    for (const EmulatorProcess* printer : {&silent, &otherRate, &right})
        EXPECT_EQ(printer->logLines().size(), LoggedData(*printer, 74).size());

    // The printer found is connected at once, and the window says to what;
    // the search stays at hand.
    EXPECT_FALSE(Form1->Button5->Enabled());
    EXPECT_TRUE(Form1->Button7->Enabled());
    EXPECT_EQ(Form1->Label5->Caption(),
              "Подключено: COM3 → " + QString::fromStdString(right.slavePath()) + ", 9600 бод");
}

// A bench of several printers: the window takes the first that answers and
// asks the next nothing (fplogo-cli find --all lists them all).
TEST_F(FindPrinterTest, OfSeveralPrintersTheFirstIsChosen) {
    // 57600 is the last rate tried, so COM2 must go through all four before it answers, and the
    // search still has to stop short of COM4.
    EmulatorProcess first({"--baud", "57600"});
    EmulatorProcess second;
    first.pointCom(2);
    second.pointCom(4);
    startTool();

    click(Form1->Button7);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Принтер отвечает на " + place(2, first) + " при 57600 бод");
    EXPECT_EQ(triedLines(messages[0]).last(), place(2, first) + ", 57600 бод: принтер отвечает");
    EXPECT_EQ(Form1->ComboBox2->Text(), "COM2");
    EXPECT_EQ(Form1->ComboBox3->Text(), "57600");
    EXPECT_TRUE(second.logLines().empty());
}

TEST_F(FindPrinterTest, APortHeldByAnotherProgramIsSkippedAndNamed) {
    EmulatorProcess held;
    EmulatorProcess right;
    held.pointCom(1);
    right.pointCom(2);
    // A flock belongs to the open file description, so this lock shuts the window out although
    // both run in one process.
    const int holder = ::open(held.slavePath().c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(::flock(holder, LOCK_EX | LOCK_NB), 0);
    startTool();

    // The lock has to last for the whole search. It is given up before the results are checked,
    // because a failed ASSERT leaves the test at once and would skip the close.
    click(Form1->Button7);
    ::close(holder);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Принтер отвечает на " + place(2, right) + " при 19200 бод");
    // A busy port takes one line without a rate, since it is passed over as a whole and not tried
    // four times.
    EXPECT_EQ(triedLines(messages[0]), QStringList({place(1, held) + ": занят другой программой, пропущен",
                                                    place(2, right) + ", 19200 бод: принтер отвечает"}));
    EXPECT_TRUE(held.logLines().empty());
    EXPECT_EQ(Form1->ComboBox2->Text(), "COM2");
}

TEST_F(FindPrinterTest, NoPrinterAnsweringSaysSoAndKeepsTheChoices) {
    EmulatorProcess silent({"--fault", "silent"});
    silent.pointCom(2);
    startTool();
    click(Form1->Button7);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Принтер не найден: не ответил ни один порт ни на одной скорости");
    EXPECT_EQ(triedLines(messages[0]), silentAtEveryRate(place(2, silent)));
    // COM2 was the port tried, up to 57600, yet the boxes still show COM1 and 19200, the choices
    // from the start.
    EXPECT_EQ(Form1->ComboBox2->Text(), "COM1");
    EXPECT_EQ(Form1->ComboBox3->Text(), "19200");
}

TEST_F(FindPrinterTest, OtmenaStopsTheSearchAtOnce) {
    EmulatorProcess silent({"--fault", "silent"});
    silent.pointCom(1);
    EmulatorProcess right;
    right.pointCom(2);
    startTool();
    // The click returns when the search is over, so the cancel has to come from a timer that fires
    // while the search runs.
    QTimer watch;
    bool cancelled = false;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        // Waiting for the second rate makes the outcome exact: 19200 has already ended without an
        // answer and 9600 is cut short. A click that reports false is tried again at the next
        // tick.
        if (!cancelled && ProgressStep() == "Поиск принтера: " + place(1, silent) + ", 9600 бод")
            cancelled = ClickProgressCancel();
    });
    watch.start(5);
    click(Form1->Button7);
    // Without this check a step that was missed would show up below as a confusing difference in
    // the messages.
    ASSERT_TRUE(cancelled);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Поиск принтера прерван");
    EXPECT_EQ(triedLines(messages[0]),
              QStringList({place(1, silent) + ", 19200 бод: нет ответа", place(1, silent) + ", 9600 бод: прервано"}));
    EXPECT_TRUE(right.logLines().empty());  // nothing more was tried
    EXPECT_EQ(Form1->ComboBox2->Text(), "COM1");
}

// The lines "Ошибка выполнения команды" gains: the row and what is stored,
// then what to check for this failure.
struct FailureHintCase {
    // Ends up in the name of the test, so it must be unique and made of letters and digits.
    const char* name;
    std::vector<std::string> printerArguments;
    bool program;       // programming; else "Выполнить"
    QStringList texts;  // the messages, in order
    // The device path is known once the emulator runs, so the table can hold just a placeholder
    // for it.
    QString hint;       // the last message's detail, %1 the device
};

// GoogleTest finds this by the namespace of its argument, so it must stay beside the struct;
// without it a failure would print the raw bytes of the case.
void PrintTo(const FailureHintCase& c, std::ostream* os) { *os << c.name; }

// Built on ToolTest because each case starts a printer of its own, with its own arguments.
class FailureHintTest : public ToolTest, public ::testing::WithParamInterface<FailureHintCase> {};

TEST_P(FailureHintTest, TheLastBoxSaysWhatToDo) {
    const FailureHintCase& c = GetParam();
    EmulatorProcess printer(c.printerArguments);
    startTool();
    connectTo(printer);
    if (c.program) {
        // The height of 10 is the "из 10" of the expected hints.
        QImage picture(64, 10, QImage::Format_RGB32);
        picture.fill(Qt::black);
        openPicture(writeBmp(picture, "logo.bmp"));
        click(Form1->Button3);
    } else {
        click(Form1->Button4);
    }
    EXPECT_EQ(messageTexts(), c.texts);
    // The comparison above lets the test go on after a failure, and back() on an empty container
    // is undefined.
    ASSERT_FALSE(messages.empty());
    // A hint without %1 comes through unchanged; arg then just prints a warning.
    EXPECT_EQ(messages.back().detail, c.hint.arg(QString::fromStdString(printer.slavePath())));
}

// The emulator counts rows from 0 and the messages from 1: silent-row=4 leaves row 5 unanswered,
// with rows 1–4 stored. A refusal at row 1 says that nothing was stored, and the cases that do not
// program name no row at all.
INSTANTIATE_TEST_SUITE_P(
    Failures, FailureHintTest,
    ::testing::Values(
        FailureHintCase{
            "NoReplyAtRow5",
            {"--fault", "silent-row=4"},
            true,
            {"Таймаут", "Ошибка выполнения команды"},
            "Принтер не принял строку 5 из 10; записаны строки 1–4: логотип в принтере неполный, запустите "
            "«Программировать» ещё раз\nПринтер не отвечает: проверьте, что он включён, кабель, порт COM1 (%1) и "
            "скорость 19200 бод; порт и скорость принтера найдёт «Найти принтер»."},
        FailureHintCase{"WrongPassword",
                        {"--password", "777777"},
                        true,
                        {"Команда не разрешена", "Ошибка выполнения команды"},
                        "Принтер не принял строку 1 из 10; ни одна строка не записана\nПринтер не принял пароль "
                        "программирования: проверьте пароль."},
        FailureHintCase{"PaperOut",
                        {"--fault", "status=S2:01"},
                        true,
                        {"Нет бумаги", "Ошибка выполнения команды"},
                        "Принтер не принял строку 1 из 10; ни одна строка не записана\nВ принтере нет бумаги: вставьте "
                        "бумагу и повторите."},
        FailureHintCase{
            "OptionNoReply",
            {"--fault", "silent"},
            false,
            {"Таймаут", "Ошибка выполнения команды"},
            "Принтер не отвечает: проверьте, что он включён, кабель, порт COM1 (%1) и скорость 19200 бод; порт и "
            "скорость принтера найдёт «Найти принтер»."},
        FailureHintCase{"OptionGarbled",
                        {"--fault", "bad-bcc"},
                        false,
                        {"Ошибка протокола", "Ошибка выполнения команды"},
                        "Ответ принтера искажён: проверьте кабель и скорость (19200 бод)."}),
    [](const auto& info) { return std::string(info.param.name); });

// The printer's end goes away at row 4: told at once as a lost device, the
// window is not connected any more, and a new printer on the same port is
// connected and programmed without a restart.
TEST_F(ToolTest, ADeviceGoneMidRunLeavesTheWindowReadyToConnectAgain) {
    QImage picture(64, 10, QImage::Format_RGB32);
    picture.fill(Qt::black);
    {
        // Row 3 counted from 0 is row 4 in the message, so rows 1–3 are stored. The block ends
        // this printer's life before the second one starts.
        EmulatorProcess first({"--fault", "hangup-row=3"});
        startTool();
        connectTo(first);
        openPicture(writeBmp(picture, "logo.bmp"));
        click(Form1->Button3);
        // The cause comes first, then the general failure, which carries the advice in its detail.
        EXPECT_EQ(messageTexts(),
                  QStringList({"Связь с принтером потеряна: устройство отключено", "Ошибка выполнения команды"}));
        ASSERT_EQ(messages.size(), 2u);
        EXPECT_EQ(messages[1].detail,
                  "Принтер не принял строку 4 из 10; записаны строки 1–3: логотип в принтере неполный, запустите "
                  "«Программировать» ещё раз\nУстройство COM1 (" +
                      QString::fromStdString(first.slavePath()) +
                      ") отключено: подключите его снова и нажмите «Подключить».");
        EXPECT_TRUE(first.waitExit(5000));
    }
    for (QWidget* control :
         std::initializer_list<QWidget*>{Form1->Button5, Form1->ComboBox2, Form1->ComboBox3, Form1->Button7})
        EXPECT_TRUE(control->isEnabled()) << qPrintable(control->objectName());
    // Button3 is off although a picture is loaded, because it needs the connection as well.
    for (QWidget* control : std::initializer_list<QWidget*>{Form1->Button2, Form1->Button3, Form1->Button4})
        EXPECT_FALSE(control->isEnabled());
    EXPECT_EQ(Form1->Label5->Caption(), "");

    // Drops the two messages of the lost device, so that the last comparison sees the second run
    // alone.
    messages.clear();
    EmulatorProcess second;
    connectTo(second);
    ASSERT_TRUE(Form1->Button3->Enabled());  // the picture is still there
    click(Form1->Button3);
    EXPECT_EQ(messageTexts(), QStringList{"Успешно!"});
    // All ten rows reach the new printer: the run starts again from the first row and does not
    // resume at row 4.
    EXPECT_EQ(second.state(), "ok option=? rows=10");
}
