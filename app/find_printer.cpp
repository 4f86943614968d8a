// "Найти принтер": every port at every rate asked for the printer's state,
// off the window thread with the progress dialog and its "Отмена"; the port
// and the rate that answered are chosen in the window's two boxes and
// connected at once.
#include "Unit1.h"

#include "link_work.h"
#include "port_choice.h"
#include "printer_search.h"
#include "progress_dialog.h"

#include <algorithm>
#include <atomic>

namespace {

// "Поиск принтера: COM1 (ДЕВАЙС), 115200 бод", the device the part that may give way.
StatusLine SearchStep(const printing::SearchPlace& place, int32_t baud) {
    const QString device = QString::fromUtf8(place.device);
    const QString rate = QStringLiteral(", %1 бод").arg(baud);
    if (place.port <= 0) return {QStringLiteral("Поиск принтера: "), device, rate};
    return {QStringLiteral("Поиск принтера: COM%1 (").arg(place.port), device, QStringLiteral(")") + rate};
}

// The search's answer on a device that no COM port stands for: its own
// message, with the offer to make it one.
QString FoundUnmappedText(const printing::SearchTry& answer) {
    return QStringLiteral("Принтер найден, но порт COM ему не сопоставлен: %1 при %2 бод")
        .arg(QString::fromUtf8(answer.place.device))
        .arg(answer.baud);
}

}  // namespace

void TForm1::Button7Click(TObject*) {
    // Connected to a port where the printer did not answer: the port is
    // given up (the search's first try takes the link's port from it), and
    // the window is not connected until the search finds the printer.
    if (connectedPort_ != 0) {
        const int32_t given = connectedPort_;
        ShowNotConnected();
        ShowStatus({QStringLiteral("COM%1 отключён для поиска принтера").arg(given), {}, {}});
    }
    const std::vector<printing::SearchPlace> places = printing::SearchPlaces(comm::SurveyPorts(DeviceRoots()));
    ProgressDialog progress(this);
    progress.SetStep(QStringLiteral("Поиск принтера…"));
    printing::SearchOutcome outcome;
    auto search = [&] {
        outcome = printing::SearchPrinter(
            places, [] { return AbandonRequested(); },
            [&progress](const printing::SearchPlace& place, int32_t baud, int done, int most) {
                const StatusLine step = SearchStep(place, baud);
                QMetaObject::invokeMethod(
                    &progress,
                    [&progress, step, done, most] {
                        progress.SetStep(step);
                        progress.SetDone(done, most);
                    },
                    Qt::QueuedConnection);
            });
    };
    RunLinkWork(this, search, {&progress, std::chrono::milliseconds{0}});

    const QString detail = QStringLiteral("Проверено:\n") + printing::TriedList(outcome);
    if (!outcome.Found()) {
        ShowMessage(printing::SearchSummary(outcome), outcome.tried.empty() ? QString() : detail);
        return;
    }
    const printing::SearchTry& answer = outcome.tried.back();
    const auto rate = std::find(std::begin(SupportedBaudRates), std::end(SupportedBaudRates), answer.baud);
    if (rate == std::end(SupportedBaudRates)) {
        ShowMessage(printing::SearchSummary(outcome), detail);
        return;
    }
    const bool mapped = answer.place.port > 0;
    const int port =
        mapped ? answer.place.port
               : OfferDeviceAsComPort(FoundUnmappedText(answer), printing::SearchSummary(outcome) + QLatin1Char('.'),
                                      answer.place.device, detail);
    if (port == 0) return;
    ComboBox2->SetItemIndex(port - 1);
    ComboBox3->SetItemIndex(static_cast<int>(rate - std::begin(SupportedBaudRates)));
    // Found is connected: nothing is left to press but what comes next.
    Connect(port, answer.baud);
    if (mapped) ShowMessage(printing::SearchSummary(outcome), detail);
}
