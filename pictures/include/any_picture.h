// any_picture.h — reading a picture file whatever its format: the format is
// taken from what the file holds, never from its name, so a PNG named
// logo.jpg still opens as the PNG it is.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

struct AnyPicture {
    QImage image;
    QByteArray format;  // as Qt's reader names it: "bmp", "png", "jpeg", ...
};

// Opens the file and reads the picture in it: a BMP exactly as the BMP
// checks and decoding read one (bmp_decoding.h), any other format Qt reads
// here as picture_file.h decodes one, with the same checks. Throws
// as they do; a file whose first bytes no reader knows (an empty one among
// them) is refused as no picture at all.
AnyPicture LoadAnyPictureFile(const QString& fileName);
