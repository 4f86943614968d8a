// `find`: the printer looked for on every port at every rate, as the
// window's "Найти принтер" looks for it, or with --all every printer there
// is; the tries and the answer as text, or with --json as one object.
#include "commands.h"

#include "device_offer.h"

#include "interruption.h"
#include "printer_link.h"
#include "port_survey.h"
#include "printer_search.h"
#include "run_report.h"
#include "say.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

QJsonObject PlaceJson(const printing::SearchPlace& place, int32_t baud) {
    QJsonObject object;
    object["port"] = place.port > 0 ? QJsonValue(QStringLiteral("COM%1").arg(place.port)) : QJsonValue();
    object["device"] = QString::fromUtf8(place.device);
    object["baud"] = baud > 0 ? QJsonValue(baud) : QJsonValue();
    return object;
}

// For a printer on a device that no COM port stands for: the line of the
// settings that would make it one, as the window would write it.
QString SettingLine(const std::string& device, const comm::PortSurvey& survey) {
    const int free = messages::FreeComPort(survey);
    return (free > 0 ? QStringLiteral("COM%1=").arg(free) : QStringLiteral("COMn=")) +
           QString::fromUtf8(messages::DeviceNameToKeep(device, survey));
}

// How to use such a device: as it is, or as a COM name.
QString UnmappedAdvice(const std::string& device, const comm::PortSurvey& survey) {
    const QString shown = QString::fromUtf8(device);
    return QStringLiteral("Устройству %1 не сопоставлен ни один порт COM. Укажите его командам так: --device %1; "
                          "или сделайте его портом COM строкой %2 в файле настроек %3.")
        .arg(shown, SettingLine(device, survey), messages::SettingsFileShown());
}

// `found`: the printer's place (null when none answered), or with --all the
// list of every printer's place.
// A printer on a device that no COM port stands for also carries its
// `setting`, the line that would make it one.
QJsonValue FoundJson(const std::vector<printing::SearchTry>& answers, bool all, const comm::PortSurvey& survey) {
    const auto placeJson = [&](const printing::SearchTry& answer) {
        QJsonObject place = PlaceJson(answer.place, answer.baud);
        if (answer.place.port == 0) place["setting"] = SettingLine(answer.place.device, survey);
        return place;
    };
    if (!all) return answers.empty() ? QJsonValue() : QJsonValue(placeJson(answers[0]));
    QJsonArray found;
    for (const printing::SearchTry& answer : answers) found.append(placeJson(answer));
    return found;
}

QByteArray OutcomeJson(const printing::SearchOutcome& outcome, bool all, const comm::PortSurvey& survey) {
    QJsonArray tried;
    for (const printing::SearchTry& attempt : outcome.tried) {
        QJsonObject object = PlaceJson(attempt.place, attempt.baud);
        object["result"] = printing::TryResultName(attempt.result);
        tried.append(object);
    }
    const std::vector<printing::SearchTry> answers = outcome.Answers();
    QJsonObject object;
    object["found"] = FoundJson(answers, all, survey);
    object["tried"] = tried;
    // At the top, as `program` and `option` give theirs: the printer found
    // first, the one the window would choose.
    RunPlace found;
    if (!answers.empty()) {
        const printing::SearchTry& answer = answers.front();
        if (answer.place.port > 0) found.port = QStringLiteral("COM%1").arg(answer.place.port);
        found.device = QString::fromUtf8(answer.place.device);
        found.baud = answer.baud;
    }
    PutPlace(object, found);
    return QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n';
}

}  // namespace

ExitCode RunFind(const CommandLine& line) {
    CatchInterruptions();
    // A device named on the command line is the one place to try.
    const comm::PortSurvey survey = comm::SurveyPorts();
    const std::vector<printing::SearchPlace> places =
        line.device.isEmpty() ? printing::SearchPlaces(survey)
                              : std::vector<printing::SearchPlace>{printing::NamedPlace(line.device.toStdString())};
    const printing::SearchOutcome outcome = printing::SearchPrinter(
        places, [] { return AbandonRequested(); },
        [&](const printing::SearchPlace& place, int32_t baud, int, int) {
            if (!line.quiet && !line.json) Say(QStringLiteral("%1, %2 бод…").arg(printing::PlaceName(place)).arg(baud));
        },
        line.all ? printing::SearchFor::All : printing::SearchFor::First);
    const QString tried = printing::TriedList(outcome);
    if (line.json) {
        const QByteArray json = OutcomeJson(outcome, line.all, survey);
        WriteOut(json);
    } else {
        WriteOut((printing::SearchSummary(outcome) + QLatin1Char('\n')).toUtf8());
        for (const printing::SearchTry& answer : outcome.Answers())
            if (answer.place.port == 0)
                WriteOut((UnmappedAdvice(answer.place.device, survey) + QLatin1Char('\n')).toUtf8());
        if (!tried.isEmpty()) WriteOut((QStringLiteral("Проверено:\n") + tried + QLatin1Char('\n')).toUtf8());
    }
    // --all stopped on its way has not looked everywhere: the printers it
    // found are listed all the same.
    if (outcome.cancelled) return ExitInterrupted;
    return outcome.Found() ? ExitDone : ExitPrinterFailed;
}
