/*
 * Puts the results of a port survey into words for the operator. PortMappingHint tells where a COM
 * name leads, with a settings file that failed to read taking precedence over the device.
 * SerialDeviceDescription starts from a found device and adds a line for each thing known about
 * it. Both only format the data handed to them and open no device.
 */
#include "port_descriptions.h"

#include <network_names.h>
#include <settings.h>

#include <QFile>
#include <QStringList>

namespace messages {

namespace {

QString holderText(const comm::DeviceHolder& holder) {
    if (holder.program.empty()) return QStringLiteral("процесс %1").arg(holder.pid);
    return QStringLiteral("%1 (pid %2)").arg(QString::fromUtf8(holder.program)).arg(holder.pid);
}

}  // namespace

QString UnreadableSettingsText(int port, const std::string& file, int error) {
    // %1 stands twice, and the first arg fills both: port 3 gives COM3 and FPLOGO_COM3. The file
    // and the reason then go in together, so a percent sign in the path is not taken for a place
    // marker.
    return QStringLiteral("COM%1 не сопоставлен устройству: файл настроек %2 не читается: %3.\n"
                          "Исправьте или удалите файл, или задайте устройство переменной FPLOGO_COM%1.")
        .arg(port)
        .arg(QString::fromStdString(settings::EscapeControls(file)),
             QString::fromStdString(settings::WhyUnreadable(file, error)));
}

QString PortMappingHint(const comm::ComPort& port) {
    const QString device = QString::fromUtf8(port.device);
    // This comes before the test for an empty device, or an unreadable file would be reported as a
    // port that is simply not mapped.
    if (port.settingsError != 0) return UnreadableSettingsText(port.port, port.settingsFile, port.settingsError);
    if (device.isEmpty()) return QStringLiteral("COM%1 не сопоставлен ни одному устройству").arg(port.port);
    QString source;
    switch (port.source) {
    case comm::MappingSource::Environment:
        source = QStringLiteral("задано переменной окружения FPLOGO_COM%1").arg(port.port);
        break;
    case comm::MappingSource::SettingsFile:
        source = QStringLiteral("задано в файле настроек %1, строка %2")
                     .arg(QString::fromUtf8(port.settingsFile))
                     .arg(port.settingsLine);
        break;
    case comm::MappingSource::Default: source = QStringLiteral("по умолчанию"); break;
    }
    // The survey's answer is only the starting text; the switch below replaces it for network
    // names and malformed ones and leaves it for local devices.
    QString presence = port.exists ? QStringLiteral("Устройство есть.") : QStringLiteral("Такого устройства нет.");
    // A printer on the network is not connected to for a list: a server
    // that serves one client would be taken from whoever uses it.
    switch (comm::ReadDeviceName(port.device.c_str(), nullptr)) {
    case comm::DeviceNameKind::Network: presence = QStringLiteral("Принтер в сети; соединение не проверялось."); break;
    case comm::DeviceNameKind::Malformed:
        presence = QStringLiteral("Неверное сетевое имя: ожидается %1.").arg(QString::fromUtf8(comm::NetworkNameForms));
        break;
    case comm::DeviceNameKind::Local: break;
    }
    // Device, source and presence are filled in by one call, so a "%3" inside a device name would
    // stay as it is.
    return QStringLiteral("COM%1 → %2\n%3\n%4").arg(port.port).arg(device, source, presence);
}

QString SerialDeviceDescription(const comm::SerialDevice& device) {
    QString text = QString::fromUtf8(device.path);
    QStringList label;
    // Either part may be empty; skipping it keeps a stray space or a lone dash out of the first
    // line.
    for (const std::string& part : {device.maker, device.product})
        if (!part.empty()) label << QString::fromUtf8(part);
    if (!label.isEmpty()) text += QStringLiteral(" — ") + label.join(QLatin1Char(' '));
    if (!device.stableName.empty())
        text += QStringLiteral("\n    постоянное имя: ") + QString::fromUtf8(device.stableName);
    // Without known access neither rights nor holders can be told, so the text ends here rather
    // than claim that rights are missing.
    if (!device.accessKnown) return text;
    // The group is named only when it is known, and it fills both places of %1: in the sentence
    // and in the usermod command. Otherwise the plain wording below is used.
    if (!device.mayOpen && !device.missingGroup.empty())
        text += QStringLiteral("\n    нет прав: нужно членство в группе %1 (sudo usermod -aG %1 $USER, "
                               "затем войти в систему заново)")
                    .arg(QString::fromUtf8(device.missingGroup));
    else if (!device.mayOpen)
        text += QStringLiteral("\n    нет прав на это устройство");
    if (device.Held()) {
        QStringList holders;
        for (const comm::DeviceHolder& holder : device.holders) holders << holderText(holder);
        text += QStringLiteral("\n    занят: ") + holders.join(QStringLiteral(", "));
    }
    return text;
}

}  // namespace messages
