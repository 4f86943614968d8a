// blank_colour.h — the tool's own pixel rule, for unprepared pictures and
// the `exact` method alike.
#pragma once

#include <QRgb>

namespace logo {

// Only exactly white is blank: greys, tints and near-white FEFEFEh all print.
// Alpha is not looked at.
inline bool IsBlankColour(QRgb colour) { return (colour & 0xFFFFFFu) == 0xFFFFFFu; }

}  // namespace logo
