// Any 432 × 96 dots written as the one-bit BMP that preview -o NAME.bmp
// writes, read back by the tool's picture reader as a file named on
// fplogo-cli's command line, and planned as `program` plans it: the same dots
// come back, sent as they are (the picture prints as it looks, nothing is
// fitted for the operator). Sometimes the same through a PNG of the logo as
// the preview draws it.
//
// The files are anonymous memory files, named by their /proc/self/fd path.
//
// Input: FLAGS (bit 0: through PNG; bit 1: the dots repeat the bytes given
// instead of leaving the rest blank), then the rows' bytes, row 0 first.
#include "command_line.h"
#include "logo_for_command.h"

#include <printer_logo.h>

#include <QBuffer>
#include <QGuiApplication>
#include <cstdint>
#include <sanitizer/lsan_interface.h>
#include <cstdio>
#include <cstdlib>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// Says which property failed before the fuzzer reports the input.
void Check(bool holds, int line = __builtin_LINE()) {
    if (holds) return;
    std::fprintf(stderr, "%s:%d: check failed\n", __FILE__, line);
    std::abort();
}

int MemoryFile() {
    static const int fd = memfd_create("logo.bmp", MFD_CLOEXEC);
    return fd;
}

void WriteFile(const QByteArray& bytes) {
    Check(ftruncate(MemoryFile(), 0) == 0);
    Check(pwrite(MemoryFile(), bytes.constData(), static_cast<size_t>(bytes.size()), 0) == bytes.size());
}

QByteArray Png(const QImage& picture) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    Check(picture.save(&buffer, "PNG"));
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Kept to the end (Qt's own clean-up at exit would outlive it), and so
    // no leak.
    __lsan::ScopedDisabler kept;
    new QGuiApplication(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const bool throughPng = data[0] & 1;
    const bool repeat = data[0] & 2;
    ++data;
    --size;
    logo::LogoBits bits;
    for (int y = 0; y < logo::AreaHeight; ++y)
        for (int x = 0; x < logo::AreaWidth; ++x) {
            const size_t at = static_cast<size_t>((y * logo::AreaWidth + x) / 8);
            if (size == 0 || (!repeat && at >= size)) continue;
            bits.SetDot(x, y, (data[at % size] >> (7 - x % 8)) & 1);
        }

    WriteFile(throughPng ? Png(bits.Picture()) : logo::OneBitBmp(bits));
    CommandLine line;
    line.command = Command::program;
    line.image = QStringLiteral("/proc/self/fd/%1").arg(MemoryFile());
    const LogoPlan plan = PlanFor(line);
    Check(plan.error.isEmpty() && plan.fittedForYou == throughPng);  // a PNG is prepared, a BMP taken as it is
    Check(plan.stored == bits);
    Check(plan.rows == bits.RowTexts());
    return 0;
}
