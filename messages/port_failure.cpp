/*
 * Explains a failed open as one line with the reason and, for known errors, a second line with a
 * hint. PortFailureReason and DeviceFailureReason both lead to SystemFailureReason, which sorts
 * the device name first: network names get advice about address and server, malformed ones the
 * expected forms, local ones advice by error number. PortFailureReason first rules out an
 * unreadable settings file and a port with no device. The wording that differs between systems
 * comes from SystemErrorText, PortRightsHint and PortMappingHint.
 */
#include "port_failure.h"

#include "port_descriptions.h"
#include "system_failure.h"

#include <network_names.h>
#include <os_error_text.h>
#include <port_names.h>
#include <system_errors.h>

#include <cerrno>

namespace messages {

namespace {

// The reason told with its hint. WHERE names what was tried; PORT is its COM
// number, or 0 for a device named by its path (a missing one then cannot be
// pointed at the COM mapping). ERROR is in the errno space, NATIVE the
// system's own number for it.
// Why a printer on the network did not open, and where to look: the
// address, the server's port, the server's (the converter's) settings.
QString NetworkFailureReason(const QString& where, const comm::NetworkName& name, int error) {
    char hostPort[300];
    comm::FormatHostPort(name, hostPort, sizeof hostPort);
    const QString address = QString::fromUtf8(hostPort);
    const QString host = QString::fromUtf8(name.host);
    // The general words for the error are the default; the timeout and the speed mismatch below
    // replace them with a reason that has its own figures. An error with no case keeps these words
    // and gets no hint.
    QString reason = QString::fromStdString(errors::OsErrorWords(error));
    QString hint;
    switch (error) {
    case errors::ConnectTimedOut:
        reason = QStringLiteral("нет ответа от %1 за 3 с").arg(address);
        hint = QStringLiteral("Проверьте адрес %1, что преобразователь (сервер) включён и что сеть до него "
                              "доступна (VPN, кабель, сетевой экран).")
                   .arg(host);
        break;
    case ECONNREFUSED:
        hint = QStringLiteral("На %1 порт %2 не принимает соединений: проверьте порт сервера в настройках "
                              "преобразователя или ser2net и что сервер запущен.")
                   .arg(host)
                   .arg(name.port);
        break;
    case errors::AddressNotFound:
        hint = QStringLiteral("Имя %1 не найдено: проверьте его или укажите IP-адрес сервера.").arg(host);
        break;
    case ENETUNREACH:
    case EHOSTUNREACH:
        hint = QStringLiteral("До %1 нет пути: проверьте подключение к сети (VPN, кабель) и адрес.").arg(host);
        break;
    case errors::ServerBusy:
        hint = QStringLiteral("Сервер %1 обслуживает другого клиента: закройте другое подключение к нему и "
                              "подключитесь снова.")
                   .arg(address);
        break;
    case errors::NoComPortControl:
    case errors::NegotiationUnanswered:
        hint = QStringLiteral("Включите RFC 2217 в настройках преобразователя (в ser2net: telnet(rfc2217)) или "
                              "подключитесь как socket://%1, задав скорость на сервере.")
                   .arg(address);
        break;
    // The error number alone does not carry the speeds, so they are fetched here. If 115200 was
    // asked and 9600 answered, the text says 9600 instead of 115200. The braces give `answer` its
    // own scope, without which the later case labels would jump past its initialization.
    case errors::RateNotSet: {
        const comm::ServerRateAnswer answer = comm::LastServerRateAnswer();
        reason = QStringLiteral("сервер RFC 2217 установил скорость %1 бод вместо %2 бод")
                     .arg(answer.answered)
                     .arg(answer.asked);
        hint = QStringLiteral("Выберите скорость, которую поддерживает преобразователь, или задайте её в его "
                              "настройках.");
        break;
    }
    case errors::LineNotSet:
        hint = QStringLiteral("Задайте в настройках преобразователя 8 бит данных, без чётности, 1 стоповый бит.");
        break;
    default: break;
    }
    // Both texts go in by one call, so a percent sign in the device name is not replaced by the
    // reason.
    const QString text = QStringLiteral("%1: %2.").arg(where, reason);
    return hint.isEmpty() ? text : text + QLatin1Char('\n') + hint;
}

// The kind of name is settled before the error is looked at, since the same error number calls for
// other advice on a network. `network` is used only in the Network case, and a malformed name
// returns without its error being told.
QString SystemFailureReason(const QString& where, const QString& device, int port, int error, int native) {
    comm::NetworkName network;
    switch (comm::ReadDeviceName(device.toUtf8().constData(), &network)) {
    case comm::DeviceNameKind::Network: return NetworkFailureReason(where, network, error);
    case comm::DeviceNameKind::Malformed:
        return QStringLiteral("%1: неверное сетевое имя.\nОжидается %2.")
            .arg(where, QString::fromUtf8(comm::NetworkNameForms));
    case comm::DeviceNameKind::Local: break;
    }
    // Returns before the general switch, as this text brings its own reason and its own advice.
    if (error == comm::OwnTerminalError)
        return QStringLiteral("%1: %2, а не порт принтера: кадры с паролем попали бы на экран.\n"
                              "Укажите устройство принтера.")
            .arg(where, QString::fromStdString(errors::OsErrorText(error)));
    const QString reason = QStringLiteral("%1: %2.").arg(where, SystemErrorText(error, native));
    QString hint;
    switch (error) {
    // PortRightsHint may be empty, as on Windows; the reason then stands alone with no blank line
    // after it.
    case EACCES:
    case EPERM: hint = PortRightsHint(); break;
    case EBUSY:
    case EWOULDBLOCK: hint = QStringLiteral("Порт занят другой программой: закройте её и подключитесь снова."); break;
    case ENOENT:
    case ENODEV:
    case ENXIO:
        // With port 0 the device was named by its path, so advice to set FPLOGO_COM<n> would point
        // at a mapping that was not used.
        hint = port == 0 ? QStringLiteral("Устройство не найдено: проверьте кабель и путь к устройству.")
                         : PortMappingHint(port);
        break;
    case ENOTTY:
    case EISDIR: hint = QStringLiteral("Это не последовательный порт."); break;
    default: break;
    }
    return hint.isEmpty() ? reason : reason + QLatin1Char('\n') + hint;
}

}  // namespace

QString PortFailureReason(int port, const QString& device, int error, int native) {
    // A settings file that is there but cannot be read maps no port: that,
    // not the device, is what the operator must mend.
    comm::PortMapping mapping;
    // The mapping is looked up again only for an empty device. This test must stay above the next
    // one, which would otherwise answer an unreadable file with "Порт не выбран".
    if (device.isEmpty() && !comm::MapPort(port, mapping) && mapping.settingsError != 0)
        return UnreadableSettingsText(port, mapping.settingsFile, mapping.settingsError);
    if (port < 1 || device.isEmpty()) return QStringLiteral("Порт не выбран: выберите COM1–COM8 из списка.");
    return SystemFailureReason(QStringLiteral("COM%1 (%2)").arg(port).arg(device), device, port, error, native);
}

// The path serves both as the label and as the device, and port 0 keeps the COM mapping out of the
// hint.
QString DeviceFailureReason(const QString& device, int error, int native) {
    return SystemFailureReason(device, device, 0, error, native);
}

QString PortOpenReason(int error, int native) { return SystemErrorText(error, native); }

}  // namespace messages
