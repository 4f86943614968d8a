#include "picture_file.h"

#include "cut_off_picture.h"
#include "native_file_name.h"

#include <os_error_text.h>

#include <QBuffer>
#include <QImageReader>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// What the operator reads for the system's reason an open or read failed.
struct SystemReason {
    int error;
    const char* text;
};
constexpr SystemReason SystemReasons[] = {
    {ENOENT, "файла нет"},
    {EACCES, "нет прав на чтение"},
    {EPERM, "нет прав на чтение"},
    {ENOTDIR, "часть пути — не папка"},
    {ELOOP, "символические ссылки ведут по кругу"},
    {ENAMETOOLONG, "слишком длинное имя"},
    {EIO, "ошибка ввода-вывода"},
    {EMFILE, "открыто слишком много файлов"},
    {ENFILE, "открыто слишком много файлов"},
    {ENOMEM, "не хватает памяти"},
};

QString systemReason(int error) {
    for (const SystemReason& reason : SystemReasons)
        if (reason.error == error) return QString::fromUtf8(reason.text);
    return QStringLiteral("ошибка системы");
}

QString systemText(int error) { return QString::fromStdString(OsErrorText(error)); }

EFOpenError openError(const QString& fileName, int error) {
    return EFOpenError(QStringLiteral("Не удаётся открыть файл %1: %2").arg(fileName, systemReason(error)), systemText(error));
}

EFOpenError readError(const QString& fileName, int error) {
    return EFOpenError(QStringLiteral("Не удаётся прочитать файл %1: %2").arg(fileName, systemReason(error)), systemText(error));
}

EInvalidGraphic tooLongFile(const QString& fileName, int64_t bytes) {
    return EInvalidGraphic(QStringLiteral("Файл %1 слишком велик для изображения (%2 байт, допустимо до %3)")
                               .arg(fileName)
                               .arg(bytes)
                               .arg(MaxPictureFileBytes));
}

// Reads `count` bytes at `offset`, fewer only where the file ends.
int64_t readAt(int fd, const QString& fileName, char* into, int64_t count, int64_t offset) {
    int64_t total = 0;
    while (total < count) {
        const ssize_t got = ::pread(fd, into + total, static_cast<size_t>(count - total), offset + total);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) throw readError(fileName, errno);
        if (got == 0) break;
        total += got;
    }
    return total;
}

// What a file that is not a regular one is, for the operator.
QString notRegularKind(mode_t mode) {
    if (S_ISDIR(mode)) return QStringLiteral("это папка");
    if (S_ISFIFO(mode)) return QStringLiteral("это именованный канал (FIFO)");
    if (S_ISCHR(mode) || S_ISBLK(mode)) return QStringLiteral("это устройство");
    if (S_ISSOCK(mode)) return QStringLiteral("это сокет");
    return QStringLiteral("это не обычный файл");
}

int openForReading(const QString& fileName) {
    const std::optional<QByteArray> name = NativeFileName(fileName);
    if (!name)
        throw EFOpenError(QStringLiteral("Не удаётся открыть файл %1: имя файла не в кодировке UTF-8, и в его папке "
                                         "есть другие файлы с неотличимыми от него именами. Переименуйте файл.")
                              .arg(fileName));
    // Without blocking: a FIFO with no writer must not hold the window up
    // until it is refused.
    int fd;
    do fd = ::open(name->constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) throw openError(fileName, errno);
    return fd;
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

}  // namespace

PictureFile::PictureFile(const QString& fileName) : name_(fileName), fd_(openForReading(fileName)) {
    struct stat status;
    const int error = ::fstat(fd_, &status) == 0 ? 0 : errno;
    if (error == 0 && S_ISREG(status.st_mode) && status.st_size <= MaxPictureFileBytes) return;
    ::close(fd_);
    if (error != 0) throw readError(fileName, error);
    if (!S_ISREG(status.st_mode))
        throw EFOpenError(QStringLiteral("Файл %1 не открывается как изображение: %2. Изображения открываются только "
                                         "из обычных файлов.")
                              .arg(fileName, notRegularKind(status.st_mode)));
    throw tooLongFile(fileName, status.st_size);
}

PictureFile::~PictureFile() { ::close(fd_); }

QByteArray PictureFile::ReadHead() const {
    // The largest BMP header and the start of a PNG's chunks fit many times.
    constexpr int64_t HeadBytes = 64 * 1024;
    QByteArray head(HeadBytes, Qt::Uninitialized);
    head.resize(readAt(fd_, name_, head.data(), HeadBytes, 0));
    return head;
}

QByteArray PictureFile::ReadAll() const {
    // One byte past the bound tells a file that grew since it was opened.
    constexpr int64_t Limit = MaxPictureFileBytes + 1;
    struct stat status;
    const int64_t expected = ::fstat(fd_, &status) == 0 ? status.st_size : 0;
    QByteArray bytes(std::min<int64_t>(expected + 1, Limit), Qt::Uninitialized);
    int64_t total = 0;
    while (true) {
        total += readAt(fd_, name_, bytes.data() + total, bytes.size() - total, total);
        if (total < bytes.size()) break;  // the end of the file
        if (total >= Limit) throw tooLongFile(name_, total);
        bytes.resize(std::min<int64_t>(2 * total, Limit));
    }
    bytes.resize(total);
    return bytes;
}

void CheckPictureSize(const QString& fileName, int64_t width, int64_t height) {
    const int limitMegabytes = QImageReader::allocationLimit();
    if (limitMegabytes <= 0 || width <= 0 || height <= 0) return;
    // Qt's reader counts four bytes a pixel whatever the format it decodes to.
    constexpr int64_t BytesPerPixel = 4;
    const int64_t maxPixels = int64_t{limitMegabytes} * 1024 * 1024 / BytesPerPixel;
    if (width > maxPixels / height)
        throw EInvalidGraphic(QStringLiteral("Изображение %1 слишком велико: %2 × %3 точек (в памяти оно заняло бы "
                                             "больше %4 МБ)")
                                  .arg(fileName)
                                  .arg(width)
                                  .arg(height)
                                  .arg(limitMegabytes));
}

void CheckHeaderSize(const QString& fileName, const QByteArray& bytes, const char* format) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    reader.setDecideFormatFromContent(false);
    const QSize size = reader.size();
    if (size.isValid()) CheckPictureSize(fileName, size.width(), size.height());
}

QImage DecodePicture(const QString& fileName, const QByteArray& bytes, const char* format, const QString& kind) {
    CheckHeaderSize(fileName, bytes, format);
    if (endsTooEarly(bytes, format))
        throw EInvalidGraphic(QStringLiteral("Файл %1 не является правильным %2: файл обрывается, не дойдя до конца "
                                             "изображения")
                                  .arg(fileName, kind));
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    reader.setDecideFormatFromContent(false);
    QImage image = reader.read();
    if (image.isNull())
        throw EInvalidGraphic(
            QStringLiteral("Файл %1 не является правильным %2: %3").arg(fileName, kind, decodingReason(reader.error())));
    // Premultiplied pixels lose their colour where alpha is low; colours are
    // read with alpha ignored, so keep them as stored.
    if (image.format() == QImage::Format_ARGB32_Premultiplied) image = image.convertToFormat(QImage::Format_ARGB32);
    giveEveryIndexAColour(image);
    return image;
}

QImage LoadPictureFile(const QString& fileName, const char* format, const QString& kind) {
    const PictureFile file(fileName);
    CheckHeaderSize(fileName, file.ReadHead(), format);
    return DecodePicture(fileName, file.ReadAll(), format, kind);
}
