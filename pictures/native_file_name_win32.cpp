#include "native_file_name.h"

// The wide API takes any Unicode name: a name in a QString is the file's own.
std::optional<QByteArray> NativeFileName(const QString& fileName) { return fileName.toUtf8(); }
