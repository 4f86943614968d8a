// program_logo — the shortest whole use of the printer link (printer_link.h):
// a logo programmed into the printer on the port given on the command line.
//
//   program_logo COM1 | DEVICE [BAUD]
//
// The hops from a row to the wire, as the window and fplogo-cli take them:
// OpenPort (or OpenDevicePort) once; then for each of the 96 rows
// LoadLogoRow → ExecCommand → one blocking transaction (request frame out,
// reply in, decoded) → the result callback, here OnResult, before
// LoadLogoRow returns. The printer's verdict is RetData.Status; a row that
// is not confirmed ends the run. The password comes from FPLOGO_PASSWORD,
// else it is the printer's factory one. The logo drawn is a frame with a
// diagonal, so what the printer stored is easy to check by eye.
#include <printer_link.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr int Width = 432;  // dots in a row, 8 to a byte
constexpr int Height = 96;  // rows

// What the callback heard for the last command.
uint32_t LastStatus = 0;
bool Delivered = false;

void OnResult(RetData& result) {
    LastStatus = result.Status;
    Delivered = true;
}

bool Dot(int x, int y) {
    const bool frame = x < 2 || y < 2 || x >= Width - 2 || y >= Height - 2;
    const bool diagonal = (x * Height) / Width == y;
    return frame || diagonal;
}

// A row as LoadLogoRow takes it: two hexadecimal digits a byte, the leftmost
// dot in the byte's highest bit.
std::string RowData(int y) {
    static const char Digits[] = "0123456789ABCDEF";
    std::string data;
    for (int byte = 0; byte < Width / 8; ++byte) {
        int value = 0;
        for (int bit = 0; bit < 8; ++bit) value = value << 1 | (Dot(byte * 8 + bit, y) ? 1 : 0);
        data += Digits[value >> 4];
        data += Digits[value & 15];
    }
    return data;
}

int32_t Open(const char* port, int32_t baud) {
    int number = 0;
    if (std::sscanf(port, "COM%d", &number) == 1 || std::sscanf(port, "com%d", &number) == 1)
        return OpenPort(number, baud);
    return OpenDevicePort(port, baud);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: program_logo COM1 | DEVICE [BAUD]\n");
        return 2;
    }
    const int32_t baud = argc == 3 ? std::atoi(argv[2]) : 19200;
    if (Open(argv[1], baud) == -1) {
        std::fprintf(stderr, "program_logo: %s did not open (error %d)\n", PortDevicePath(), PortOpenError());
        return 3;
    }
    const char* password = std::getenv("FPLOGO_PASSWORD");
    if (password == nullptr) password = "5281";

    for (int row = 0; row < Height; ++row) {
        Delivered = false;
        if (LoadLogoRow(nullptr, OnResult, 0, password, row, RowData(row).c_str()) == -1) {
            std::fprintf(stderr, "program_logo: row %d refused by the link\n", row);
            return 1;
        }
        if (!Delivered || LastStatus != 0) {
            std::fprintf(stderr, "program_logo: row %d failed, status %08X\n", row, static_cast<unsigned>(LastStatus));
            return 1;
        }
    }
    std::printf("program_logo: %d rows programmed on %s\n", Height, PortDevicePath());
    return 0;
}
