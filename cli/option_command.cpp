// `option`: one print-option command, option "L" with "1" (on) or "0" (off),
// as the window's "Выполнить" sends it.
#include "commands.h"

#include "arguments.h"
#include "command_outcome.h"
#include "failure_hints.h"
#include "interruption.h"
#include "printer_link.h"
#include "printer_port.h"
#include "say.h"

#include <QElapsedTimer>

// Opens the port, sends one command and sorts the result into interrupted, failed or done. Each
// failing path fills `report` before returning, since main prints it as JSON when asked; on
// success main stores the returned code there itself.
ExitCode RunOption(const CommandLine& line, RunReport& report) {
    CatchInterruptions();
    QElapsedTimer clock;
    clock.start();
    const QString portError = OpenPrinterPort({line.port, line.device, line.baud});
    // Read before the error check, so that the report names the device behind a COM port even when
    // opening it failed.
    report.place.device = ArgumentText(PortDevicePath());
    if (!portError.isEmpty()) {
        Say(portError);
        report.exitCode = ExitPortFailed;
        report.message = portError;
        return report.exitCode;
    }

    // The return value tells only whether the link took the command, with -1 for a refusal. The
    // printer's answer arrives through RecordOutcome and is collected by TakeOutcome.
    const int32_t accepted = SetPrintOption(nullptr, RecordOutcome, 0, LogoPrintOption, line.logoPrinting ? "1" : "0");
    const CommandOutcome outcome = TakeOutcome();
    report.seconds = clock.elapsed() / 1000.0;
    if (accepted != -1) report.status = outcome.status;
    // Tested before the failure branch, so an abandoned wait exits as interrupted even if the
    // outcome also carries a message.
    if (outcome.abandoned) {
        report.exitCode = ExitInterrupted;
        report.message = QStringLiteral("Прервано");
        Say(QStringLiteral("прервано: ответ принтера не дождались"));
        return report.exitCode;
    }
    if (accepted == -1 || outcome.message != nullptr) {
        report.exitCode = ExitPrinterFailed;
        report.message = accepted == -1 ? LinkRefused()
                         : PortLost()   ? messages::DeviceLostMessage(QString::fromUtf8(PortDevicePath()))
                                        : QString::fromUtf8(outcome.message);
        // After a refusal there is no printer status to base a hint on. The port number passed is
        // 0 when a device was named by path, so COM3 gives 3 and a path gives 0.
        if (accepted != -1)
            report.hint =
                messages::FailureHint({outcome.status, PortLost(), -1, 0, line.device.isEmpty() ? line.port : 0,
                                       report.place.device, line.baud, messages::HintFor::cli});
        Say(report.message);
        Say(QStringLiteral("Ошибка выполнения команды"));
        if (!report.hint.isEmpty()) Say(report.hint);
        return report.exitCode;
    }
    // Quiet mode drops just this success line; the errors above are said regardless.
    if (!line.quiet)
        Say(line.logoPrinting ? QStringLiteral("Успешно! Логотип печатается на чеках")
                              : QStringLiteral("Успешно! Логотип не печатается на чеках"));
    return ExitDone;
}
