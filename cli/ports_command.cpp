// `ports`: what COM1..COM8 stand for and the serial devices present, as the
// window tells them in its port tooltips and its offer of found devices; as
// text, or with --json as one object.
#include "commands.h"

#include "arguments.h"
#include "port_descriptions.h"
#include "say.h"
#include "port_survey.h"

#include <network_names.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <cstdio>

namespace {

// An empty text means the value is not known or not there, and becomes JSON null, so a script need
// not tell "" from a missing value.
QJsonValue TextOrNull(const std::string& text) {
    return text.empty() ? QJsonValue() : QJsonValue(ArgumentText(QByteArray::fromStdString(text)));
}

// The switch has no default label, so a compiler can warn when a new source is added; the last
// return covers values outside the enumeration.
const char* SourceName(comm::MappingSource source) {
    switch (source) {
    case comm::MappingSource::Environment: return "environment";
    case comm::MappingSource::SettingsFile: return "settings_file";
    case comm::MappingSource::Default: return "default";
    }
    return "default";
}

// The settings file and line are filled in only when the mapping came from that file. For the
// other sources both keys stay present with null, so the object keeps the same shape.
QJsonObject PortJson(const comm::ComPort& port) {
    const bool fromFile = port.source == comm::MappingSource::SettingsFile;
    QJsonObject object;
    object["port"] = QStringLiteral("COM%1").arg(port.port);
    object["device"] = TextOrNull(port.device);
    object["source"] = SourceName(port.source);
    object["settings_file"] = fromFile ? TextOrNull(port.settingsFile) : QJsonValue();
    object["settings_line"] = fromFile ? QJsonValue(port.settingsLine) : QJsonValue();
    object["exists"] = port.exists;
    comm::NetworkName network;
    // `network` is looked at only when the kind is Network; a malformed name is reported as such
    // without reading its scheme.
    const comm::DeviceNameKind kind = comm::ReadDeviceName(port.device.c_str(), &network);
    // Only a network name gets the key: a local device's object stays as it was.
    if (kind == comm::DeviceNameKind::Network)
        object["network"] = network.scheme == comm::NetworkScheme::Rfc2217 ? "rfc2217" : "socket";
    else if (kind == comm::DeviceNameKind::Malformed)
        object["network"] = "malformed";
    return object;
}

// When access could not be determined, `may_open` and `holders` are null. An empty `holders` array
// therefore says something different: access is known and no holder was found.
QJsonObject DeviceJson(const comm::SerialDevice& device) {
    QJsonArray holders;
    for (const comm::DeviceHolder& holder : device.holders)
        holders.append(QJsonObject{{"pid", holder.pid}, {"program", TextOrNull(holder.program)}});
    QJsonObject object;
    object["path"] = TextOrNull(device.path);
    object["stable_name"] = TextOrNull(device.stableName);
    object["maker"] = TextOrNull(device.maker);
    object["product"] = TextOrNull(device.product);
    object["may_open"] = device.accessKnown ? QJsonValue(device.mayOpen) : QJsonValue();
    object["missing_group"] = TextOrNull(device.missingGroup);
    object["holders"] = device.accessKnown ? QJsonValue(holders) : QJsonValue();
    return object;
}

// Compact form plus one newline puts the whole survey on a single line, which suits scripts that
// read line by line.
QByteArray SurveyJson(const comm::PortSurvey& survey) {
    QJsonArray ports;
    for (const comm::ComPort& port : survey.comPorts) ports.append(PortJson(port));
    QJsonArray devices;
    for (const comm::SerialDevice& device : survey.devices) devices.append(DeviceJson(device));
    return QJsonDocument(QJsonObject{{"com_ports", ports}, {"devices", devices}}).toJson(QJsonDocument::Compact) + '\n';
}

// Lines after the first indented, as the device descriptions are.
QString Indented(const QString& text) {
    QStringList lines = text.split(QLatin1Char('\n'));
    // Starts at 1 because the first line keeps its place: "a\nb" becomes "a", then "b" after four
    // spaces.
    for (qsizetype i = 1; i < lines.size(); ++i) lines[i].prepend(QStringLiteral("    "));
    return lines.join(QLatin1Char('\n'));
}

// Blocks are joined with one newline each, so the newline that opens the devices heading, or the
// "none found" text, leaves an empty line after the port list.
QByteArray SurveyText(const comm::PortSurvey& survey) {
    QStringList blocks;
    for (const comm::ComPort& port : survey.comPorts) blocks << Indented(messages::PortMappingHint(port));
    if (survey.devices.empty()) {
        blocks << QStringLiteral("\nПоследовательные устройства не найдены.");
    } else {
        blocks << QStringLiteral("\nНайдены последовательные устройства:");
        for (const comm::SerialDevice& device : survey.devices) blocks << messages::SerialDeviceDescription(device);
    }
    return (blocks.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
}

}  // namespace

// Both forms are made from one survey. Finding no devices is still a success, and ExitDone is
// returned whatever the survey holds.
ExitCode RunPorts(const CommandLine& line) {
    const comm::PortSurvey survey = comm::SurveyPorts();
    const QByteArray out = line.json ? SurveyJson(survey) : SurveyText(survey);
    WriteOut(out);
    return ExitDone;
}
