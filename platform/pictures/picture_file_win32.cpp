// Opening and reading a picture file on Windows: any Unicode name (the wide
// API), a disk file only (GetFileType: a pipe, a console or a port is refused
// before a byte is read), the same size bound as everywhere. The handle is
// kept as a C runtime descriptor, the class's one field for it.
#include "picture_file.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <algorithm>

namespace {

struct SystemReason {
    DWORD code;
    const char* text;
};
// What the operator reads for the system's reason an open or read failed.
constexpr SystemReason SystemReasons[] = {
    {ERROR_FILE_NOT_FOUND, "файла нет"},
    {ERROR_PATH_NOT_FOUND, "такой папки нет"},
    {ERROR_ACCESS_DENIED, "нет прав на чтение"},
    {ERROR_SHARING_VIOLATION, "файл занят другой программой"},
    {ERROR_LOCK_VIOLATION, "файл занят другой программой"},
    {ERROR_INVALID_NAME, "неправильное имя файла"},
    {ERROR_FILENAME_EXCED_RANGE, "слишком длинное имя"},
    {ERROR_TOO_MANY_OPEN_FILES, "открыто слишком много файлов"},
    {ERROR_NOT_ENOUGH_MEMORY, "не хватает памяти"},
    {ERROR_NOT_READY, "устройство не готово"},
    {ERROR_CRC, "ошибка ввода-вывода"},
    {ERROR_READ_FAULT, "ошибка ввода-вывода"},
};

QString systemReason(DWORD code) {
    for (const SystemReason& reason : SystemReasons)
        if (reason.code == code) return QString::fromUtf8(reason.text);
    return QStringLiteral("ошибка системы");
}

// The system's own words, as a detail, with the code.
QString systemText(DWORD code) {
    wchar_t* text = nullptr;
    ::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                     nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    QString words = text != nullptr ? QString::fromWCharArray(text).trimmed() : QString();
    ::LocalFree(text);
    return QStringLiteral("%1 (ошибка Windows %2)").arg(words).arg(code).trimmed();
}

PictureRefusal openError(const QString& fileName, DWORD code) {
    return PictureRefusal::Unreadable(QStringLiteral("Не удаётся открыть файл %1: %2").arg(fileName, systemReason(code)), systemText(code));
}

PictureRefusal readError(const QString& fileName, DWORD code) {
    return PictureRefusal::Unreadable(QStringLiteral("Не удаётся прочитать файл %1: %2").arg(fileName, systemReason(code)), systemText(code));
}

HANDLE handleOf(int fd) { return reinterpret_cast<HANDLE>(::_get_osfhandle(fd)); }

// Reads `count` bytes at `offset`, fewer only where the file ends.
int64_t readAt(int fd, const QString& fileName, char* into, int64_t count, int64_t offset) {
    int64_t total = 0;
    while (total < count) {
        OVERLAPPED at{};
        at.Offset = static_cast<DWORD>(offset + total);
        at.OffsetHigh = static_cast<DWORD>((offset + total) >> 32);
        DWORD got = 0;
        const DWORD chunk = static_cast<DWORD>(std::min<int64_t>(count - total, 1 << 30));
        if (!::ReadFile(handleOf(fd), into + total, chunk, &got, &at)) {
            const DWORD code = ::GetLastError();
            if (code == ERROR_HANDLE_EOF) break;
            throw readError(fileName, code);
        }
        if (got == 0) break;
        total += got;
    }
    return total;
}

int64_t sizeOf(int fd, const QString& fileName) {
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(handleOf(fd), &size)) throw readError(fileName, ::GetLastError());
    return size.QuadPart;
}

// A folder opens too (backup semantics), so that it is refused as a folder
// rather than as a file without rights.
int openForReading(const QString& fileName) {
    const HANDLE file = ::CreateFileW(reinterpret_cast<const wchar_t*>(fileName.utf16()), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) throw openError(fileName, ::GetLastError());
    const int fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(file), _O_RDONLY | _O_BINARY);
    if (fd < 0) {
        ::CloseHandle(file);
        throw openError(fileName, ERROR_TOO_MANY_OPEN_FILES);
    }
    return fd;
}

// What a handle that is not a disk file is, for the operator; "" for a disk file.
QString notRegularKind(HANDLE file) {
    switch (::GetFileType(file)) {
    case FILE_TYPE_PIPE: return QStringLiteral("это именованный канал");
    case FILE_TYPE_CHAR: return QStringLiteral("это устройство");
    case FILE_TYPE_DISK: break;
    default: return QStringLiteral("это не обычный файл");
    }
    BY_HANDLE_FILE_INFORMATION information{};
    if (::GetFileInformationByHandle(file, &information) && (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return QStringLiteral("это папка");
    return {};
}

}  // namespace

PictureFile::PictureFile(const QString& fileName) : name_(fileName), fd_(openForReading(fileName)) {
    const QString kind = notRegularKind(handleOf(fd_));
    if (!kind.isEmpty()) {
        ::_close(fd_);
        throw PictureRefusal::Unreadable(QStringLiteral("Файл %1 не открывается как изображение: %2. Изображения открываются только "
                                         "из обычных файлов.")
                              .arg(fileName, kind));
    }
    int64_t size = 0;
    try {
        size = sizeOf(fd_, fileName);
    } catch (...) {
        ::_close(fd_);
        throw;
    }
    if (size <= MaxPictureFileBytes) return;
    ::_close(fd_);
    throw TooLongPictureFile(fileName, size);
}

PictureFile::~PictureFile() { ::_close(fd_); }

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
    const int64_t expected = sizeOf(fd_, name_);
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
