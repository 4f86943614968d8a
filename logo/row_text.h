// row_text.h — the one encoder of a logo row into the pixel data of
// LoadLogoRow.
#pragma once

#include <string>
#include <vector>

#include "printer_logo.h"

namespace logo {

// The first ROWS rows of LOGO, each as its first BYTES bytes in two uppercase
// hexadecimal digits a byte, high half first ("0F", never "F" or "0f").
std::vector<std::string> EncodeRows(const LogoBits& logo, int rows, int bytes);

}  // namespace logo
