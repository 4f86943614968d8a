/*
 * Recovers the on-disk bytes of a name by decoding each folder entry and comparing it with the
 * wanted name, parent folders first.
 */
#include "native_file_name.h"

#include <QFile>
#include <dirent.h>
#include <sys/stat.h>

std::optional<QByteArray> NativeFileName(const QString& fileName) {
    const QByteArray encoded = QFile::encodeName(fileName);
    struct stat status;
    // lstat does not follow links, so a dangling link still counts as present.
    if (!fileName.contains(QChar::ReplacementCharacter) || ::lstat(encoded.constData(), &status) == 0) return encoded;

    const qsizetype slash = fileName.lastIndexOf(QLatin1Char('/'));
    const QString leaf = fileName.mid(slash + 1);
    QByteArray folder = QByteArrayLiteral(".");
    QByteArray prefix;  // what goes before the entry's name
    if (slash == 0) {
        folder = prefix = QByteArrayLiteral("/");
    } else if (slash > 0) {
        // A parent's name may be damaged too; each call drops one component, so the recursion
        // ends.
        const std::optional<QByteArray> parent = NativeFileName(fileName.left(slash));
        if (!parent) return std::nullopt;
        folder = *parent;
        prefix = *parent + '/';
    }

    DIR* dir = ::opendir(folder.constData());
    // The caller's own open then meets the system's error.
    if (!dir) return encoded;
    std::optional<QByteArray> found;
    bool ambiguous = false;
    while (const dirent* entry = ::readdir(dir)) {
        if (QFile::decodeName(entry->d_name) != leaf) continue;
        // A second match sets this and ends the scan.
        ambiguous = found.has_value();
        found = prefix + entry->d_name;
        if (ambiguous) break;
    }
    ::closedir(dir);
    if (ambiguous) return std::nullopt;
    return found ? *found : encoded;
}
