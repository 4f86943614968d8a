// `program`: the road of one logo row is the window's — LoadLogoRow with the
// row's pixel data, one blocking transaction, the result through the
// callback, judged as the window judges it — once per row, top row first,
// until the first row that is not confirmed or an interruption.
#include "commands.h"

#include "arguments.h"
#include "command_outcome.h"
#include "failure_hints.h"
#include "interrupted_run.h"
#include "interruption.h"
#include "logo_for_command.h"
#include "row_run.h"
#include "password_choice.h"
#include "printer_link.h"
#include "printer_port.h"
#include "progress.h"
#include "say.h"

#include <QElapsedTimer>

namespace {

// Ends a run before its first row goes out: the same text reaches the terminal and the report, and
// the code comes back so that the caller can return it in one statement.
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

// The picture and the password are settled before the port is opened, so a failure in either ends
// the run without touching the printer. REPORT is filled as the run goes, and each early return
// leaves an exit code in it; the successful end writes none and relies on the ExitDone a fresh
// report starts with.
ExitCode RunProgram(const CommandLine& line, RunReport& report) {
    const LogoPlan plan = PlanFor(line);
    if (!plan.error.isEmpty()) return Fail(report, ExitPictureFailed, plan.error);
    report.rowsTotal = static_cast<int>(plan.rows.size());
    if (!plan.note.isEmpty() && !line.quiet) Say(plan.note);
    // Said even with --quiet: a blank logo stored without a word is a logo lost.
    report.warning = plan.blank;
    if (!plan.blank.isEmpty()) Say(plan.blank);

    const PasswordChoice password = ChoosePassword(line.passwordFile);
    // Tested before the plain error, since an interrupted choice brings its text in the same field
    // and would otherwise end as a usage error.
    if (password.interrupted) {
        Say(password.error);
        report.exitCode = ExitInterrupted;
        report.message = QStringLiteral("Прервано");
        return report.exitCode;
    }
    if (!password.error.isEmpty()) return Fail(report, ExitUsage, password.error);

    CatchInterruptions();
    // Started before the port opens, so the reported seconds include the opening.
    QElapsedTimer clock;
    clock.start();
    const QString portError = OpenPrinterPort({line.port, line.device, line.baud});
    // Recorded before the error is looked at, so the report of a failed opening can still name the
    // device.
    report.place.device = ArgumentText(PortDevicePath());
    if (!portError.isEmpty()) return Fail(report, ExitPortFailed, portError);

    Progress progress(Progress::StyleFor(line.quiet), report.rowsTotal);
    CommandOutcome outcome;
    // OUTCOME lives outside the lambda because the last row's message and status are needed again
    // once the run is over.
    auto sendRow = [&](int row) {
        const int32_t accepted = LoadLogoRow(nullptr, RecordOutcome, 0, password.windows1251.c_str(), row,
                                             plan.rows[static_cast<std::size_t>(row)].c_str());
        outcome = TakeOutcome();
        // A refused row has no status of its own, so the report keeps the one of the row before,
        // or none.
        if (accepted != -1) report.status = outcome.status;
        return printing::RowSent{accepted, outcome.status, outcome.verdict};
    };
    const printing::LogoRunOutcome run = printing::RunLogoRows(
        report.rowsTotal, sendRow, [&](const printing::LogoRunOutcome& sofar) { progress.Rows(sofar.confirmed); });
    report.rowsSent = run.sent;
    report.rowsConfirmed = run.confirmed;
    // A refused row is explained by the link and a lost port by its device path; the printer's own
    // message serves when neither applies.
    if (run.end == printing::LogoRunOutcome::End::RowFailed) {
        report.failedRow = run.failedRow;
        report.message = run.last.accepted == -1 ? LinkRefused()
                         : PortLost()            ? messages::DeviceLostMessage(QString::fromUtf8(PortDevicePath()))
                                                 : QString::fromUtf8(outcome.message);
        report.hint = messages::FailureHint({outcome.status, PortLost(), run.failedRow, report.rowsTotal,
                                             line.device.isEmpty() ? line.port : 0, report.place.device, line.baud,
                                             messages::HintFor::cli});
    }
    progress.Finish();
    report.seconds = clock.elapsed() / 1000.0;

    // Must come before the count below: a failed row also leaves fewer confirmed than total and
    // would pass for an interruption. Rows count from 0 here and from 1 on the terminal, so
    // failedRow 4 is shown as «строка 5».
    if (report.failedRow) {
        report.exitCode = ExitPrinterFailed;
        Say(QStringLiteral("строка %1 из %2: %3").arg(*report.failedRow + 1).arg(report.rowsTotal).arg(report.message));
        Say(QStringLiteral("Ошибка выполнения команды: %1").arg(ConfirmedRows(report)));
        if (!report.hint.isEmpty()) Say(report.hint);
        return report.exitCode;
    }
    // With 11 rows sent and 10 confirmed, the hint is told that a row is in doubt.
    if (report.rowsConfirmed < report.rowsTotal) {  // stopped between rows
        report.exitCode = ExitInterrupted;
        report.message = QStringLiteral("Прервано");
        // A row sent whole whose reply was no longer awaited may be stored.
        report.hint = messages::InterruptedRunHint(
            {report.rowsConfirmed, report.rowsTotal, report.rowsSent > report.rowsConfirmed, messages::HintFor::cli});
        Say(QStringLiteral("прервано: %1").arg(ConfirmedRows(report)));
        Say(report.hint);
        return report.exitCode;
    }
    if (!line.quiet)
        Say(QStringLiteral("Успешно! Строк записано: %1 за %2 с")
                .arg(report.rowsConfirmed)
                .arg(report.seconds, 0, 'f', 1));
    return ExitDone;
}
