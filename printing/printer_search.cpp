/*
 * Builds a list of candidate devices, probes them rate by rate and words the results for people
 * and scripts. SearchPlaces or NamedPlace supplies the list, SearchPrinter records one SearchTry
 * per probe, and the text functions work from that record alone. Two conventions tie them
 * together: port 0 means that no COM name is shown, and baud 0 in a try means that no rate is
 * shown. Devices are compared by RealPath but probed and displayed under the name they came with.
 */
#include "printer_search.h"

#include "printer_link.h"

#include <network_names.h>
#include <port_failure.h>

#include <QStringList>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <iterator>

namespace printing {

namespace {

bool IsComName(const std::string& name) {
    // At least one digit must follow the capitals: "COM3" and "COM12" pass, "COM" and "com3" do
    // not.
    if (name.size() < 4 || name.compare(0, 3, "COM") != 0) return false;
    return std::all_of(name.begin() + 3, name.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The same device under two names (a by-id link and its tty; Windows's
// "COM3" and "\\.\COM3") is one place.
std::string RealPath(const std::string& path) {
    constexpr std::string_view deviceNamespace = "\\\\.\\";
    const std::string name = path.starts_with(deviceNamespace) ? path.substr(deviceNamespace.size()) : path;
    if (IsComName(name)) return name;  // a Windows device, no file to resolve
    std::error_code error;
    const std::filesystem::path real = std::filesystem::canonical(path, error);
    // The error_code overload reports failure without throwing. A path that cannot be resolved
    // stands for itself, so it still equals another copy of the same text.
    return error ? path : real.string();
}

TryResult ResultOf(int32_t probe) {
    switch (probe) {
    case ProbeAnswered: return TryResult::Answered;
    case ProbeHeld: return TryResult::Held;
    case ProbeNotOpened: return TryResult::NotOpened;
    // Any probe code not named above counts as silence, which lets the search go on to the next
    // rate.
    default: return TryResult::Silent;
    }
}

QString ResultText(const SearchTry& attempt) {
    switch (attempt.result) {
    case TryResult::Answered: return QStringLiteral("принтер отвечает");
    case TryResult::Silent: return QStringLiteral("нет ответа");
    case TryResult::Held: return QStringLiteral("занят другой программой, пропущен");
    case TryResult::NotOpened:
        // The two error numbers are filled in only for this result; in the others they stay 0.
        return QStringLiteral("не открывается (%1)").arg(messages::PortOpenReason(attempt.error, attempt.native));
    case TryResult::Cancelled: return QStringLiteral("прервано");
    }
    return {};
}

}  // namespace

std::vector<SearchPlace> SearchPlaces(const comm::PortSurvey& survey) {
    std::vector<SearchPlace> places;
    std::vector<std::string> taken;
    for (const comm::ComPort& port : survey.comPorts) {
        if (!port.exists || port.device.empty()) continue;
        places.push_back({port.port, port.device});
        // COM ports are not checked against each other, so two ports mapped to one device both
        // stay in the list. This record only keeps the survey's devices from repeating them.
        taken.push_back(RealPath(port.device));
    }
    for (const comm::SerialDevice& device : survey.devices) {
        const std::string real = RealPath(device.path);
        if (std::find(taken.begin(), taken.end(), real) != taken.end()) continue;
        places.push_back({0, device.path});
        // Recorded too, so a device surveyed under two names that resolve to one path is listed
        // once, under the first.
        taken.push_back(real);
    }
    return places;
}

bool SearchOutcome::Found() const {
    return std::any_of(tried.begin(), tried.end(),
                       [](const SearchTry& attempt) { return attempt.result == TryResult::Answered; });
}

std::vector<SearchTry> SearchOutcome::Answers() const {
    std::vector<SearchTry> answers;
    std::copy_if(tried.begin(), tried.end(), std::back_inserter(answers),
                 [](const SearchTry& attempt) { return attempt.result == TryResult::Answered; });
    return answers;
}

SearchPlace NamedPlace(const std::string& device) {
    comm::NetworkName network;
    // The scheme is looked at only after the name has been read as a network one; for other names
    // the && stops before it.
    const bool socket = comm::ReadDeviceName(device.c_str(), &network) == comm::DeviceNameKind::Network &&
                        network.scheme == comm::NetworkScheme::Socket;
    return {0, device, socket};
}

SearchOutcome SearchPrinter(const std::vector<SearchPlace>& places, const StopAsked& stop, const TryStarting& onTry,
                            SearchFor what) {
    std::vector<SearchPlace> searched;
    std::vector<std::string> named;
    for (const SearchPlace& place : places) {
        const std::string real = RealPath(place.device);
        // Duplicates are dropped only when looking for all printers, where a second name would
        // report the same printer twice. A search for the first one keeps every place given.
        if (what == SearchFor::All && std::find(named.begin(), named.end(), real) != named.end()) continue;
        searched.push_back(place);
        named.push_back(real);
    }
    SearchOutcome outcome;
    // A ceiling, not a forecast: each place counts for the full set of rates, even one that gets a
    // single try. Three places at four rates make 12.
    const int most = static_cast<int>(searched.size() * std::size(SearchRates));
    int done = 0;
    for (const SearchPlace& place : searched) {
        const int placeStart = done;
        // A raw stream's line is set on the server: one question, at no rate of ours.
        const std::size_t rateCount = place.serverRate ? 1 : std::size(SearchRates);
        for (std::size_t rateIndex = 0; rateIndex < rateCount; ++rateIndex) {
            const int32_t baud = SearchRates[rateIndex];
            // Called without a check for an empty function, unlike onTry, so the caller must
            // always supply stop.
            if (stop()) {
                outcome.cancelled = true;
                return outcome;
            }
            if (onTry) onTry(place, baud, done, most);
            const int32_t probe = ProbeDevice(place.device.c_str(), baud);
            ++done;
            const bool notOpened = probe == ProbeNotOpened;
            // The error numbers are fetched right after the probe they belong to, before another
            // probe is made, and only when the device did not open.
            SearchTry attempt{place, baud, ResultOf(probe), notOpened ? PortOpenError() : 0,
                              notOpened ? PortOpenNativeError() : 0};
            // A probe cut short looks like silence, so stop is asked again to tell them apart. An
            // answer, a held device or a failed open keeps its own result even if a stop has been
            // requested; the check before the next try then ends the search.
            if (attempt.result == TryResult::Silent && stop()) attempt.result = TryResult::Cancelled;
            // A device that does not open, or that another program holds,
            // will not at the next rate either: one line says so.
            const bool skipPlace = attempt.result == TryResult::Held || attempt.result == TryResult::NotOpened;
            // Clears the rate that was passed to the probe but says nothing about the device, so
            // the texts do not name it. A server-rate place therefore carries baud 0 even when the
            // printer answered.
            if (skipPlace || place.serverRate) attempt.baud = 0;
            outcome.tried.push_back(attempt);
            if (attempt.result == TryResult::Answered && what == SearchFor::First) return outcome;
            if (attempt.result == TryResult::Cancelled) {
                outcome.cancelled = true;
                return outcome;
            }
            // A printer answers at one rate; nothing is left to ask there.
            if (skipPlace || attempt.result == TryResult::Answered || rateIndex + 1 == rateCount) {
                // Credits the rates left untried so that progress still adds up. If the second
                // place starts at 4 and answers at its second rate, done is 6 here and becomes 8,
                // where the third place begins.
                done = placeStart + static_cast<int>(std::size(SearchRates));
                break;
            }
        }
    }
    return outcome;
}

QString PlaceName(const SearchPlace& place) {
    const QString device = QString::fromUtf8(place.device);
    return place.port > 0 ? QStringLiteral("COM%1 (%2)").arg(place.port).arg(device) : device;
}

QString SearchSummary(const SearchOutcome& outcome) {
    QStringList lines;
    for (const SearchTry& answer : outcome.Answers()) {
        if (answer.place.serverRate)
            lines << QStringLiteral("Принтер отвечает на %1 при скорости, заданной на сервере")
                         .arg(PlaceName(answer.place));
        else
            lines << QStringLiteral("Принтер отвечает на %1 при %2 бод").arg(PlaceName(answer.place)).arg(answer.baud);
    }
    // Goes below any printers already found. Since it makes the list non-empty, an interrupted
    // search never reaches the "not found" texts.
    if (outcome.cancelled) lines << QStringLiteral("Поиск принтера прерван");
    if (!lines.isEmpty()) return lines.join(QLatin1Char('\n'));
    // Without a cancellation every place gets at least one try, so an empty record here means
    // there was no place to search.
    if (outcome.tried.empty())
        return QStringLiteral("Принтер не найден: нет ни одного последовательного порта с устройством");
    return QStringLiteral("Принтер не найден: не ответил ни один порт ни на одной скорости");
}

QString TriedList(const SearchOutcome& outcome) {
    QStringList lines;
    for (const SearchTry& attempt : outcome.tried) {
        // Baud 0 leaves the rate out: a held COM1 reads "COM1 (/dev/ttyS0): …" with no figure
        // before the colon.
        const QString where = attempt.baud > 0
                                  ? QStringLiteral("%1, %2 бод").arg(PlaceName(attempt.place)).arg(attempt.baud)
                                  : PlaceName(attempt.place);
        lines << QStringLiteral("%1: %2").arg(where, ResultText(attempt));
    }
    return lines.join(QLatin1Char('\n'));
}

const char* TryResultName(TryResult result) {
    switch (result) {
    case TryResult::Answered: return "answered";
    case TryResult::Silent: return "no_reply";
    case TryResult::Held: return "busy";
    case TryResult::NotOpened: return "not_opened";
    case TryResult::Cancelled: return "cancelled";
    }
    // Reached only by a value outside the enum; the switch has no default, and the caller still
    // gets a valid string.
    return "no_reply";
}

}  // namespace printing
