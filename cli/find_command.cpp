// `find`: the printer looked for on every port at every rate, as the
// window's "Найти принтер" looks for it; the tries and the answer as text, or
// with --json as one object.
#include "commands.h"

#include "interruption.h"
#include "printer_link.h"
#include "port_survey.h"
#include "printer_search.h"
#include "say.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

QJsonObject PlaceJson(const common::SearchPlace& place, int32_t baud) {
    QJsonObject object;
    object["port"] = place.port > 0 ? QJsonValue(QStringLiteral("COM%1").arg(place.port)) : QJsonValue();
    object["device"] = QString::fromLocal8Bit(place.device);
    object["baud"] = baud > 0 ? QJsonValue(baud) : QJsonValue();
    return object;
}

QByteArray OutcomeJson(const common::SearchOutcome& outcome) {
    QJsonArray tried;
    for (const common::SearchTry& attempt : outcome.tried) {
        QJsonObject object = PlaceJson(attempt.place, attempt.baud);
        object["result"] = common::TryResultName(attempt.result);
        tried.append(object);
    }
    QJsonObject object;
    object["found"] =
        outcome.Found() ? QJsonValue(PlaceJson(outcome.tried.back().place, outcome.tried.back().baud)) : QJsonValue();
    object["tried"] = tried;
    return QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n';
}

}  // namespace

ExitCode RunFind(const CommandLine& line) {
    CatchInterruptions();
    // A device named on the command line is the one place to try.
    const std::vector<common::SearchPlace> places =
        line.device.isEmpty() ? common::SearchPlaces(comm::SurveyPorts())
                              : std::vector<common::SearchPlace>{common::NamedPlace(line.device.toStdString())};
    const common::SearchOutcome outcome = common::SearchPrinter(
        places, [] { return AbandonRequested(); },
        [&](const common::SearchPlace& place, int32_t baud, int, int) {
            if (!line.quiet && !line.json) Say(QStringLiteral("%1, %2 бод…").arg(common::PlaceName(place)).arg(baud));
        });
    const QString tried = common::TriedList(outcome);
    if (line.json) {
        const QByteArray json = OutcomeJson(outcome);
        WriteOut(json);
    } else {
        WriteOut((common::SearchSummary(outcome) + QLatin1Char('\n')).toUtf8());
        if (!tried.isEmpty()) WriteOut((QStringLiteral("Проверено:\n") + tried + QLatin1Char('\n')).toUtf8());
    }
    if (outcome.Found()) return ExitDone;
    return outcome.cancelled ? ExitInterrupted : ExitPrinterFailed;
}
