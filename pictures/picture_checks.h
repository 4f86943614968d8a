// picture_checks.h — the size checks and the decoding the picture reader's
// files share; not part of the module's interface (picture_file.h).
#pragma once

#include "picture_refusal.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <cstdint>

// The refusal of a file longer than MaxPictureFileBytes.
PictureRefusal TooLongPictureFile(const QString& fileName, int64_t bytes);

// Refuses a picture of width × height pixels, decoded as `decoded`, that is
// too large for Qt's image reader (QImageReader::allocationLimit()).
void CheckPictureSize(const QString& fileName, int64_t width, int64_t height,
                      QImage::Format decoded = QImage::Format_Invalid);

// What a picture may take in memory at once on its way to a logo: decoded,
// brought to eight bits a channel, laid over white and scaled. With the
// programs' own memory this keeps each of them well below 300 MB.
constexpr int64_t MaxPictureWorkingBytes = 200 * 1024 * 1024;

// The bytes a pixel decoded as `decoded` takes at the worst moment: beside
// its eight-bit copy, or (at eight bits) beside the opaque copy that is
// scaled. Format_Invalid counts as four bytes.
int64_t WorkingBytesPerPixel(QImage::Format decoded);

// Refuses a picture of width × height pixels, decoded as `decoded`, that
// would take more than MaxPictureWorkingBytes.
void CheckPictureMemory(const QString& fileName, int64_t width, int64_t height, QImage::Format decoded);

// Refuses a picture too large to decode by the size Qt's reader for `format`
// finds in the header at the start of `bytes` (when it finds one).
void CheckHeaderSize(const QString& fileName, const QByteArray& bytes, const char* format);

// Decodes `bytes` as `format` ("bmp", "ico", "png", ...), never guessing the
// format from the contents, the header's size checked first. `kind` names
// the format in the message "Файл … не является правильным <kind>".
QImage DecodePicture(const QString& fileName, const QByteArray& bytes, const char* format, const QString& kind);
