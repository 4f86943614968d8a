/*
 * Picks the decoder by the file's leading bytes: a BMP goes through the BMP size check and decoder
 * in memory, any other recognised format through DecodePictureFile on the open file.
 */
#include "any_picture.h"

#include "bmp_decoding.h"
#include "picture_file.h"

#include <QBuffer>
#include <QImageReader>

namespace {

// The format the file's first bytes show, or "" for none.
QByteArray formatOf(const QByteArray& head) {
    QBuffer buffer;
    buffer.setData(head);
    buffer.open(QIODevice::ReadOnly);
    return QImageReader::imageFormat(&buffer);
}

}  // namespace

AnyPicture LoadAnyPictureFile(const QString& fileName) {
    const PictureFile file(fileName);
    const QByteArray head = file.ReadHead();
    const QByteArray format = formatOf(head);
    if (format.isEmpty())
        throw PictureRefusal::NotAPicture(
            QStringLiteral("Файл %1 не является изображением: %2формат не распознан")
                .arg(fileName, head.isEmpty() ? QStringLiteral("файл пуст, ") : QString()));
    if (format == "bmp") {
        // The head is enough for this check, so an oversized BMP is refused before ReadAll loads
        // the rest.
        CheckBmpSize(fileName, head);
        return {DecodeBmp(fileName, file.ReadAll()), format};
    }
    return {DecodePictureFile(file, fileName, format.constData(), QString::fromLatin1(format.toUpper())), format};
}
