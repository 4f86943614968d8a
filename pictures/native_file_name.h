// native_file_name.h — the bytes of a file's name on disk, for a name that
// came through a QString.
//
// Qt decodes file names as UTF-8. A name on disk that is not valid UTF-8
// decodes with U+FFFD in place of each stray byte, and encoding it again
// gives other bytes, so the file would seem missing. Such a name is looked
// up among the entries of its folder. On Windows the name is the file's own,
// in UTF-8, as the file reader takes it.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// The name to give the system: the encoded name when a file has it (or when
// nothing in the folder fits better), else the one entry of the folder whose
// name decodes to `fileName`. Nothing when several entries do: the name
// cannot tell them apart.
std::optional<QByteArray> NativeFileName(const QString& fileName);
