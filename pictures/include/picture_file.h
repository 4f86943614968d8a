// picture_file.h — reading a picture file the operator chose, trusting
// nothing about it: not its kind, not its length, not its header.
//
// The steps, for any format Qt's image reader knows:
//   1. PictureFile: only a regular file is opened for reading (FIFOs,
//      folders and devices are refused before a byte is read), and only one
//      of at most MaxPictureFileBytes.
//   2. From the file's head, before the rest is read: a picture whose
//      decoded image Qt's reader would refuse for its allocation limit is
//      refused from its header's width and height, and so is one that
//      would take more than 200 MB on its way to a logo (picture_checks.h).
//   3. DecodePictureFile: Qt's reader for the one format asked for, on the
//      file's descriptor; the decoded picture has eight bits a channel at
//      most and a colour for every pixel. A JPEG or GIF that ends before its
//      picture does (which Qt's reader would fill in silently) is refused
//      first.
// LoadPictureFile does all three. A format that needs checks of its own
// (BMP) takes the steps itself with its checks in between.
//
// Every refusal throws a PictureRefusal (picture_refusal.h) with a message in
// Russian that names the file; the system's own error text, when there is
// one, is its detail. Unreadable: the file cannot be opened or read, or is no
// regular file. NotAPicture: its contents are not a picture of the format
// asked for, or are too large.
#pragma once

#include "picture_refusal.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <cstdint>
#include <memory>

namespace files {
class RegularFile;
}

// No picture worth a logo comes near this; a larger file is refused before
// it is read into memory.
constexpr int64_t MaxPictureFileBytes = 256 * 1024 * 1024;

// A regular file, opened without blocking, of at most MaxPictureFileBytes.
class PictureFile {
public:
    explicit PictureFile(const QString& fileName);
    ~PictureFile();
    PictureFile(const PictureFile&) = delete;
    PictureFile& operator=(const PictureFile&) = delete;

    // The first bytes, enough for any picture header (the whole file when it
    // is shorter).
    QByteArray ReadHead() const;
    // The whole file.
    QByteArray ReadAll() const;
    // The open file (a C runtime descriptor on Windows), read from its start
    // by whoever reads it; it stays owned by this object.
    int Descriptor() const;

private:
    QString name_;
    std::unique_ptr<files::RegularFile> file_;
};

// Checks the size in the file's header and decodes the file as `format`
// from its descriptor (a JPEG or GIF is read whole once, to tell whether it
// is cut off).
QImage DecodePictureFile(const PictureFile& file, const QString& fileName, const char* format, const QString& kind);

// Opens the file, checks the size in its header and decodes it.
QImage LoadPictureFile(const QString& fileName, const char* format, const QString& kind);
