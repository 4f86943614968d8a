// Writing a picture under the name the operator gave, on Windows: a new name
// or a disk file replaced whole, never a folder, a device or a pipe.
#include "output_file.h"

#include <QString>

#include <windows.h>

#include <string>

namespace {

std::wstring Wide(const QString& text) { return text.toStdWString(); }

QString WindowsReason(DWORD code) {
    switch (code) {
    case ERROR_ACCESS_DENIED: return QStringLiteral("нет прав на запись (ошибка Windows 5)");
    case ERROR_PATH_NOT_FOUND: return QStringLiteral("нет такой папки (ошибка Windows 3)");
    case ERROR_DISK_FULL: return QStringLiteral("на диске нет места (ошибка Windows 112)");
    case ERROR_SHARING_VIOLATION: return QStringLiteral("файл занят другой программой (ошибка Windows 32)");
    default: return QStringLiteral("ошибка Windows %1").arg(code);
    }
}

// Why an existing NAME may not be replaced, or empty when it may (or does
// not exist).
QString Refusal(const std::wstring& name) {
    const DWORD attributes = ::GetFileAttributesW(name.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return {};
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return QStringLiteral("это папка");
    const HANDLE file = ::CreateFileW(name.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return {};
    const DWORD type = ::GetFileType(file);
    ::CloseHandle(file);
    if (type != FILE_TYPE_DISK) return QStringLiteral("это не обычный файл, а устройство или канал");
    return {};
}

}  // namespace

QString OutputFileName(const QByteArray& name) { return QString::fromUtf8(name); }

QString WriteOutputFile(const QByteArray& name, const QByteArray& bytes) {
    return WriteOutputFile(OutputFileName(name), bytes);
}

QString WriteOutputFile(const QString& target, const QByteArray& bytes) {
    const std::wstring wideTarget = Wide(target);
    if (QString refusal = Refusal(wideTarget); !refusal.isEmpty()) return refusal;
    // Written beside the target, then moved over it: never half a picture.
    const std::wstring temporary = wideTarget + L".fplogo-new";
    const HANDLE file = ::CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                                      nullptr);
    if (file == INVALID_HANDLE_VALUE) return WindowsReason(::GetLastError());
    DWORD written = 0;
    const bool whole = ::WriteFile(file, bytes.constData(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                       written == static_cast<DWORD>(bytes.size()) && ::FlushFileBuffers(file);
    const DWORD writeError = whole ? 0 : ::GetLastError();
    ::CloseHandle(file);
    if (!whole || !::MoveFileExW(temporary.c_str(), wideTarget.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        const DWORD error = whole ? ::GetLastError() : writeError;
        ::DeleteFileW(temporary.c_str());
        return WindowsReason(error);
    }
    return {};
}
