// picture_bytes.h — picture files as bytes, for the tests of opening
// pictures: written by Qt, or with a header that claims another size.
#pragma once

#include <QByteArray>
#include <QImage>

// The picture written in `format` ("png", "jpeg", "ico", ...) by Qt's
// writer; empty when Qt cannot write it.
QByteArray PictureBytes(const QImage& picture, const char* format, int quality = -1);

// A PNG file whose IHDR chunk claims width x height (its check sum made to
// match), the rest of the file as it was.
QByteArray PngClaimingSize(const QByteArray& png, int width, int height);

// A JPEG file whose frame header claims width x height, the rest as it was.
QByteArray JpegClaimingSize(const QByteArray& jpeg, int width, int height);
