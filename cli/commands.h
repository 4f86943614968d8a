// commands.h — what fplogo-cli does. Each command tells the person at the
// terminal what happened, fills REPORT for --json where it has one, and
// returns the exit code.
#pragma once

#include "command_line.h"
#include "run_report.h"

// Sends the picture's rows to the printer, stopping at the first failed row.
ExitCode RunProgram(const CommandLine& line, RunReport& report);

// Switches the printing of the logo on receipts on or off.
ExitCode RunOption(const CommandLine& line, RunReport& report);

// Writes the PNG of what `program` would store; needs no printer.
ExitCode RunPreview(const CommandLine& line);

// Lists COM1..COM8 with their devices, and the serial devices present, on
// stdout; needs no printer.
ExitCode RunPorts(const CommandLine& line);

// Looks for the printer on every port at every rate; the answer and the
// tries on stdout. 0 when a printer answered, 1 when none did.
ExitCode RunFind(const CommandLine& line);
