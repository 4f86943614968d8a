// What a failed command tells the operator, as the window shows it under
// "Ошибка выполнения команды" and fplogo-cli prints it: the headline the
// status gives, then the hint. Each case is one a wrong hint would send a
// technician the wrong way: to the cable when the device was pulled, to the
// password when a later row was refused, to the paper when the line is bad.
#include "failure_hints.h"
#include "status_messages.h"

#include <printer_link.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// The printer's own flags (status bytes), as the status messages name them.
constexpr uint32_t PrintError = 0x00000008;
constexpr uint32_t CommandNotAllowed = 0x00000020;
constexpr uint32_t PaperOut = 0x00000200;

struct HintCase {
    const char* name;
    messages::Failure failure;
    const char* headline;  // the line above the hint
    const char* hint;      // the whole hint; "" for none
};

void PrintTo(const HintCase& c, std::ostream* os) { *os << c.name; }

class FailureHint : public ::testing::TestWithParam<HintCase> {};

TEST_P(FailureHint, SaysWhatHappenedAndWhatToDo) {
    const HintCase& c = GetParam();
    const QString headline = c.failure.portLost ? messages::DeviceLostMessage()
                                                : QString::fromUtf8(messages::StatusMessage(c.failure.status));
    EXPECT_EQ(headline.toStdString(), c.headline);
    EXPECT_EQ(messages::FailureHint(c.failure).toStdString(), c.hint);
}

using messages::HintFor;
const QString Usb = QStringLiteral("/dev/ttyUSB0");

INSTANTIATE_TEST_SUITE_P(
    Failures, FailureHint,
    ::testing::Values(
        // The device went away: no reply came either, but the cable and the
        // rate are not what to check.
        HintCase{"DeviceGoneInTheWindow",
                 {StatusNoReply, true, -1, 0, 3, Usb, 19200, HintFor::window},
                 "Связь с принтером потеряна: устройство отключено",
                 "Устройство COM3 (/dev/ttyUSB0) отключено: подключите его снова и нажмите «Подключить»."},
        HintCase{"DeviceGoneMidLogoInTheCli",
                 {StatusNoReply, true, 40, 96, 0, Usb, 19200, HintFor::cli},
                 "Связь с принтером потеряна: устройство отключено",
                 "Принтер не принял строку 41 из 96; записаны строки 1–40: логотип в принтере неполный, "
                 "запустите fplogo-cli program ещё раз\n"
                 "Устройство /dev/ttyUSB0 отключено: подключите его снова и повторите команду."},
        // Silence: each program names its own way to find the port and rate.
        HintCase{"NoReplyInTheWindow",
                 {StatusNoReply, false, -1, 0, 2, QStringLiteral("/dev/ttyS1"), 9600, HintFor::window},
                 "Таймаут",
                 "Принтер не отвечает: проверьте, что он включён, кабель, порт COM2 (/dev/ttyS1) и скорость 9600 бод; "
                 "порт и скорость принтера найдёт «Найти принтер»."},
        HintCase{"NoReplyToTheFirstRowInTheCli",
                 {StatusNoReply, false, 0, 96, 1, QString(), 115200, HintFor::cli},
                 "Таймаут",
                 "Принтер не принял строку 1 из 96; ни одна строка не записана\n"
                 "Принтер не отвечает: проверьте, что он включён, кабель, порт COM1 и скорость 115200 бод; "
                 "порт и скорость принтера найдёт fplogo-cli find."},
        // A reply came, but garbled: the line, not the printer.
        HintCase{"NegativeAck",
                 {StatusNegativeAck, false, -1, 0, 1, Usb, 57600, HintFor::cli},
                 "Ошибка приема команды",
                 "Ответ принтера искажён: проверьте кабель и скорость (57600 бод)."},
        HintCase{"ChecksumMismatchAtTheSecondRow",
                 {StatusChecksumMismatch, false, 1, 96, 1, Usb, 9600, HintFor::window},
                 "Ошибка протокола",
                 "Принтер не принял строку 2 из 96; записана строка 1: логотип в принтере неполный, "
                 "запустите «Программировать» ещё раз\n"
                 "Ответ принтера искажён: проверьте кабель и скорость (9600 бод)."},
        // The first row carries the password; a refusal later is not the
        // password's fault.
        HintCase{"PasswordRefused",
                 {CommandNotAllowed, false, 0, 96, 1, Usb, 19200, HintFor::window},
                 "Команда не разрешена",
                 "Принтер не принял строку 1 из 96; ни одна строка не записана\n"
                 "Принтер не принял пароль программирования: проверьте пароль."},
        HintCase{"LaterRowNotAllowed",
                 {CommandNotAllowed, false, 10, 96, 1, Usb, 19200, HintFor::cli},
                 "Команда не разрешена",
                 "Принтер не принял строку 11 из 96; записаны строки 1–10: логотип в принтере неполный, "
                 "запустите fplogo-cli program ещё раз"},
        HintCase{"OptionNotAllowed",
                 {CommandNotAllowed, false, -1, 0, 1, Usb, 19200, HintFor::window},
                 "Команда не разрешена",
                 ""},
        // The printer's own trouble. Out of paper it cannot print either: the
        // hint names the cause under the headline of its effect.
        HintCase{"PaperOut",
                 {PaperOut, false, -1, 0, 1, Usb, 19200, HintFor::window},
                 "Нет бумаги",
                 "В принтере нет бумаги: вставьте бумагу и повторите."},
        HintCase{"PrintError",
                 {PrintError, false, -1, 0, 1, Usb, 19200, HintFor::cli},
                 "Ошибка печати",
                 "Принтер сообщил об ошибке печати: проверьте бумагу и крышку принтера."},
        HintCase{"PaperOutStoppedPrinting",
                 {PaperOut | PrintError, false, -1, 0, 1, Usb, 19200, HintFor::window},
                 "Ошибка печати",
                 "В принтере нет бумаги: вставьте бумагу и повторите."},
        HintCase{"NothingToAdd", {0, false, -1, 0, 1, Usb, 19200, HintFor::window}, "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
