// test_printer.h — the printer a Windows test talks to under Wine: the Linux
// emulator on a pty, linked as a COM port of the test's Wine prefix by
// scripts/wine-run.sh, which says where through the environment.
#pragma once

#include <string>

// The COM number of the test's printer; 0 when the test was started without
// one (then the calling test fails, saying so).
int TestPrinterPort();

// The emulator's picture of the logo it stored, and its request log, as
// Windows paths.
std::string TestPrinterPng();
std::string TestPrinterLog();

// Sends the emulator one control line ("fault trickle=20", "clear") and
// returns its answer ("" when none came within 5 s).
std::string TestPrinterControl(const std::string& line);

// True under Wine, where a few things of Windows are not as on Windows.
bool UnderWine();
