// bmp_decoding.h — a Windows BMP file's bytes made into a picture with every
// pixel defined.
//
// In order: a picture too large to decode is refused from its header; a
// file whose structure is unsound is refused with the reason (Qt's reader
// would show such files as garbage); run-length data is decoded here, with
// the pixels it skips white (Qt's reader leaves them as whatever memory
// held); everything else is decoded by Qt's reader; channels narrower than
// 8 bits are widened so that their full value is FFh.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// Both throw PictureRefusal::NotAPicture, with the reason in Russian naming the file.

// Refuses a BMP too large to decode by the header at the start of `bytes`
// (the file's head is enough).
void CheckBmpSize(const QString& fileName, const QByteArray& bytes);

// Decodes a whole BMP file, its size checked first.
QImage DecodeBmp(const QString& fileName, const QByteArray& bytes);
