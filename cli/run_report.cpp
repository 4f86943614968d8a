#include "run_report.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

namespace {

QJsonValue TextOrNull(const QString& text) { return text.isEmpty() ? QJsonValue() : QJsonValue(text); }

}  // namespace

QByteArray ReportJson(const RunReport& report) {
    QJsonObject object;
    object["ok"] = report.exitCode == ExitDone;
    object["exit_code"] = static_cast<int>(report.exitCode);
    object["rows_total"] = report.rowsTotal;
    object["rows_sent"] = report.rowsSent;
    object["rows_confirmed"] = report.rowsConfirmed;
    object["failed_row"] = report.failedRow ? QJsonValue(*report.failedRow) : QJsonValue();
    // Milliseconds are all a run of 100 ms transactions can tell apart.
    object["seconds"] = qRound64(report.seconds * 1000) / 1000.0;
    object["device"] = TextOrNull(report.device);
    object["status"] =
        report.status ? QJsonValue(QStringLiteral("%1").arg(*report.status, 8, 16, QLatin1Char('0'))) : QJsonValue();
    object["message"] = TextOrNull(report.message);
    object["hint"] = TextOrNull(report.hint);
    object["warning"] = TextOrNull(report.warning);
    return QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n';
}
