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
