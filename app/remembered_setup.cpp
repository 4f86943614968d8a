/*
 * Keeps the last port, rate and folder as text settings and checks each one when it is read back:
 * the port against its range, the rate against SupportedBaudRates, the folder against the disk.
 * What fails its check is replaced by a default, not reported.
 */
#include "remembered_setup.h"

#include "kept_settings.h"
#include "printer_link.h"

#include <settings.h>

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <iterator>
#include <optional>
#include <string>

namespace {

constexpr int32_t DefaultPort = 1;

}  // namespace

int32_t RememberedPort() {
    const std::optional<std::string> kept = KeptSetting(settings::PortKey);
    if (!kept) return DefaultPort;
    const std::optional<int> port = settings::ComPortOfKey(*kept);
    if (!port || *port < settings::FirstComPort || *port > settings::LastComPort) return DefaultPort;
    return *port;
}

int32_t RememberedBaud() {
    const std::optional<std::string> kept = KeptSetting(settings::BaudKey);
    if (!kept) return DefaultBaudRate;
    // Compared as text, so nothing has to be parsed: "19200" matches the rate 19200, while
    // "019200" matches none and gives the default.
    const auto offered = std::find_if(std::begin(SupportedBaudRates), std::end(SupportedBaudRates),
                                      [&](int32_t rate) { return std::to_string(rate) == *kept; });
    return offered == std::end(SupportedBaudRates) ? DefaultBaudRate : *offered;
}

// The port is written with its prefix, 3 as "COM3", for ComPortOfKey() to read.
void RememberConnection(int32_t port, int32_t baud) {
    KeepSetting(settings::PortKey, "COM" + std::to_string(port));
    KeepSetting(settings::BaudKey, std::to_string(baud));
}

QString RememberedFolder() {
    const std::optional<std::string> kept = KeptSetting(settings::FolderKey);
    if (!kept) return QString();
    const QString folder = QString::fromStdString(*kept);
    return QFileInfo(folder).isDir() ? folder : QString();
}

void RememberFolder(const QString& folder) { KeepSetting(settings::FolderKey, folder.toStdString()); }
