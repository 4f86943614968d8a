/*
 * Turns the outcome of a command into one compact line of JSON. ReportJson sets the result's own
 * keys and has PutPlace add where it ran to the same object. A value that is unknown becomes null
 * rather than a missing key, so a script can count on the same set of keys.
 */
#include "run_report.h"

#include "fplogo_version.h"

#include <QJsonDocument>
#include <QJsonValue>
#include <QSysInfo>

namespace {

QJsonValue TextOrNull(const QString& text) { return text.isEmpty() ? QJsonValue() : QJsonValue(text); }

}  // namespace

void PutPlace(QJsonObject& object, const RunPlace& place) {
    object["port"] = TextOrNull(place.port);
    object["device"] = TextOrNull(place.device);
    object["baud"] = place.baud ? QJsonValue(*place.baud) : QJsonValue();
    object["version"] = QStringLiteral(FPLOGO_VERSION);
    object["host"] = TextOrNull(QSysInfo::machineHostName());
}

QByteArray ReportJson(const RunReport& report) {
    QJsonObject object;
    object["ok"] = report.exitCode == ExitDone;
    object["exit_code"] = static_cast<int>(report.exitCode);
    object["rows_total"] = report.rowsTotal;
    object["rows_sent"] = report.rowsSent;
    object["rows_confirmed"] = report.rowsConfirmed;
    // The test is for presence, not for value: a failure in row 0 gives 0, not null.
    object["failed_row"] = report.failedRow ? QJsonValue(*report.failedRow) : QJsonValue();
    // Milliseconds are all a run of 100 ms transactions can tell apart.
    object["seconds"] = qRound64(report.seconds * 1000) / 1000.0;
    PutPlace(object, report.place);
    // Padded with zeros to eight lowercase digits: 0x1a becomes "0000001a".
    object["status"] =
        report.status ? QJsonValue(QStringLiteral("%1").arg(*report.status, 8, 16, QLatin1Char('0'))) : QJsonValue();
    object["message"] = TextOrNull(report.message);
    object["hint"] = TextOrNull(report.hint);
    object["warning"] = TextOrNull(report.warning);
    return QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n';
}
