// Writing a picture under the name the operator gave, on Windows: a new name
// or a disk file replaced whole, never a folder, a device or a pipe.
#include "output_file.h"

#include <file_errors.h>
#include <whole_file.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <windows.h>

#include <string>

namespace files {

namespace {

// Why an existing NAME may not be replaced, or empty when it may (or does
// not exist).
QString Refusal(const std::wstring& name) {
    const DWORD attributes = ::GetFileAttributesW(name.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return {};
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return QString::fromUtf8(files::KindWords(files::Kind::Folder));
    const HANDLE file = ::CreateFileW(name.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return {};
    const DWORD type = ::GetFileType(file);
    ::CloseHandle(file);
    switch (type) {
    case FILE_TYPE_DISK: return {};
    case FILE_TYPE_CHAR: return QString::fromUtf8(files::KindWords(files::Kind::Device));
    case FILE_TYPE_PIPE: return QString::fromUtf8(files::KindWords(files::Kind::Pipe));
    default: return QString::fromUtf8(files::KindWords(files::Kind::Other));
    }
}

}  // namespace

QString OutputFileName(const QByteArray& name) { return QString::fromUtf8(name); }

QString WriteOutputFile(const QByteArray& name, const QByteArray& bytes) {
    return WriteOutputFile(OutputFileName(name), bytes);
}

QString WriteOutputFile(const QString& target, const QByteArray& bytes) {
    if (QString refusal = Refusal(target.toStdWString()); !refusal.isEmpty()) return refusal;
    const QString folder = QDir::toNativeSeparators(QFileInfo(target).absolutePath());
    const int error = files::WriteWhole(folder.toStdString(), target.toStdString(), bytes.toStdString(),
                                        {".fplogo-preview-", 0, false, false});
    return error == 0 ? QString() : QString::fromStdString(files::ErrorText(error));
}

}  // namespace files
