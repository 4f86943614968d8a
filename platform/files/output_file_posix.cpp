/*
 * Judges what stands at the operator's name, follows a symbolic link to its real file, and hands
 * the bytes to files::WriteWhole for the replacement. Refusals and failures come back as Russian
 * text, an empty QString meaning success. The text overload encodes its path and joins the same
 * route.
 */
#include "output_file.h"

#include <os_error_text.h>
#include <whole_file.h>

#include <QFile>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <sys/stat.h>

namespace files {

namespace {

QString SystemReason(int error) { return QString::fromStdString(errors::OsErrorText(error)); }

QString NotRegularKind(mode_t mode) { return QString::fromUtf8(files::KindWords(files::KindOfMode(mode))); }

// The temporary file goes here, beside the target, so that the rename stays on one file system.
// "a.png" gives ".", "/a.png" gives "/", "/x/a.png" gives "/x".
QByteArray FolderOf(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0) return ".";
    if (slash == 0) return "/";
    return path.left(slash);
}

mode_t NewFileMode() {
    // umask can only be read by setting it, so the old mask is put back at once.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    // With a mask of 022 a new file gets 0644.
    return 0666 & ~mask;
}

}  // namespace

QString WriteOutputFile(const QByteArray& name, const QByteArray& bytes) {
    QByteArray target = name;
    struct stat named {};
    const bool exists = ::lstat(name.constData(), &named) == 0;
    // ENOENT just means a new name; other failures end here.
    if (!exists && errno != ENOENT) return SystemReason(errno);
    if (exists && S_ISLNK(named.st_mode)) {
        char real[PATH_MAX];
        if (::realpath(name.constData(), real) == nullptr)
            return errno == ENOENT ? QStringLiteral("символическая ссылка ведёт в никуда") : SystemReason(errno);
        // From here on the link's own path is out of use: renaming over it would replace the link
        // itself.
        target = real;
        if (::lstat(real, &named) != 0) return SystemReason(errno);
        if (!S_ISREG(named.st_mode))
            return QStringLiteral("ссылка ведёт на %1: %2")
                .arg(QFile::decodeName(target), NotRegularKind(named.st_mode));
    }
    if (exists && !S_ISREG(named.st_mode)) return NotRegularKind(named.st_mode);

    // A file replaced keeps its mode; only the regular file judged above is
    // replaced, and a new name is taken only while it is free.
    const int error = files::WriteWhole(FolderOf(target).toStdString(), target.toStdString(), bytes.toStdString(),
                                        {".fplogo-preview-", static_cast<unsigned>(NewFileMode()), true, true});
    if (error == 0) return {};
    if (error == EEXIST) return QStringLiteral("файл с этим именем появился или был заменён во время записи");
    return SystemReason(error);
}

QString OutputFileName(const QByteArray& name) { return QFile::decodeName(name); }

QString WriteOutputFile(const QString& path, const QByteArray& bytes) {
    return WriteOutputFile(QFile::encodeName(path), bytes);
}

}  // namespace files
