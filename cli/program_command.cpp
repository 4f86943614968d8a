// `program`: the road of one logo row is the window's — LoadLogoRow with the
// row's pixel data, one blocking transaction, the result through the
// callback — once per row, top row first, until the first row that fails.
#include "commands.h"

#include "command_outcome.h"
#include "interruption.h"
#include "logo_plan.h"
#include "password.h"
#include "printer_link.h"
#include "printer_port.h"
#include "progress.h"
#include "say.h"

#include <QElapsedTimer>
#include <QFile>

namespace {

ExitCode Fail(RunReport& report, ExitCode code, const QString& message) {
    Say(message);
    report.exitCode = code;
    report.message = message;
    return code;
}

QString ConfirmedRows(const RunReport& report) {
    return QStringLiteral("подтверждено строк: %1 из %2").arg(report.rowsConfirmed).arg(report.rowsTotal);
}

}  // namespace

ExitCode RunProgram(const CommandLine& line, RunReport& report) {
    const LogoPlan plan = PlanFor(line);
    if (!plan.error.isEmpty()) return Fail(report, ExitPictureFailed, plan.error);
    report.rowsTotal = static_cast<int>(plan.rows.size());
    if (!plan.note.isEmpty() && !line.quiet) Say(plan.note);

    const PasswordChoice password = ChoosePassword(line.passwordFile);
    if (!password.error.isEmpty()) return Fail(report, ExitUsage, password.error);

    CatchInterruptions();
    QElapsedTimer clock;
    clock.start();
    const QString portError = OpenPrinterPort({line.port, line.device, line.baud});
    report.device = QFile::decodeName(PortDevicePath());
    if (!portError.isEmpty()) return Fail(report, ExitPortFailed, portError);

    Progress progress(Progress::StyleFor(line.quiet), report.rowsTotal);
    for (int row = 0; row < report.rowsTotal && !Interrupted(); ++row) {
        const int32_t accepted = LoadLogoRow(nullptr, RecordOutcome, 0, password.windows1251.c_str(), row,
                                             plan.rows[static_cast<std::size_t>(row)].c_str());
        if (accepted == -1) {  // the link refused the row and sent nothing: a failure, as in the window
            report.failedRow = row;
            report.message = LinkRefused();
            break;
        }
        ++report.rowsSent;
        const CommandOutcome outcome = TakeOutcome();
        report.status = outcome.status;
        if (outcome.abandoned) break;  // sent whole, its reply no longer awaited
        if (outcome.message != nullptr) {
            report.failedRow = row;
            report.message = QString::fromUtf8(outcome.message);
            break;
        }
        ++report.rowsConfirmed;
        progress.Rows(row + 1);
    }
    progress.Finish();
    report.seconds = clock.elapsed() / 1000.0;

    if (report.failedRow) {
        report.exitCode = ExitPrinterFailed;
        Say(QStringLiteral("строка %1: %2").arg(*report.failedRow).arg(report.message));
        Say(QStringLiteral("Ошибка выполнения команды: %1").arg(ConfirmedRows(report)));
        return report.exitCode;
    }
    if (report.rowsConfirmed < report.rowsTotal) {  // stopped between rows
        report.exitCode = ExitInterrupted;
        report.message = QStringLiteral("Прервано");
        Say(QStringLiteral("прервано: %1").arg(ConfirmedRows(report)));
        return report.exitCode;
    }
    if (!line.quiet) Say(QStringLiteral("Успешно! Строк записано: %1 за %2 с").arg(report.rowsConfirmed).arg(report.seconds, 0, 'f', 1));
    return ExitDone;
}
