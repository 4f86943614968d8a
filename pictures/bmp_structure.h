// bmp_structure.h — a structural check of a Windows BMP file before it is
// decoded. Qt's reader accepts some broken files silently (truncated pixel
// data, run-length data that runs off the picture, indexes past the palette),
// showing garbage; this check refuses them with a reason.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// Returns the reason, in Russian for the operator, why the file is not a
// sound BMP, or nothing when it is.
std::optional<QString> CheckBmpStructure(const QByteArray& file);

// The widths in bits of the red, green and blue channels of a 16- or 32-bit
// BMP; nothing for other depths or an unsound file.
struct BmpChannelBits {
    int red;
    int green;
    int blue;
};
std::optional<BmpChannelBits> BmpChannelWidths(const QByteArray& file);
