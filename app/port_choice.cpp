/*
 * Offers serial devices in place of a port that failed or was never named, and writes the one
 * taken to the per-user settings. ReportPortFailure fixes the port and varies the device;
 * OfferDeviceAsComPort fixes the device and picks the port. Both build a list of offers for
 * ShowDeviceOffers, which shows the buttons and saves the choice through KeepDevice. Both search
 * under the roots that SetDeviceRoots keeps, so other roots must be set before either is called.
 */
#include "port_choice.h"

#include "device_offer.h"
#include "vcl_dialogs.h"

#include <file_errors.h>
#include <settings.h>

#include <QStringList>
#include <cerrno>
#include <cstring>

namespace {

const QString CannotConnect = QStringLiteral("Невозможно подключить порт");
const QString CannotSave = QStringLiteral("Не удалось сохранить настройки");

// The one copy of the roots, made on first use and shared by the setter, the getter and both
// searches.
comm::SystemRoots& KeptDeviceRoots() {
    static comm::SystemRoots roots;
    return roots;
}

// A port that MapPort cannot map counts as not set by the environment, so devices may still be
// offered for it.
bool MappedByEnvironment(int port) {
    comm::PortMapping mapping;
    return comm::MapPort(port, mapping) && mapping.source == comm::MappingSource::Environment;
}

// Writes COM<port>=<name> to the per-user settings; says why when it cannot.
bool KeepDevice(int port, const std::string& name) {
    const std::string file = settings::UserFilePath();
    // Checked before the write, so that WriteKey is not called without a path and the operator
    // hears the reason.
    if (file.empty()) {
        ShowMessage(CannotSave, QStringLiteral("Не задана папка настроек: нет ни XDG_CONFIG_HOME, ни HOME. "
                                               "COM%1 не изменён.")
                                    .arg(port));
        return false;
    }
    int error = 0;
    const std::string key = "COM" + std::to_string(port);
    if (!settings::WriteKey(file, key, name, error)) {
        const QString hint =
            error == ENOTDIR ? QStringLiteral("\nНа пути к файлу настроек вместо папки лежит файл.") : QString();
        ShowMessage(CannotSave, QStringLiteral("%1: %2.%3\nCOM%4 не изменён.")
                                    .arg(QString::fromUtf8(file), QString::fromStdString(files::ErrorText(error)), hint)
                                    .arg(port));
        return false;
    }
    return true;
}

}  // namespace

void SetDeviceRoots(const comm::SystemRoots& roots) { KeptDeviceRoots() = roots; }

const comm::SystemRoots& DeviceRoots() { return KeptDeviceRoots(); }

// Button number i stands for offers[i], so the choices must be built in the order of the offers
// and none left out.
int ShowDeviceOffers(const QString& text, const QString& detail, const std::vector<DeviceOffer>& offers) {
    QStringList choices;
    for (const DeviceOffer& offer : offers)
        choices << QStringLiteral("Использовать %1 как COM%2").arg(QString::fromUtf8(offer.shown)).arg(offer.port);
    const int chosen = ShowMessageWithChoices(text, detail, choices);
    // An answer outside the choices means no offer was taken; it is ruled out before it serves as
    // an index.
    if (chosen < 0 || chosen >= choices.size()) return 0;
    const DeviceOffer& taken = offers[static_cast<std::size_t>(chosen)];
    // A failed write also gives 0, and KeepDevice has by then told the operator why.
    return KeepDevice(taken.port, taken.keep) ? taken.port : 0;
}

bool ReportPortFailure(int port, const QString& reason) {
    // A port outside the COM range has no COM key to keep a device under, so no search is made and
    // the reason is shown alone.
    const bool comPort = port >= settings::FirstComPort && port <= settings::LastComPort;
    const std::vector<comm::SerialDevice> devices =
        comPort ? comm::FindSerialDevices(KeptDeviceRoots()) : std::vector<comm::SerialDevice>{};
    if (devices.empty()) {
        ShowMessage(CannotConnect, reason);
        return false;
    }

    QStringList found;
    for (const comm::SerialDevice& device : devices)
        found << QStringLiteral("• ") + messages::SerialDeviceDescription(device);
    QString detail =
        reason + QStringLiteral("\n\nНайдены последовательные устройства:\n") + found.join(QLatin1Char('\n'));
    std::vector<DeviceOffer> offers;
    // Here the offers stay empty: the devices are still listed for the operator, but without
    // buttons.
    if (MappedByEnvironment(port)) {
        // One arg call fills both marks: port 3 gives COM3 and FPLOGO_COM3.
        detail += QStringLiteral("\n\nCOM%1 задан переменной окружения FPLOGO_COM%1; окно его не меняет.").arg(port);
    } else {
        detail += QStringLiteral("\n\nВыбранное устройство будет записано как COM%1 в файл настроек %2.")
                      .arg(port)
                      .arg(messages::SettingsFileShown());
        for (const comm::SerialDevice& device : devices) offers.push_back({device.path, device.NameToKeep(), port});
    }
    // Each offer carries this same port, so getting it back means a device was taken and written.
    return ShowDeviceOffers(CannotConnect, detail, offers) == port;
}

int OfferDeviceAsComPort(const QString& text, const QString& detail, const std::string& device, const QString& tail) {
    const comm::PortSurvey survey = comm::SurveyPorts(KeptDeviceRoots());
    const std::string keep = messages::DeviceNameToKeep(device, survey);
    const QString shown = QString::fromUtf8(device);
    std::vector<DeviceOffer> offers;
    QString offer;
    // With a free port there is a single button, and no other port's mapping is up for choice.
    if (const int free = messages::FreeComPort(survey); free > 0) {
        offers.push_back({device, keep, free});
        offer = QStringLiteral("Выбранное устройство будет записано как COM%1 в файл настроек %2, и окно подключится.")
                    .arg(free)
                    .arg(messages::SettingsFileShown());
    } else {
        // The device is the same in each of these offers and only the port differs; ports that
        // MayRemap refuses get no button.
        for (const comm::ComPort& port : survey.comPorts)
            if (messages::MayRemap(port)) offers.push_back({device, keep, port.port});
        // With no port left to remap, the message is still shown, telling the operator which
        // variables to set, and the result is 0.
        offer = offers.empty()
                    ? QStringLiteral("Порты COM1–COM8 заданы переменными окружения FPLOGO_COMn; окно их не меняет. "
                                     "Задайте %1 одной из них.")
                          .arg(shown)
                    : QStringLiteral("У каждого порта COM есть своё устройство: выберите, какой из них отдать %1. "
                                     "Он будет записан в файл настроек %2, и окно подключится.")
                          .arg(shown, messages::SettingsFileShown());
    }
    // An empty detail adds no blank first line, and the tail stands apart after an empty line.
    QString whole = detail.isEmpty() ? offer : detail + QStringLiteral("\n") + offer;
    if (!tail.isEmpty()) whole += QStringLiteral("\n\n") + tail;
    return ShowDeviceOffers(text, whole, offers);
}
