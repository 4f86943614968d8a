/*
 * Turns a failed command's status word, port and row numbers into advice for the operator.
 * FailureHint joins up to two lines: how many rows of a logo run went in, then what to check,
 * taken from the first cause that fits. The `where` field picks between the window's buttons and
 * the fplogo-cli commands. Nothing is kept between calls.
 */
#include "failure_hints.h"

#include <network_names.h>

#include <QStringList>

namespace messages {

namespace {

// Flags of the status word told here; their own messages come from
// status_messages.cpp.
constexpr uint32_t CommandNotAllowed = 0x00000020;
constexpr uint32_t PaperOut = 0x00000200;
constexpr uint32_t PrintError = 0x00000008;
constexpr uint32_t ChecksumMismatch = 0x01000000;
constexpr uint32_t NegativeAck = 0x02000000;
constexpr uint32_t NoReply = 0x04000000;

// A port of 0 or below means the device was named by its path, which is shown alone. Port 3 on
// /dev/ttyUSB0 gives "COM3 (/dev/ttyUSB0)", and with an empty device just "COM3".
QString PortName(const Failure& failure) {
    if (failure.port <= 0) return failure.device;
    return failure.device.isEmpty() ? QStringLiteral("COM%1").arg(failure.port)
                                    : QStringLiteral("COM%1 (%2)").arg(failure.port).arg(failure.device);
}

// Row numbers for people count from 1.
QString RowsStored(const Failure& failure) {
    // failedRow counts from 0, so it is also the number of rows that went in before the failure: 5
    // means row 6 was refused and rows 1–5 are stored. Rows 1 and 2 have their own wording, since
    // "1–0" and "1–1" are no ranges.
    const int row = failure.failedRow + 1;
    const QString refused = QStringLiteral("Принтер не принял строку %1 из %2; ").arg(row).arg(failure.totalRows);
    if (row == 1) return refused + QStringLiteral("ни одна строка не записана");
    const QString stored =
        row == 2 ? QStringLiteral("записана строка 1") : QStringLiteral("записаны строки 1–%1").arg(row - 1);
    return refused + stored + QStringLiteral(": логотип в принтере неполный, ") + RunProgramAgain(failure.where);
}

// The order of the tests is the priority, and only one cause is told. A status with both NoReply
// and PaperOut gives the advice on cable, port and speed, not the one on paper. A lost port comes
// before all status flags.
QString WhatToCheck(const Failure& failure) {
    const bool window = failure.where == HintFor::window;
    if (failure.portLost &&
        comm::ReadDeviceName(failure.device.toUtf8().constData(), nullptr) == comm::DeviceNameKind::Network)
        return QStringLiteral("Соединение с %1 разорвано: проверьте сеть и сервер и %2.")
            .arg(PortName(failure),
                 window ? QStringLiteral("нажмите «Подключить»") : QStringLiteral("повторите команду"));
    if (failure.portLost)
        return QStringLiteral("Устройство %1 отключено: подключите его снова и %2.")
            .arg(PortName(failure),
                 window ? QStringLiteral("нажмите «Подключить»") : QStringLiteral("повторите команду"));
    if (failure.status & NoReply)
        return QStringLiteral("Принтер не отвечает: проверьте, что он включён, кабель, порт %1 и скорость %2 бод; "
                              "порт и скорость принтера найдёт %3.")
            .arg(PortName(failure))
            .arg(failure.baud)
            .arg(window ? QStringLiteral("«Найти принтер»") : QStringLiteral("fplogo-cli find"));
    if (failure.status & (NegativeAck | ChecksumMismatch))
        return QStringLiteral("Ответ принтера искажён: проверьте кабель и скорость (%1 бод).").arg(failure.baud);
    // Only a refusal of the very first row is put down to the password. With failedRow at -1 or
    // above 0 this flag is passed over and the tests below still run.
    if ((failure.status & CommandNotAllowed) && failure.failedRow == 0)
        return QStringLiteral("Принтер не принял пароль программирования: проверьте пароль.");
    if (failure.status & PaperOut) return QStringLiteral("В принтере нет бумаги: вставьте бумагу и повторите.");
    if (failure.status & PrintError)
        return QStringLiteral("Принтер сообщил об ошибке печати: проверьте бумагу и крышку принтера.");
    // An empty text tells FailureHint to add no second line.
    return {};
}

}  // namespace

QString RunProgramAgain(HintFor where) {
    return where == HintFor::window ? QStringLiteral("запустите «Программировать» ещё раз")
                                    : QStringLiteral("запустите fplogo-cli program ещё раз");
}

QString DeviceLostMessage(const QString& device) {
    // The UTF-8 bytes are a temporary that lives until the end of this condition, long enough for
    // the call but not to be kept.
    if (comm::ReadDeviceName(device.toUtf8().constData(), nullptr) == comm::DeviceNameKind::Network)
        return QStringLiteral("Связь с принтером потеряна: соединение разорвано");
    return QStringLiteral("Связь с принтером потеряна: устройство отключено");
}

QString FailureHint(const Failure& failure) {
    QStringList lines;
    // A single command has failedRow at -1 and gets no line on rows. With both lines absent the
    // join gives an empty string.
    if (failure.failedRow >= 0) lines << RowsStored(failure);
    if (const QString check = WhatToCheck(failure); !check.isEmpty()) lines << check;
    return lines.join(QLatin1Char('\n'));
}

}  // namespace messages
