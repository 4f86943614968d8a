// The two commands of the logo tool: print options (43) and one logo row (115).
#include "link_state.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr int32_t PrintOptionCommand = 43;
constexpr int32_t LastLogoRow = 95;

char PrintOptionBuffer[300];
static_assert(sizeof PrintOptionBuffer > link_internal::MaxRequestData,
              "the option character, the longest value and a terminator");

// The option character, or 0 when the option is not one of 0..7, C, I, J, L.
char OptionCharacter(int32_t option) {
    if (option >= 0 && option <= 7) return static_cast<char>('0' + option);
    if (option == 'C' || option == 'I' || option == 'J' || option == 'L') return static_cast<char>(option);
    return 0;
}

}  // namespace

using link_internal::LogoRowCommand;
using link_internal::LogoRowDataSize;
using link_internal::MaxRequestData;

int32_t link_internal::ComposeLogoRowData(const char* password, int32_t row, const char* pixelData,
                                          char (&data)[LogoRowDataSize]) {
    const int composed = std::snprintf(data, sizeof data, "%s,%d,%s", password, row, pixelData);
    return composed < 0 || composed > MaxRequestData ? -1 : composed;
}

// Data that would not fit one request frame are refused whole, never cut
// short: a cut value would program something the caller did not ask for.
int32_t SetPrintOption(WindowHandle window, ResultCallback callback, int32_t tag, int32_t option, const char* value) {
    const char character = OptionCharacter(option);
    if (character == 0) return -1;
    if (value == nullptr) value = "";
    const std::size_t valueLength = strnlen(value, MaxRequestData);
    if (valueLength + 1 > static_cast<std::size_t>(MaxRequestData)) return -1;

    PrintOptionBuffer[0] = character;
    std::memcpy(PrintOptionBuffer + 1, value, valueLength + 1);
    return ExecCommand(window, callback, tag, PrintOptionCommand, PrintOptionBuffer);
}

int32_t LoadLogoRow(WindowHandle window, ResultCallback callback, int32_t tag, const char* password, int32_t row,
                    const char* pixelData) {
    if (row < 0 || row > LastLogoRow) return -1;
    if (password == nullptr) password = "";
    if (pixelData == nullptr) pixelData = "";

    char data[LogoRowDataSize];
    if (link_internal::ComposeLogoRowData(password, row, pixelData, data) < 0) return -1;
    return ExecCommand(window, callback, tag, LogoRowCommand, data);
}
