#include "picture_file.h"

#include "cut_off_picture.h"
#include "picture_checks.h"
#include "native_file_name.h"

#include <file_errors.h>
#include <regular_file.h>
#include <whole_file.h>

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

// The system's reason an open or read failed, said once: its words and its
// name ("нет такого файла или папки (ENOENT)") in the message itself, so that
// a caller that adds the detail in brackets repeats nothing.
QString systemReason(int error) { return QString::fromStdString(files::ErrorText(error)); }

PictureRefusal openError(const QString& fileName, int error) {
    return PictureRefusal::Unreadable(
        QStringLiteral("Не удаётся открыть файл %1: %2").arg(fileName, systemReason(error)));
}

PictureRefusal readError(const QString& fileName, int error) {
    return PictureRefusal::Unreadable(
        QStringLiteral("Не удаётся прочитать файл %1: %2").arg(fileName, systemReason(error)));
}

// What a file that is not a regular one is, for the operator.
QString notRegularKind(files::Kind kind) { return QString::fromUtf8(files::KindWords(kind)); }

// Reads `count` bytes at `offset`, fewer only where the file ends.
int64_t readAt(const files::RegularFile& file, const QString& fileName, char* into, int64_t count, int64_t offset) {
    int64_t got = 0;
    if (const int error = file.ReadAt(offset, into, count, got)) throw readError(fileName, error);
    return got;
}

// Qt's reasons, in Russian.
QString decodingReason(QImageReader::ImageReaderError error) {
    switch (error) {
    case QImageReader::UnsupportedFormatError: return QStringLiteral("формат не распознан");
    case QImageReader::InvalidDataError: return QStringLiteral("данные изображения повреждены");
    case QImageReader::DeviceError: return QStringLiteral("данные не удаётся прочитать");
    default: return QStringLiteral("данные изображения не удаётся разобрать");
    }
}

// A decoder may leave colour indexes past a short colour table; every index
// gets a colour, white (blank, as a transparent pixel) where the table has
// none, so that no pixel read or painted is undefined.
void giveEveryIndexAColour(QImage& image) {
    if (image.format() != QImage::Format_Indexed8 && image.format() != QImage::Format_Mono &&
        image.format() != QImage::Format_MonoLSB)
        return;
    const qsizetype indexes = qsizetype{1} << image.depth();
    QList<QRgb> table = image.colorTable();
    if (table.size() >= indexes) return;
    table.resize(indexes, qRgb(255, 255, 255));
    image.setColorTable(table);
}

// Formats whose reader decodes a file that ends too early without a word.
struct EndCheck {
    const char* format;
    bool (*reachesItsEnd)(const QByteArray& file);
};
constexpr EndCheck EndChecks[] = {
    {"jpeg", JpegReachesItsEnd},
    {"jpg", JpegReachesItsEnd},
    {"gif", GifReachesItsEnd},
};

bool endsTooEarly(const QByteArray& bytes, const char* format) {
    for (const EndCheck& check : EndChecks)
        if (std::strcmp(check.format, format) == 0) return !check.reachesItsEnd(bytes);
    return false;
}

bool needsEndCheck(const char* format) {
    for (const EndCheck& check : EndChecks)
        if (std::strcmp(check.format, format) == 0) return true;
    return false;
}

PictureRefusal cutOff(const QString& fileName, const QString& kind) {
    return PictureRefusal::NotAPicture(
        QStringLiteral("Файл %1 не является правильным %2: файл обрывается, не дойдя до конца изображения")
            .arg(fileName, kind));
}

// Sixteen bits a channel (or more) add nothing to a one-bit logo and double
// the memory every later step takes: the picture is kept at eight.
QImage eightBitsAChannel(QImage image) {
    switch (image.format()) {
    case QImage::Format_Grayscale16: return image.convertToFormat(QImage::Format_Grayscale8);
    case QImage::Format_ARGB32_Premultiplied:
        // Premultiplied pixels lose their colour where alpha is low; colours
        // are read with alpha ignored, so keep them as stored.
        return image.convertToFormat(QImage::Format_ARGB32);
    default:
        if (image.depth() <= 32) return image;
        return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    }
}

// Reads the one picture of `format` from `device`; refused when Qt's reader
// cannot make it out.
QImage decodeFrom(QIODevice& device, const QString& fileName, const char* format, const QString& kind) {
    QImageReader reader(&device, format);
    reader.setDecideFormatFromContent(false);
    QImage image = reader.read();
    if (image.isNull())
        throw PictureRefusal::NotAPicture(QStringLiteral("Файл %1 не является правильным %2: %3")
                                              .arg(fileName, kind, decodingReason(reader.error())));
    image = eightBitsAChannel(std::move(image));
    giveEveryIndexAColour(image);
    return image;
}

// A picture whose pixels would take more than MEGABYTES of memory.
PictureRefusal TooLargePicture(const QString& fileName, int64_t width, int64_t height, int64_t megabytes) {
    return PictureRefusal::NotAPicture(
        QStringLiteral("Изображение %1 слишком велико: %2 × %3 точек (в памяти оно заняло бы больше %4 МБ)")
            .arg(fileName)
            .arg(width)
            .arg(height)
            .arg(megabytes));
}

}  // namespace

PictureFile::PictureFile(const QString& fileName) : name_(fileName), file_(std::make_unique<files::RegularFile>()) {
    const std::optional<QByteArray> name = NativeFileName(fileName);
    if (!name)
        throw PictureRefusal::Unreadable(
            QStringLiteral("Не удаётся открыть файл %1: имя файла не в кодировке UTF-8, и в его папке "
                           "есть другие файлы с неотличимыми от него именами. Переименуйте файл.")
                .arg(fileName));
    // Without blocking: a FIFO with no writer must not hold the window up
    // until it is refused.
    const int error = file_->Open(name->constData(), MaxPictureFileBytes);
    if (error == 0) return;
    if (error == EISDIR || error == EINVAL)
        throw PictureRefusal::Unreadable(
            QStringLiteral("Файл %1 не открывается как изображение: %2. Изображения открываются только "
                           "из обычных файлов.")
                .arg(fileName, notRegularKind(file_->What())));
    if (error == EFBIG) throw TooLongPictureFile(fileName, file_->Size());
    throw openError(fileName, error);
}

PictureFile::~PictureFile() = default;

int PictureFile::Descriptor() const { return file_->Descriptor(); }

QByteArray PictureFile::ReadHead() const {
    // The largest BMP header and the start of a PNG's chunks fit many times.
    constexpr int64_t HeadBytes = 64 * 1024;
    QByteArray head(HeadBytes, Qt::Uninitialized);
    head.resize(readAt(*file_, name_, head.data(), HeadBytes, 0));
    return head;
}

QByteArray PictureFile::ReadAll() const {
    // One byte past the bound tells a file that grew since it was opened.
    constexpr int64_t Limit = MaxPictureFileBytes + 1;
    QByteArray bytes(std::min<int64_t>(file_->Size() + 1, Limit), Qt::Uninitialized);
    int64_t total = 0;
    while (true) {
        total += readAt(*file_, name_, bytes.data() + total, bytes.size() - total, total);
        if (total < bytes.size()) break;  // the end of the file
        if (total >= Limit) throw TooLongPictureFile(name_, total);
        bytes.resize(std::min<int64_t>(2 * total, Limit));
    }
    bytes.resize(total);
    return bytes;
}

PictureRefusal TooLongPictureFile(const QString& fileName, int64_t bytes) {
    return PictureRefusal::NotAPicture(
        QStringLiteral("Файл %1 слишком велик для изображения (%2 байт, допустимо до %3)")
            .arg(fileName)
            .arg(bytes)
            .arg(MaxPictureFileBytes));
}

void CheckPictureSize(const QString& fileName, int64_t width, int64_t height, QImage::Format decoded) {
    const int limitMegabytes = QImageReader::allocationLimit();
    if (limitMegabytes <= 0 || width <= 0 || height <= 0) return;
    // Qt's reader counts at least four bytes a pixel, and more for a format
    // that takes more (16 bits a channel).
    const int64_t bytesPerPixel = std::max<int64_t>(
        4, decoded == QImage::Format_Invalid ? 4 : (QImage::toPixelFormat(decoded).bitsPerPixel() + 7) / 8);
    const int64_t maxPixels = int64_t{limitMegabytes} * 1024 * 1024 / bytesPerPixel;
    if (width > maxPixels / height) throw TooLargePicture(fileName, width, height, limitMegabytes);
}

int64_t WorkingBytesPerPixel(QImage::Format decoded) {
    constexpr int64_t OpaqueCopy = 4;  // RGB32, laid over white and scaled
    if (decoded == QImage::Format_Invalid) decoded = QImage::Format_ARGB32;
    const int64_t decodedBytes = (QImage::toPixelFormat(decoded).bitsPerPixel() + 7) / 8;
    if (decoded == QImage::Format_Grayscale16) return std::max<int64_t>(decodedBytes + 1, 1 + OpaqueCopy);
    if (decodedBytes > 4) return std::max<int64_t>(decodedBytes + 4, 4 + OpaqueCopy);
    return decodedBytes + OpaqueCopy;
}

void CheckPictureMemory(const QString& fileName, int64_t width, int64_t height, QImage::Format decoded) {
    if (width <= 0 || height <= 0) return;
    const int64_t perPixel = WorkingBytesPerPixel(decoded);
    if (width > MaxPictureWorkingBytes / perPixel / height)
        throw TooLargePicture(fileName, width, height, MaxPictureWorkingBytes / (1024 * 1024));
}

void CheckHeaderSize(const QString& fileName, const QByteArray& bytes, const char* format) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    reader.setDecideFormatFromContent(false);
    const QSize size = reader.size();
    if (!size.isValid()) return;
    const QImage::Format decoded = reader.imageFormat();
    CheckPictureSize(fileName, size.width(), size.height(), decoded);
    CheckPictureMemory(fileName, size.width(), size.height(), decoded);
}

QImage DecodePicture(const QString& fileName, const QByteArray& bytes, const char* format, const QString& kind) {
    CheckHeaderSize(fileName, bytes, format);
    if (endsTooEarly(bytes, format)) throw cutOff(fileName, kind);
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return decodeFrom(buffer, fileName, format, kind);
}

QImage DecodePictureFile(const PictureFile& file, const QString& fileName, const char* format, const QString& kind) {
    CheckHeaderSize(fileName, file.ReadHead(), format);
    if (needsEndCheck(format) && endsTooEarly(file.ReadAll(), format)) throw cutOff(fileName, kind);
    // The reader takes the file from its descriptor: the file's bytes are
    // not held in memory beside the picture decoded from them.
    QFile device;
    // From the start, whatever position the earlier reads left the
    // descriptor at.
    if (!device.open(file.Descriptor(), QIODevice::ReadOnly, QFileDevice::DontCloseHandle) || !device.seek(0))
        throw PictureRefusal::Unreadable(QStringLiteral("Не удаётся прочитать файл %1").arg(fileName));
    return decodeFrom(device, fileName, format, kind);
}

QImage LoadPictureFile(const QString& fileName, const char* format, const QString& kind) {
    const PictureFile file(fileName);
    return DecodePictureFile(file, fileName, format, kind);
}
