#include "command_run.h"

#include "link_work.h"
#include "printer_link.h"
#include "progress_dialog.h"

namespace {

// A command answered at once shows no dialog that would only flicker.
constexpr std::chrono::milliseconds ShowDialogAfter{500};

}  // namespace

bool RunPrinterCommand(QWidget* window, const QString& task, const std::function<void()>& command) {
    ProgressDialog progress(window);
    progress.SetStep(task);
    RunLinkWork(window, command, {&progress, ShowDialogAfter});
    return !WaitAbandoned();
}
