// exit_code.h — what fplogo-cli's exit status means. Scripts rely on these
// numbers; they never change.
#pragma once

enum ExitCode : int {
    ExitDone = 0,
    ExitPrinterFailed = 1,  // the printer reported an error or did not answer
    ExitUsage = 2,          // the command line (or the password it names) is wrong
    ExitPortFailed = 3,     // the port could not be opened
    ExitPictureFailed = 4,  // the picture could not be read, prepared or written
    ExitInterrupted = 130,  // interrupted: SIGINT or SIGTERM; on Windows Ctrl-C or Ctrl-Break
};
