// Feeds pictures of any bytes through the walks that tell a cut-off JPEG or
// GIF, and through the tool's loading of a BMP file (the
// file reading, the size and structure checks, the decoding), then reads
// every pixel as programming does and paints the picture as the preview
// does, and checks that every pixel read has a colour.
//
// The bytes go into an anonymous memory file that is opened by its
// /proc/self/fd path: the tool's own file reading, without a disk.
#include "cut_off_picture.h"
#include "vcl_graphics.h"

#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <cstdint>
#include <cstdlib>
#include <sys/mman.h>
#include <unistd.h>

namespace {

void Check(bool holds) {
    if (!holds) std::abort();
}

int MemoryFile() {
    static const int fd = memfd_create("picture.bmp", MFD_CLOEXEC);
    return fd;
}

void WriteFile(const uint8_t* data, size_t size) {
    const int fd = MemoryFile();
    Check(fd >= 0 && ftruncate(fd, 0) == 0);
    size_t written = 0;
    while (written < size) {
        const ssize_t n = pwrite(fd, data + written, size - written, static_cast<off_t>(written));
        Check(n > 0);
        written += static_cast<size_t>(n);
    }
}

// Every pixel read, so that the sanitizers see any that is undefined; an
// indexed picture has a colour for every index its pixels hold.
void ReadEveryPixel(TBitmap& bitmap) {
    const QImage& image = bitmap.Image();
    const bool indexed = image.format() == QImage::Format_Indexed8 || image.format() == QImage::Format_Mono ||
                         image.format() == QImage::Format_MonoLSB;
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x) {
            if (indexed) Check(image.pixelIndex(x, y) < image.colorCount());
            volatile QRgb colour = image.pixel(x, y);
            static_cast<void>(colour);
        }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Pictures up to 1 MB decoded (a quarter of a million pixels): large
    // enough for every kind of file, small enough to read every pixel of
    // each one quickly. The refusal of larger ones is exercised as well.
    QImageReader::setAllocationLimit(1);
    // Qt's warnings about refused pictures would flood the run's output.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The walks that tell a JPEG or GIF cut short read the bytes as they
    // are, before any decoder has looked at them.
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    JpegReachesItsEnd(bytes);
    GifReachesItsEnd(bytes);

    WriteFile(data, size);
    static const QString path = QStringLiteral("/proc/self/fd/%1").arg(MemoryFile());
    TBitmap bitmap;
    try {
        bitmap.LoadFromFile(path);
    } catch (const Exception& refused) {
        Check(!refused.Message().isEmpty());
        return 0;
    }
    Check(bitmap.Width() > 0 && bitmap.Height() > 0);
    ReadEveryPixel(bitmap);

    QImage preview(433, 100, QImage::Format_ARGB32_Premultiplied);
    preview.fill(Qt::white);
    QPainter painter(&preview);
    bitmap.Draw(painter);
    return 0;
}
