#include "picture_loading.h"

#include "bmp_decoding.h"
#include "picture_file.h"

#include <QBuffer>
#include <QImageReader>

namespace {

// The format the file's first bytes show ("bmp", "png", ...), or "" for none.
QByteArray FormatOf(const QByteArray& head) {
    QBuffer buffer;
    buffer.setData(head);
    buffer.open(QIODevice::ReadOnly);
    return QImageReader::imageFormat(&buffer);
}

}  // namespace

LoadedPicture LoadPicture(const QString& path) {
    try {
        const PictureFile file(path);
        const QByteArray head = file.ReadHead();
        const QByteArray format = FormatOf(head);
        if (format.isEmpty())
            return {QImage(), QStringLiteral("Файл %1 не является изображением: формат не распознан").arg(path)};
        if (format == "bmp") {
            CheckBmpSize(path, head);
            return {DecodeBmp(path, file.ReadAll()), {}};
        }
        CheckHeaderSize(path, head, format.constData());
        return {DecodePicture(path, file.ReadAll(), format.constData(), QString::fromLatin1(format.toUpper())), {}};
    } catch (const Exception& refusal) {
        if (refusal.Detail().isEmpty()) return {QImage(), refusal.Message()};
        return {QImage(), QStringLiteral("%1 (%2)").arg(refusal.Message(), refusal.Detail())};
    }
}
