// printer_memory.h — what the printer would store from the logo rows a
// program is about to send, worked out by the emulator's own printer with no
// line in between. Most tests check what would be sent this way, where its
// bits are decided; a few whole programmings wait out the printer's 100 ms of
// silence after each row and show the rows really go out so.
#pragma once

#include <QImage>
#include <string>
#include <vector>

// The rows as "row,pixel data" (the request data without the password, as
// the emulator logs it), executed in order on a blank logo area; the logo the
// printer then holds, as the emulator's PNG pictures it (432 x 96, black dots
// on white). A row the printer would refuse fails the test.
QImage StoredAfterRows(const std::vector<std::string>& rows);

// The pixel data of each row as one program sends it, row 0 first, as
// "row,pixel data".
std::vector<std::string> NumberedRows(const std::vector<std::string>& pixelData);
