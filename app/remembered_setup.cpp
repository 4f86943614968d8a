#include "remembered_setup.h"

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
constexpr int32_t DefaultBaud = 19200;

std::optional<std::string> Kept(std::string_view key) {
    const std::string file = settings::UserFilePath();
    if (file.empty()) return std::nullopt;
    static settings::FileText text;  // large; read on the window thread only
    int error = 0;
    if (settings::ReadFile(file.c_str(), text, error) != settings::ReadOutcome::Read) return std::nullopt;
    const std::optional<settings::Setting> kept = settings::FindKey(text.View(), key);
    if (!kept) return std::nullopt;
    return std::string(kept->value);
}

// Written only for a change, so that a start with nothing new leaves the
// file alone; a file that cannot be written is not worth a word here: the
// next start then simply begins with the defaults.
void Keep(std::string_view key, const std::string& value) {
    if (Kept(key) == value) return;
    const std::string file = settings::UserFilePath();
    if (file.empty()) return;
    int error = 0;
    settings::WriteKey(file, key, value, error);
}

}  // namespace

int32_t RememberedPort() {
    const std::optional<std::string> kept = Kept(settings::PortKey);
    if (!kept) return DefaultPort;
    const std::optional<int> port = settings::ComPortOfKey(*kept);
    if (!port || *port < settings::FirstComPort || *port > settings::LastComPort) return DefaultPort;
    return *port;
}

int32_t RememberedBaud() {
    const std::optional<std::string> kept = Kept(settings::BaudKey);
    if (!kept) return DefaultBaud;
    const auto offered = std::find_if(std::begin(SupportedBaudRates), std::end(SupportedBaudRates),
                                      [&](int32_t rate) { return std::to_string(rate) == *kept; });
    return offered == std::end(SupportedBaudRates) ? DefaultBaud : *offered;
}

void RememberConnection(int32_t port, int32_t baud) {
    Keep(settings::PortKey, "COM" + std::to_string(port));
    Keep(settings::BaudKey, std::to_string(baud));
}

QString RememberedFolder() {
    const std::optional<std::string> kept = Kept(settings::FolderKey);
    if (!kept) return QString();
    const QString folder = QString::fromStdString(*kept);
    return QFileInfo(folder).isDir() ? folder : QString();
}

void RememberFolder(const QString& folder) { Keep(settings::FolderKey, folder.toStdString()); }
