// guide_pictures_system.h — what the guide's pictures show differently on
// each system: where the window finds the printer, and the window's look.
// The pictures themselves (guide_pictures.cpp) are the same on both.
#pragma once

#include "emulator_process.h"

#include <QString>

// The port the window finds the printer on, and the device the status line
// names after the arrow: COM1 and /dev/ttyUSB0 on Linux, COM5 and \\.\COM5
// on Windows.
struct PrinterPlace {
    int port = 0;
    QString device;
    bool registered = false;  // the system's own port, as a user has it
};

// Makes PRINTER the window's as a user of this system has it, and says
// where: on Linux the printer is behind a USB adapter's /dev/ttyUSB0, given
// to COM1 (FPLOGO_COM1); on Windows
// the printer is the COM port the system registered (scripts/wine-run.sh),
// found as a user's window finds it, with nothing set for the test.
PrinterPlace PrinterAsTheUserHasIt(EmulatorProcess& printer);

#ifndef _WIN32
// Makes /dev/ttyUSB0 of the pictures' own /dev a link to PRINTER's end, as a
// USB adapter's node, and names it.
QString PutOnTheAdapter(const EmulatorProcess& printer);
#endif

// The quick start of this system's guide ("quick-linux", "quick-windows"),
// whose walk makes its pictures.
const char* ThisSystemsQuickStart();

// The Qt platform the pictures are made on when QT_QPA_PLATFORM names none.
const char* PicturesPlatform();

// Before the first picture: a window that starts as on its first start, with
// nothing remembered from an earlier run. False, having said why, when it
// cannot.
bool ForgetEarlierRuns();

// Once the application exists: the look the pictures show.
void UsePicturesLook();
