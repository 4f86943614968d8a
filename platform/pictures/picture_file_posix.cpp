// Opening and reading a picture file on POSIX: a regular file only, opened
// without blocking, read with pread.
#include "picture_file.h"

#include <os_error_text.h>

#include "native_file_name.h"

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

PictureRefusal openError(const QString& fileName, int error) {
    return PictureRefusal::Unreadable(QStringLiteral("Не удаётся открыть файл %1: %2").arg(fileName, systemReason(error)), systemText(error));
}

PictureRefusal readError(const QString& fileName, int error) {
    return PictureRefusal::Unreadable(QStringLiteral("Не удаётся прочитать файл %1: %2").arg(fileName, systemReason(error)), systemText(error));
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
        throw PictureRefusal::Unreadable(QStringLiteral("Не удаётся открыть файл %1: имя файла не в кодировке UTF-8, и в его папке "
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

}  // namespace

PictureFile::PictureFile(const QString& fileName) : name_(fileName), fd_(openForReading(fileName)) {
    struct stat status;
    const int error = ::fstat(fd_, &status) == 0 ? 0 : errno;
    if (error == 0 && S_ISREG(status.st_mode) && status.st_size <= MaxPictureFileBytes) return;
    ::close(fd_);
    if (error != 0) throw readError(fileName, error);
    if (!S_ISREG(status.st_mode))
        throw PictureRefusal::Unreadable(QStringLiteral("Файл %1 не открывается как изображение: %2. Изображения открываются только "
                                         "из обычных файлов.")
                              .arg(fileName, notRegularKind(status.st_mode)));
    throw TooLongPictureFile(fileName, status.st_size);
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
        if (total >= Limit) throw TooLongPictureFile(name_, total);
        bytes.resize(std::min<int64_t>(2 * total, Limit));
    }
    bytes.resize(total);
    return bytes;
}

