// printer_port.h — opening the printer's port for fplogo-cli: COM<n> mapped
// exactly as the window maps it, or a device named by its path.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

struct PortChoice {
    int port = 1;       // COM<port>, when no device is named
    QByteArray device;  // the device itself, its name's bytes
    int32_t baud = 19200;
};

// Opens and configures the port through the printer link. Returns an empty
// text when it is open, else why not, with the window's hint (no such
// device, the dialout group, held by another program) and where to look for
// the right port.
QString OpenPrinterPort(const PortChoice& choice);
