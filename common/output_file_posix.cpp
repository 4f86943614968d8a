/*
 * Writes the bytes to a temporary file in the target's own folder and gives it the target's name
 * only once it is complete and synced. WriteOutputFile first follows a symbolic link and refuses
 * what is not a regular file. What it learned of the existing file then goes to PutInPlace, which
 * checks that the same file is still there. On an error after its creation, the temporary file is
 * removed.
 */
#include "output_file.h"

#include <os_error_text.h>

#include <QFile>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString SystemReason(int error) { return QString::fromStdString(OsErrorText(error)); }

QString NotRegularKind(mode_t mode) {
    if (S_ISDIR(mode)) return QStringLiteral("это папка");
    if (S_ISFIFO(mode)) return QStringLiteral("это именованный канал (FIFO)");
    if (S_ISCHR(mode) || S_ISBLK(mode)) return QStringLiteral("это устройство");
    if (S_ISSOCK(mode)) return QStringLiteral("это сокет");
    return QStringLiteral("это не обычный файл");
}

// An inode number is unique only within its file system, so the device is compared too.
bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// "logo.png" gives ".", "/logo.png" gives "/" and "out/logo.png" gives "out". The temporary file
// must lie there because rename and link do not cross file systems.
QByteArray FolderOf(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0) return ".";
    if (slash == 0) return "/";
    return path.left(slash);
}

// One write may take only part of the bytes, so the loop goes on from where it stopped. On failure
// errno is left for the caller to read.
bool WriteAll(int fd, const QByteArray& bytes) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) return false;
        done += written;
    }
    return true;
}

// The mask can be read only by setting another, so it is put back at once. A mask of 022 gives
// 0644.
mode_t NewFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Puts the temporary file in TARGET's place: over the regular file WAS when
// there is one (still the same file), else only where no name is yet.
int PutInPlace(const QByteArray& temporary, const QByteArray& target, const struct stat* was) {
    if (was != nullptr) {
        struct stat now {};
        if (::lstat(target.constData(), &now) != 0) return errno;
        if (!S_ISREG(now.st_mode) || !SameFile(now, *was)) return EEXIST;  // changed while written: not ours to replace
        return ::rename(temporary.constData(), target.constData()) == 0 ? 0 : errno;
    }
    // A link succeeds only where the name is free, so nothing that appeared
    // meanwhile is replaced.
    if (::link(temporary.constData(), target.constData()) != 0) return errno;
    ::unlink(temporary.constData());
    return 0;
}

}  // namespace

QString WriteOutputFile(const QByteArray& name, const QByteArray& bytes) {
    QByteArray target = name;
    struct stat named {};
    bool exists = ::lstat(name.constData(), &named) == 0;
    // ENOENT means a new name and goes on; if the folder itself is missing, creating the temporary
    // file reports it.
    if (!exists && errno != ENOENT) return SystemReason(errno);
    if (exists && S_ISLNK(named.st_mode)) {
        char real[PATH_MAX];
        if (::realpath(name.constData(), real) == nullptr)
            return errno == ENOENT ? QStringLiteral("символическая ссылка ведёт в никуда") : SystemReason(errno);
        // From here on the file behind the link is the target, so the link itself survives the
        // replacement.
        target = real;
        if (::lstat(real, &named) != 0) return SystemReason(errno);
        if (!S_ISREG(named.st_mode))
            return QStringLiteral("ссылка ведёт на %1: %2").arg(QFile::decodeName(target), NotRegularKind(named.st_mode));
    }
    if (exists && !S_ISREG(named.st_mode)) return NotRegularKind(named.st_mode);

    QByteArray temporary = FolderOf(target) + "/.fplogo-preview-XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) return SystemReason(errno);
    int error = 0;
    // mkostemp creates the file for its owner alone, so the old file's permissions, or those of a
    // new file, are set here.
    if (::fchmod(fd, exists ? (named.st_mode & 07777) : NewFileMode()) != 0 || !WriteAll(fd, bytes) || ::fsync(fd) != 0)
        error = errno;
    // A failed close counts too, but does not hide an earlier error.
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error == 0) error = PutInPlace(temporary, target, exists ? &named : nullptr);
    if (error == 0) return {};
    ::unlink(temporary.constData());
    if (error == EEXIST) return QStringLiteral("файл с этим именем появился или был заменён во время записи");
    return SystemReason(error);
}

QString OutputFileName(const QByteArray& name) { return QFile::decodeName(name); }

QString WriteOutputFile(const QString& path, const QByteArray& bytes) { return WriteOutputFile(QFile::encodeName(path), bytes); }
