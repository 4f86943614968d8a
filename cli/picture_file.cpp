/*
 * Reads a whole picture file into memory through POSIX calls and decodes it from there with Qt.
 * Each check comes before the step it protects: file kind and size before the buffer is allocated,
 * the bytes complete before decoding. Each failure ends in Refused, which pairs a null image with
 * a message.
 */
#include "picture_file.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Qt refuses to decode a picture of more than 256 MB anyway; a file larger
// than that is no logo.
constexpr qint64 MaxFileBytes = 256 * 1024 * 1024;

QString SystemReason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

PictureFile Refused(const QString& path, const QString& why) {
    return {QImage(), QStringLiteral("рисунок %1 не прочитан: %2").arg(path, why)};
}

}  // namespace

PictureFile ReadPicture(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    int fd;
    do {
        fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return Refused(path, SystemReason(errno));

    // Asked of the open descriptor, not the path, so the file checked is the one read even if the
    // name is replaced meanwhile.
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return Refused(path, QStringLiteral("это не обычный файл"));
    }
    if (info.st_size > MaxFileBytes) {
        ::close(fd);
        return Refused(path, QStringLiteral("файл больше %1 МБ").arg(MaxFileBytes / (1024 * 1024)));
    }
    // Sized once from fstat: bytes appended to the file later are not read. The contents stay
    // uninitialized until read, which is why the truncate below must drop any unread tail.
    QByteArray bytes(static_cast<qsizetype>(info.st_size), Qt::Uninitialized);
    qsizetype got = 0;
    while (got < bytes.size()) {
        // A read may return less than asked, so each one continues at the offset reached so far.
        const ssize_t n = ::read(fd, bytes.data() + got, static_cast<size_t>(bytes.size() - got));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // Saved first because close may overwrite errno.
            const int error = errno;
            ::close(fd);
            return Refused(path, SystemReason(error));
        }
        if (n == 0) break;  // the file shrank while it was read
        got += n;
    }
    ::close(fd);
    bytes.truncate(got);

    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    // The reader sees only a buffer without a file name, so the format is found from the contents,
    // not the extension.
    QImageReader reader(&buffer);
    QImage image = reader.read();
    if (image.isNull()) return Refused(path, QStringLiteral("это не рисунок или он повреждён (%1)").arg(reader.errorString()));
    return {image, {}};
}
