// The guide's pictures on Windows (under Wine): Qt's windows platform, the
// printer on the COM port the system registered, and the system's own style
// and font, which is what a Windows user sees.
#include "guide_pictures_system.h"

#include <settings.h>

#include <QFile>
#include <QString>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

// scripts/wine-run.sh (FPLOGO_WINE_PRINTER_COM) registered the printer's
// port as Windows registers one: its device and its value in the device map.
// The window finds it there; no FPLOGO_COMn points it out.
PrinterPlace PrinterAsTheUserHasIt(EmulatorProcess& printer) {
    const char* number = std::getenv("FPLOGO_TEST_COM");
    EXPECT_TRUE(number != nullptr && !printer.slavePath().empty()) << "no printer: run it through ctest";
    const int port = number != nullptr ? std::atoi(number) : 0;
    return {port, QStringLiteral("\\\\.\\COM%1").arg(port), true};
}

const char* PicturesPlatform() { return "windows"; }

const char* ThisSystemsQuickStart() { return "quick-windows"; }

// The prefix's %APPDATA%\fplogo\fplogo.conf keeps the last run's port, rate
// and folder: the first picture shows a first start.
bool ForgetEarlierRuns() {
    const QString file = QString::fromStdString(settings::UserFilePath());
    if (!QFile::exists(file) || QFile::remove(file)) return true;
    std::fprintf(stderr, "the settings file of an earlier run is not removed: %s\n", qPrintable(file));
    return false;
}

// The system's style and font, as the program itself has them.
void UsePicturesLook() {}
