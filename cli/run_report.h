// run_report.h — the outcome of one fplogo-cli command, as the --json object
// gives it to a script.
#pragma once

#include "exit_code.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <cstdint>
#include <optional>

// Where a command ran: a result collected with many others from many
// machines says which machine, which fplogo and which printer it comes from.
struct RunPlace {
    QString port;                 // "COM3"; empty: the device was named itself (--device), or none yet
    QString device;               // the device the port maps to, or the one named; empty: none yet
    std::optional<int32_t> baud;  // none: no printer was asked
};

// Puts port, device, baud (null where unknown), version (fplogo's) and host
// (the machine's name) into OBJECT.
void PutPlace(QJsonObject& object, const RunPlace& place);

struct RunReport {
    ExitCode exitCode = ExitDone;
    int rowsTotal = 0;
    int rowsSent = 0;       // rows whose request was written whole
    int rowsConfirmed = 0;  // rows the printer answered without an error flag
    std::optional<int> failedRow;
    double seconds = 0;              // on the line: from opening the port to the last reply
    RunPlace place;                  // its device: the one the port maps to; empty: none yet
    std::optional<uint32_t> status;  // the last status word; none before a command
    QString message;                 // the printer's or the tool's message; empty: none
    QString hint;                    // what the failure means and what to check; empty: none
    QString warning;                 // the logo holds no dot, and how to get dots; empty: none
};

// One JSON object on one line: ok, exit_code, rows_total, rows_sent,
// rows_confirmed, failed_row, seconds, port, device, baud, version, host,
// status (8 hex digits), message, hint, warning; what is unknown or not to be
// said is null.
QByteArray ReportJson(const RunReport& report);
