// printer.h — what the printer does with a request: the two logo commands,
// the stored 432 x 96 one-bit logo and the logo print option.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <optional>
#include <string>

#include "frame_codec.h"

namespace emulator {

constexpr uint8_t CmdPrintOption = 43;
constexpr uint8_t CmdLogoRow = 115;
constexpr uint8_t CmdPrinterStatus = 74;  // the state of the printer: status bytes only

constexpr int LogoWidth = 432;
constexpr int LogoHeight = 96;
constexpr int LogoRowBytes = LogoWidth / 8;

enum class Verdict { Ok, SyntaxError, NotAllowed, InvalidCommand };

// The six status bytes of a reply with this verdict (bit 80h always set).
std::array<uint8_t, 6> StatusBytesFor(Verdict verdict);

// The parts of a command 115 request, when its layout holds.
struct LogoRowRequest {
    std::string password;
    int row = 0;
    std::array<uint8_t, LogoRowBytes> pixels{};  // bytes not sent stay 0 (white)
};

// Parses "password,row,pixel data": the row 0..95 in decimal, the pixel data
// pairs of hexadecimal digits (either case), at most 54 bytes.
std::optional<LogoRowRequest> ParseLogoRow(const std::string& data);

// The row number of a command 115 request, or nothing if it has none.
std::optional<int> LogoRowNumber(const Request& request);

// The request data as it may be written down: the password of command 115
// replaced by "***".
std::string DataForLog(const Request& request);

class Printer {
public:
    explicit Printer(std::string password) : password_(std::move(password)) {}

    struct Outcome {
        Verdict verdict = Verdict::Ok;
        bool logoChanged = false;    // a row was stored
        bool optionChanged = false;  // the print option was set
    };

    Outcome Execute(const Request& request);

    // Pixel x of row y: true for a black dot.
    bool Dot(int x, int y) const;
    // Rows stored at least once since start.
    int RowsStored() const { return static_cast<int>(stored_.count()); }
    // Whether the logo is printed on receipts; nothing until "L0"/"L1" came.
    std::optional<bool> LogoPrinting() const { return logoPrinting_; }

private:
    Outcome PrintOption(const std::string& data);
    Outcome LogoRow(const std::string& data);

    std::string password_;
    std::array<std::array<uint8_t, LogoRowBytes>, LogoHeight> logo_{};
    std::bitset<LogoHeight> stored_;
    std::optional<bool> logoPrinting_;
};

}  // namespace emulator
