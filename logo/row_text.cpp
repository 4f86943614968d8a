/*
 * Turns the rows of a logo into hexadecimal text through a digit table, one string a row.
 */
#include "row_text.h"

namespace logo {

std::vector<std::string> EncodeRows(const LogoBits& logo, int rows, int bytes) {
    static constexpr char Digits[] = "0123456789ABCDEF";
    std::vector<std::string> texts;
    texts.reserve(rows);
    for (int y = 0; y < rows; ++y) {
        const LogoBits::Row& row = logo.RowBytes(y);
        std::string text;
        text.reserve(2 * bytes);
        for (int c = 0; c < bytes; ++c) {
            // The high half is looked up first: 0x3C gives 3, then C.
            text += Digits[row[c] >> 4];
            text += Digits[row[c] & 0x0F];
        }
        texts.push_back(std::move(text));
    }
    return texts;
}

}  // namespace logo
