// "Найти принтер": every port at every rate asked for the printer's state,
// off the window thread with the progress dialog and its "Отмена"; the port
// and the rate that answered are chosen in the window's two boxes.
#include "Unit1.h"

#include "link_work.h"
#include "port_choice.h"
#include "printer_search.h"
#include "progress_dialog.h"

#include <algorithm>
#include <atomic>

namespace {

QString NoComPortNote(const SearchPlace& place) {
    return QStringLiteral("Устройству %1 не сопоставлен ни один порт COM: задайте его строкой COMn=%1 "
                          "в файле настроек или переменной FPLOGO_COMn.")
        .arg(QString::fromLocal8Bit(place.device));
}

}  // namespace

void TForm1::Button7Click(TObject*) {
    const std::vector<SearchPlace> places = SearchPlaces(comm::SurveyPorts(DeviceRoots()));
    ProgressDialog progress(this);
    progress.SetStep(QStringLiteral("Поиск принтера…"));
    SearchOutcome outcome;
    auto search = [&] {
        outcome = SearchPrinter(
            places, [] { return AbandonRequested(); },
            [&progress](const SearchPlace& place, int32_t baud, int done, int most) {
                const QString step = QStringLiteral("Поиск принтера: %1, %2 бод").arg(PlaceName(place)).arg(baud);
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

    QString detail = QStringLiteral("Проверено:\n") + TriedList(outcome);
    if (outcome.Found()) {
        const SearchTry& answer = outcome.tried.back();
        const auto rate = std::find(std::begin(SupportedBaudRates), std::end(SupportedBaudRates), answer.baud);
        if (answer.place.port > 0 && rate != std::end(SupportedBaudRates)) {
            ComboBox2->SetItemIndex(answer.place.port - 1);
            ComboBox3->SetItemIndex(static_cast<int>(rate - std::begin(SupportedBaudRates)));
        } else {
            detail = NoComPortNote(answer.place) + QStringLiteral("\n\n") + detail;
        }
    }
    ShowMessage(SearchSummary(outcome), outcome.tried.empty() ? QString() : detail);
}
