// remembered_setup.h — what the window keeps of a session for the next one,
// in the per-user settings: the port and the rate of the last successful
// connection, and the folder of the last picture opened. fplogo-cli reads
// none of it: a script's defaults never depend on what the window did.
#pragma once

#include <QString>
#include <cstdint>

// The port number (1 … 8) and the rate the next start selects: those of the
// last successful connection, or COM1 and 19200 when none is kept or what is
// kept is no longer offered (said nowhere: the window simply starts as new).
int32_t RememberedPort();
int32_t RememberedBaud();
// Keeps the port and the rate of a connection just made.
void RememberConnection(int32_t port, int32_t baud);

// The folder the file dialog starts in: that of the last picture opened, or
// "" when none is kept or it is no longer there.
QString RememberedFolder();
// Keeps the folder of a picture just opened.
void RememberFolder(const QString& folder);
