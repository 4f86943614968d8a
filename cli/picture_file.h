// picture_file.h — the one place fplogo-cli reads a picture file.
#pragma once

#include <QImage>
#include <QString>

struct PictureFile {
    QImage image;   // null when the file could not be read
    QString error;  // why (Russian, with the system's reason where there is one)
};

// Reads and decodes PATH: a regular file, opened without blocking (a FIFO or
// a device named by mistake never hangs the run), bounded in size before it
// is read. Any format Qt decodes.
PictureFile ReadPicture(const QString& path);
