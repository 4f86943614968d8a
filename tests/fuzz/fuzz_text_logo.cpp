// A text logo drawn from any UTF-8 text, in any size, bold or not, aligned
// any way, in a font of the machine's, a shipped one or one that is missing.
//
// Checked, besides that nothing crashes: the rows sent are 96 texts of 108
// upper-case hexadecimal digits whose bits are exactly the logo's dots, and
// the preview shows those dots; a text of nothing but blanks has no dot,
// inside the area or outside it.
//
// Input: FLAGS (bit 0 bold, bits 1-2 the alignment, bits 3-5 the font), SIZE,
// then the text, its lines split at '\n' (the first three drawn).
#include <printer_logo.h>

#include <QGuiApplication>
#include <algorithm>
#include <cstdint>
#include <sanitizer/lsan_interface.h>
#include <cstdio>
#include <cstdlib>
#include <iterator>

namespace {

// Says which property failed before the fuzzer reports the input.
void Check(bool holds, int line = __builtin_LINE()) {
    if (holds) return;
    std::fprintf(stderr, "%s:%d: check failed\n", __FILE__, line);
    std::abort();
}

const char* const Families[] = {
    "",     logo::ShippedSans, logo::ShippedSerif, "dejavu sans", "No Such Family", "DejaVu Sans Mono", "Monospace",
    "Serif"};
const logo::Align Aligns[] = {logo::Align::left, logo::Align::center, logo::Align::right, logo::Align::center};

int Digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    Check(false);  // lower case or no digit at all
    return 0;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Kept to the end (Qt's own clean-up at exit would outlive it), and so
    // no leak.
    __lsan::ScopedDisabler kept;
    new QGuiApplication(*argc, *argv);
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    logo::TextLogoOptions options;
    options.bold = data[0] & 1;
    options.align = Aligns[(data[0] >> 1) & 3];
    options.family = QString::fromLatin1(Families[(data[0] >> 3) % std::size(Families)]);
    options.size = 1 + data[1] % 120;
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data + 2), static_cast<qsizetype>(size - 2));
    options.lines = text.split(QLatin1Char('\n')).mid(0, logo::MaxTextLines);

    const logo::TextLogo made = logo::DrawTextLogo(options);
    Check(!made.family.isEmpty());
    const std::vector<std::string> rows = made.bits.RowTexts();
    Check(rows.size() == logo::AreaHeight);
    const QImage picture = made.bits.Picture();
    Check(picture.width() == logo::AreaWidth && picture.height() == logo::AreaHeight);
    for (int y = 0; y < logo::AreaHeight; ++y) {
        Check(rows[y].size() == 2 * logo::BytesPerRow);
        for (int x = 0; x < logo::AreaWidth; ++x) {
            const bool dot = (Digit(rows[y][x / 4]) >> (3 - x % 4)) & 1;
            Check(dot == made.bits.Dot(x, y));
            Check(picture.pixel(x, y) == (dot ? qRgb(0, 0, 0) : qRgb(255, 255, 255)));
        }
    }
    const bool blank = std::all_of(options.lines.begin(), options.lines.end(), [](const QString& line) {
        return std::all_of(line.begin(), line.end(), [](QChar c) { return c == QLatin1Char(' '); });
    });
    if (blank) Check(made.bits.DotCount() == 0 && made.inkOutside == 0);
    return 0;
}
