#include "port_hints.h"

QString PortMappingHint(const comm::ComPort& port) {
    const QString device = QString::fromLocal8Bit(port.device);
    if (device.isEmpty()) return QStringLiteral("COM%1 не сопоставлен ни одному устройству").arg(port.port);
    QString source;
    switch (port.source) {
    case comm::MappingSource::Environment:
        source = QStringLiteral("задано переменной окружения FPLOGO_COM%1").arg(port.port);
        break;
    case comm::MappingSource::SettingsFile:
        source = QStringLiteral("задано в файле настроек %1, строка %2")
                     .arg(QString::fromLocal8Bit(port.settingsFile))
                     .arg(port.settingsLine);
        break;
    case comm::MappingSource::Default:
        source = QStringLiteral("по умолчанию");
        break;
    }
    const QString presence = port.exists ? QStringLiteral("Устройство есть.") : QStringLiteral("Такого устройства нет.");
    return QStringLiteral("COM%1 → %2\n%3\n%4").arg(port.port).arg(device, source, presence);
}

void ShowPortMappings(TComboBox* box) {
    for (const comm::ComPort& port : comm::DescribeComPorts()) {
        const int item = port.port - 1;
        if (item < box->count()) box->setItemData(item, PortMappingHint(port), Qt::ToolTipRole);
    }
}
