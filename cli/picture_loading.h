// picture_loading.h — the one place fplogo-cli reads a picture file, through
// the safe picture reader the window reads through too.
#pragma once

#include "printer_logo.h"

#include <QImage>
#include <QString>

struct LoadedPicture {
    QImage image;                                             // null when the file could not be read
    logo::PictureFormat format = logo::PictureFormat::other;  // as the file's contents say
    QString error;  // why (Russian, the system's reason after it); empty on success
};

// Reads and decodes PATH in whatever format its contents are: a BMP exactly
// as the window reads one, any other format Qt decodes with the same checks
// (a regular file, bounded in size, the decoded size taken from the header
// before decoding).
LoadedPicture LoadPicture(const QString& path);
