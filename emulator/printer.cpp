/*
 * Carries out requests against the printer's stored state: the logo rows, the set of rows stored
 * so far and the logo print option. Execute picks a handler by command byte, and the handler
 * parses the data and answers with a verdict and flags telling what changed. Refused requests
 * leave the state untouched. StatusBytesFor turns a verdict into reply bytes, and LogoRowNumber
 * and DataForLog read a request without executing it.
 */
#include "printer.h"

#include <string_view>

namespace emulator {

namespace {

// Every status byte has its top bit set, so a byte reporting nothing is 80h, not 0.
constexpr uint8_t StatusBase = 0x80;

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    // -1 cannot be mistaken for a digit, which lets callers test for a negative value.
    return -1;
}

// The row field of command 115 in decimal. Three digits at most keeps the
// number small; "095" is still row 95. The range is for the caller to judge.
std::optional<int> RowNumber(std::string_view text) {
    if (text.empty() || text.size() > 3) return std::nullopt;
    int number = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        number = number * 10 + (c - '0');
    }
    return number;
}

// Splits at the first two commas; the pixel data may hold no comma anyway.
bool SplitThree(const std::string& data, std::string_view& a, std::string_view& b, std::string_view& c) {
    size_t first = data.find(',');
    if (first == std::string::npos) return false;
    size_t second = data.find(',', first + 1);
    if (second == std::string::npos) return false;
    // The three parts are views into DATA and own nothing, so they are valid only while that
    // string lives unchanged.
    std::string_view all(data);
    a = all.substr(0, first);
    b = all.substr(first + 1, second - first - 1);
    // Everything after the second comma goes here, further commas included; in pixel data HexValue
    // then refuses them.
    c = all.substr(second + 1);
    return true;
}

}  // namespace

// Errors are added to the base: a syntax error gives 81h in the first byte, NotAllowed gives 82h
// in the second.
std::array<uint8_t, 6> StatusBytesFor(Verdict verdict) {
    std::array<uint8_t, 6> status;
    status.fill(StatusBase);
    switch (verdict) {
    case Verdict::Ok: break;
    case Verdict::SyntaxError: status[0] |= 0x01; break;
    case Verdict::InvalidCommand: status[0] |= 0x02; break;
    case Verdict::NotAllowed: status[1] |= 0x02; break;
    }
    return status;
}

std::optional<LogoRowRequest> ParseLogoRow(const std::string& data) {
    std::string_view password, row, pixels;
    if (!SplitThree(data, password, row, pixels)) return std::nullopt;
    std::optional<int> number = RowNumber(row);
    if (!number || *number >= LogoHeight) return std::nullopt;
    // Two hex digits make one byte, so an odd count is refused. Fewer bytes than a full row are
    // accepted, even none; the upper limit keeps the loop below within the row.
    if (pixels.size() % 2 != 0 || pixels.size() > 2 * LogoRowBytes) return std::nullopt;

    LogoRowRequest parsed;
    parsed.password = std::string(password);
    parsed.row = *number;
    for (size_t i = 0; i < pixels.size(); i += 2) {
        int high = HexValue(pixels[i]);
        int low = HexValue(pixels[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        // "A5" becomes 10 * 16 + 5 = 165.
        parsed.pixels[i / 2] = static_cast<uint8_t>(high * 16 + low);
    }
    return parsed;
}

// Looser than ParseLogoRow: neither the pixels nor the upper limit is checked, so a number up to
// 999 can come back for a request that LogoRow would refuse.
std::optional<int> LogoRowNumber(const Request& request) {
    if (request.cmd != CmdLogoRow) return std::nullopt;
    std::string_view password, row, pixels;
    if (!SplitThree(request.data, password, row, pixels)) return std::nullopt;
    return RowNumber(row);
}

std::string DataForLog(const Request& request) {
    if (request.cmd != CmdLogoRow) return request.data;
    size_t comma = request.data.find(',');
    // Without a comma the password cannot be told from the rest, so the whole field is hidden.
    if (comma == std::string::npos) return "***";
    return "***" + request.data.substr(comma);
}

Printer::Outcome Printer::Execute(const Request& request) {
    switch (request.cmd) {
    case CmdPrintOption: return PrintOption(request.data);
    case CmdLogoRow: return LogoRow(request.data);
    case CmdPrinterStatus: return {Verdict::Ok};
    default: return {Verdict::InvalidCommand};
    }
}

// The first character selects the option and the rest is its value. "L1" turns logo printing on,
// "L0" off, and a bare "L" is a syntax error.
Printer::Outcome Printer::PrintOption(const std::string& data) {
    if (data.empty()) return {Verdict::SyntaxError};
    char option = data[0];
    std::string value = data.substr(1);
    bool known = (option >= '0' && option <= '7') || option == 'C' || option == 'I' || option == 'J' || option == 'L';
    if (!known) return {Verdict::SyntaxError};
    if (option != 'L') return {Verdict::Ok};  // accepted; nothing here depends on it
    if (value != "0" && value != "1") return {Verdict::SyntaxError};
    logoPrinting_ = value == "1";
    Outcome outcome{Verdict::Ok};
    // Set on each accepted L command, even when the value is the same as before.
    outcome.optionChanged = true;
    return outcome;
}

Printer::Outcome Printer::LogoRow(const std::string& data) {
    std::optional<LogoRowRequest> parsed = ParseLogoRow(data);
    // The layout is judged before the password, so a malformed row with a wrong password is a
    // syntax error, not NotAllowed.
    if (!parsed) return {Verdict::SyntaxError};
    if (parsed->password != password_) return {Verdict::NotAllowed};
    logo_[parsed->row] = parsed->pixels;
    stored_.set(parsed->row);
    Outcome outcome{Verdict::Ok};
    outcome.logoChanged = true;
    return outcome;
}

// The leftmost dot is the top bit. For x = 10 the byte is 1 and the shift 7 - 2 = 5. Callers must
// keep x below LogoWidth and y below LogoHeight, neither negative.
bool Printer::Dot(int x, int y) const {
    uint8_t byte = logo_[y][x / 8];
    return (byte >> (7 - x % 8)) & 1;
}

}  // namespace emulator
