// `find`: the printer looked for on every port at every rate, as the
// window's "Найти принтер" looks for it; the tries and the answer as text, or
// with --json as one object.
#include "commands.h"

#include "device_offer.h"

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

// For a printer on a device that no COM port stands for: the line of the
// settings that would make it one, as the window would write it.
QString SettingLine(const std::string& device, const comm::PortSurvey& survey) {
    const int free = common::FreeComPort(survey);
    return (free > 0 ? QStringLiteral("COM%1=").arg(free) : QStringLiteral("COMn=")) +
           QString::fromLocal8Bit(common::DeviceNameToKeep(device, survey));
}

// How to use such a device: as it is, or as a COM name.
QString UnmappedAdvice(const std::string& device, const comm::PortSurvey& survey) {
    const QString shown = QString::fromLocal8Bit(device);
    return QStringLiteral("Устройству %1 не сопоставлен ни один порт COM. Укажите его командам так: --device %1; "
                          "или сделайте его портом COM строкой %2 в файле настроек %3.")
        .arg(shown, SettingLine(device, survey), common::SettingsFileShown());
}

QByteArray OutcomeJson(const common::SearchOutcome& outcome, const comm::PortSurvey& survey) {
    QJsonArray tried;
    for (const common::SearchTry& attempt : outcome.tried) {
        QJsonObject object = PlaceJson(attempt.place, attempt.baud);
        object["result"] = common::TryResultName(attempt.result);
        tried.append(object);
    }
    QJsonObject object;
    QJsonValue found;
    if (outcome.Found()) {
        const common::SearchTry& answer = outcome.tried.back();
        QJsonObject place = PlaceJson(answer.place, answer.baud);
        if (answer.place.port == 0) place["setting"] = SettingLine(answer.place.device, survey);
        found = place;
    }
    object["found"] = found;
    object["tried"] = tried;
    return QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n';
}

}  // namespace

ExitCode RunFind(const CommandLine& line) {
    CatchInterruptions();
    const comm::PortSurvey survey = comm::SurveyPorts();
    const std::vector<common::SearchPlace> places = common::SearchPlaces(survey);
    const common::SearchOutcome outcome = common::SearchPrinter(
        places, [] { return AbandonRequested(); },
        [&](const common::SearchPlace& place, int32_t baud, int, int) {
            if (!line.quiet && !line.json) Say(QStringLiteral("%1, %2 бод…").arg(common::PlaceName(place)).arg(baud));
        });
    const QString tried = common::TriedList(outcome);
    if (line.json) {
        const QByteArray json = OutcomeJson(outcome, survey);
        WriteOut(json);
    } else {
        WriteOut((common::SearchSummary(outcome) + QLatin1Char('\n')).toUtf8());
        if (outcome.Found() && outcome.tried.back().place.port == 0)
            WriteOut((UnmappedAdvice(outcome.tried.back().place.device, survey) + QLatin1Char('\n')).toUtf8());
        if (!tried.isEmpty()) WriteOut((QStringLiteral("Проверено:\n") + tried + QLatin1Char('\n')).toUtf8());
    }
    if (outcome.Found()) return ExitDone;
    return outcome.cancelled ? ExitInterrupted : ExitPrinterFailed;
}
