// printer_search.h — finding the printer: every COM port whose device is
// there and every serial device found besides, at each rate, asked for the
// printer's state until one answers. For the window's "Найти принтер" and
// `fplogo-cli find`; no password and no command that changes the printer is
// ever sent, and a device another program holds is left alone.
#pragma once

#include "port_survey.h"

#include <baud_rates.h>

#include <QString>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace printing {

// The rates tried, in this order: the printer's usual rate first. Every rate
// of the baud table (baud_rates.h), each once.
inline constexpr int32_t SearchRates[] = {comm::DefaultBaudRate, 9600, 115200, 57600};

namespace search_rates_check {
constexpr bool Offered(int32_t rate) {
    for (const int32_t offered : comm::BaudRates)
        if (offered == rate) return true;
    return false;
}
constexpr bool EachOfferedRateOnce() {
    if (std::size(SearchRates) != std::size(comm::BaudRates)) return false;
    for (std::size_t i = 0; i < std::size(SearchRates); ++i) {
        if (!Offered(SearchRates[i])) return false;
        for (std::size_t j = 0; j < i; ++j)
            if (SearchRates[j] == SearchRates[i]) return false;
    }
    return true;
}
}  // namespace search_rates_check
static_assert(search_rates_check::EachOfferedRateOnce(), "the search tries every rate the link offers, each once");

// A place the printer may be: COM<port> and its device, or a device that no
// COM port maps to (port 0).
struct SearchPlace {
    int port = 0;
    std::string device;
    // A stream whose rate the server sets (socket://): one try, at whatever
    // rate the server's line has.
    bool serverRate = false;
};

// The one place a device named by the operator stands for: a serial device
// or a printer on the network.
SearchPlace NamedPlace(const std::string& device);

// COM1 … COM8 whose device is there, in order, then each serial device
// found that none of them maps to.
std::vector<SearchPlace> SearchPlaces(const comm::PortSurvey& survey);

enum class TryResult { Answered, Silent, Held, NotOpened, Cancelled };

struct SearchTry {
    SearchPlace place;
    int32_t baud = 0;  // 0: the device did not open, so no rate was tried
    TryResult result = TryResult::Silent;
    int error = 0;   // why it did not open (the errno space of PortOpenError)
    int native = 0;  // the system's own number of it (PortOpenNativeError), for the text
};

struct SearchOutcome {
    std::vector<SearchTry> tried;  // in the order made; the answers among them
    bool cancelled = false;

    bool Found() const;
    // The tries that a printer answered, in the order found.
    std::vector<SearchTry> Answers() const;
};

// The first printer that answers (the window's "Найти принтер"), or every
// printer there is (a bench of several).
enum class SearchFor { First, All };

// Tries each place at each rate, all rates of a place before the next place.
// For the first printer it stops at the first answer; for all of them it goes
// on with the next place, so that each printer is found once, at its rate,
// and a place whose device an earlier place already names (two COM ports
// mapped to one device, or a link to it) is not tried again. `stop` is asked
// before each try; a try that it ends on its way (through AbandonWait) counts
// as cancelled. `onTry` hears of each try before it is made: the place, the
// rate, the tries done so far and the most there can be.
using StopAsked = std::function<bool()>;
using TryStarting = std::function<void(const SearchPlace& place, int32_t baud, int done, int most)>;
SearchOutcome SearchPrinter(const std::vector<SearchPlace>& places, const StopAsked& stop, const TryStarting& onTry,
                            SearchFor what = SearchFor::First);

// "COM3 (/dev/ttyUSB0)", or the device alone when no COM port maps to it.
QString PlaceName(const SearchPlace& place);

// "Принтер отвечает на COM3 (/dev/ttyUSB0) при 9600 бод" (a line for each
// printer found), "Принтер не найден: …" or "Поиск принтера прерван" (after
// the printers found before it was).
QString SearchSummary(const SearchOutcome& outcome);

// What was tried, one line a try: "COM1 (/dev/ttyS0), 19200 бод: нет ответа".
QString TriedList(const SearchOutcome& outcome);

// A try's result for a script: "answered", "no_reply", "busy", "not_opened",
// "cancelled".
const char* TryResultName(TryResult result);

}  // namespace printing
