// printer_logo.h — how a picture becomes the printer's logo: everything a
// caller of the logo module uses.
//
// Principles of operation
// - The printer stores one logo of 432 x 96 dots, one bit a dot. Byte c of a
//   row holds dots 8c..8c+7, the leftmost in the most significant bit. A row
//   goes to the printer as a text of two uppercase hexadecimal digits a byte;
//   one encoder makes those texts for every caller.
// - A picture reaches the printer in one of two ways:
//   * unprepared (TakeUnprepared): exactly as the tool has always taken a
//     picture. Only its top-left 432 x 96 pixels and only whole bytes of 8
//     pixels are sent, one row text per picture row; a pixel is a dot unless
//     its colour is exactly FFFFFFh. Alpha is ignored here, as the window's
//     canvas reads a pixel: a transparent black pixel is a dot.
//   * prepared (PrepareLogo, LogoPreparer): cropped or fitted into the area,
//     placed, converted to dots by one of three methods, optionally inverted.
//     Here a (semi-)transparent pixel is first laid over white, in every
//     method, so a transparent background never prints. All 96 rows of 54
//     bytes are sent; what lies outside the picture is blank.
// - Nothing here touches a printer, a window or a file.
#pragma once

#include <QImage>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace logo {

constexpr int AreaWidth = 432;  // dots in a row
constexpr int AreaHeight = 96;  // rows
constexpr int BytesPerRow = AreaWidth / 8;
static_assert(AreaWidth % 8 == 0, "a row is whole bytes");

// The logo as the printer stores it.
class LogoBits {
public:
    using Row = std::array<uint8_t, BytesPerRow>;

    // Dot x (0..431) of row y (0..95). Outside the area there are no dots,
    // and setting one there changes nothing.
    bool Dot(int x, int y) const;
    void SetDot(int x, int y, bool dot);
    const Row& RowBytes(int y) const { return rows_.at(y); }

    int DotCount() const;
    // DotCount as a share of the whole area, 0..1.
    double DotShare() const;

    // The pixel data of every row for LoadLogoRow: 96 texts of 108 digits.
    std::vector<std::string> RowTexts() const;

    // 432 x 96, Format_Grayscale8, black (0) where a dot is stored and white
    // (255) elsewhere: the very pixels of the printer emulator's logo PNG, so
    // a preview and what the printer stored compare pixel for pixel.
    QImage Picture() const;

    bool operator==(const LogoBits&) const = default;

private:
    std::array<Row, AreaHeight> rows_{};
};

// What the tool sends for a picture taken as it is.
struct UnpreparedLogo {
    LogoBits bits;        // the dots sent, at the top-left; the rest blank
    int rows = 0;         // min(height, 96)
    int bytesPerRow = 0;  // min(width, 432) / 8: the last width mod 8 pixels are dropped

    // `rows` texts of 2 * bytesPerRow digits, row 0 first.
    std::vector<std::string> RowTexts() const;
    // The dots sent as a share of the pixels sent (rows x 8 * bytesPerRow),
    // 0..1; 0 when nothing is sent.
    double DotShare() const;
};

UnpreparedLogo TakeUnprepared(const QImage& picture);

// True when taking the picture unprepared prints what the operator sees: it
// is at most 432 x 96 and every pixel is opaque pure black or opaque pure
// white. A near-white FEFEFEh looks white and prints black; a transparent
// pixel looks like the background and may print either way.
bool PrintsAsItLooks(const QImage& picture);

// ---- Preparation ----

// crop: the picture's top-left 432 x 96 pixels, unscaled, at the area's
//       top-left (placement does not apply).
// fit:  scaled with a smooth filter, aspect kept, to fit inside 432 x 96; a
//       smaller picture keeps its size unless `enlarge`; then placed.
enum class Size { crop, fit };
enum class Align { left, center, right };
enum class VAlign { top, middle, bottom };

// exact:     a dot unless the colour is exactly FFFFFFh (the tool's own rule).
// threshold: a dot where the luminance qGray(colour) is below `level`.
// dither:    Floyd-Steinberg error diffusion on qGray luminance, at 128.
enum class Method { exact, threshold, dither };

constexpr int MinLevel = 0;
constexpr int MaxLevel = 255;
constexpr int DefaultLevel = 128;

struct PrepareOptions {
    Size size = Size::fit;
    bool enlarge = false;
    Align align = Align::center;
    VAlign valign = VAlign::middle;
    Method method = Method::threshold;
    int level = DefaultLevel;  // MinLevel..MaxLevel; 0 gives no dot, 255 a dot for all but white
    // Swaps dots and blanks within the picture; the area around a fitted
    // picture stays blank.
    bool invert = false;
};

// Holds a picture and, once made, its scaled (or cropped) copy for each size
// option, already laid over white. A change of method, level, invert or
// placement converts only that copy, at most 432 x 96 pixels, so a preview
// follows every change at once; the full picture is scaled once per size.
class LogoPreparer {
public:
    explicit LogoPreparer(QImage source);

    LogoBits Prepare(const PrepareOptions& options);
    const QImage& Source() const { return source_; }

private:
    const QImage& Copy(Size size, bool enlarge);

    QImage source_;
    std::optional<QImage> cropped_;
    std::optional<QImage> fitted_;
    std::optional<QImage> enlarged_;
};

// One preparation of one picture; a null picture gives a blank logo.
LogoBits PrepareLogo(const QImage& picture, const PrepareOptions& options);

}  // namespace logo
