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

#include <QByteArray>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QStringList>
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
    // Every dot of the area becomes a blank and every blank a dot.
    void InvertAll();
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

// The logo as a 432 x 96 BMP of one bit a pixel, black dots on white: a
// picture that is sent taken as it is (TakeUnprepared) stores exactly LOGO.
QByteArray OneBitBmp(const LogoBits& logo);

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

// crop: the 432 x 96 pixels of the picture from `cropAt` on (its top-left by
//       default), unscaled, at the area's top-left (placement does not
//       apply); what of the frame lies beyond the picture is blank.
// fit:  scaled with a smooth filter, aspect kept, to fit inside 432 x 96; a
//       smaller picture keeps its size unless `enlarge`; then placed. With
//       `trim`, the white and transparent margins are cut off first.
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
    // Swaps all 432 x 96 dots, the picture's and the area's around it alike.
    bool invertArea = false;
    bool trim = false;    // fit only
    QPoint cropAt{0, 0};  // crop only; a pixel of the picture, x and y from 0
};

// What a picture of PICTURE size is prepared with when no preparation was
// asked for, in the window's dialog and by fplogo-cli alike: fitted, centred,
// threshold 128, and its white and transparent margins trimmed first, since
// a drawing saved with a wide white border would otherwise print small in the
// middle of the paper. A picture of the area's own size is not trimmed: it is
// laid out for the area already (a saved logo, the emulator's picture), and
// its margins are its layout.
PrepareOptions FirstPreparation(QSize picture);

// ---- A picture given without preparation options ----

// The file format a picture was read from, as far as the rule below asks.
enum class PictureFormat { bmp, other };

// What a picture given without preparation options becomes: the one rule of
// the window (under either filter of its file dialog) and of fplogo-cli. A
// BMP is taken as it is (no options: TakeUnprepared), as the tool has always
// sent one; scripts, logos saved for the printer and the emulator's one-bit
// BMP rely on it. A picture in any other format (PNG, JPEG, GIF, ...) is
// seldom what the printer stores as it is (grey edges, transparency, any
// size): it is prepared with FirstPreparation.
std::optional<PrepareOptions> PreparationWithoutOptions(QSize picture, PictureFormat format);

// How a picture differs from what the printer can show of it as it looks;
// all false when PrintsAsItLooks.
struct UnlikeItLooks {
    bool larger = false;       // wider than 432 or taller than 96
    bool colour = false;       // a pixel whose red, green and blue differ
    bool grey = false;         // a grey pixel other than pure black and white
    bool transparent = false;  // a pixel not fully opaque

    bool Any() const { return larger || colour || grey || transparent; }
};

UnlikeItLooks HowUnlikeItLooks(const QImage& picture);

// The part of a picture of PICTURE size that crop takes from AT: empty when
// AT lies outside the picture.
QRect CropFrame(QSize picture, QPoint at);

// Holds a picture and, once made, its scaled (or cropped) copy for each size
// option, already laid over white. A change of method, level, invert or
// placement converts only that copy, at most 432 x 96 pixels, so a preview
// follows every change at once; the full picture is scaled once per size
// and trimmed once (a crop at a new offset copies its 432 x 96 pixels again).
class LogoPreparer {
public:
    explicit LogoPreparer(QImage source);

    LogoBits Prepare(const PrepareOptions& options);
    const QImage& Source() const { return source_; }

private:
    const QImage& Copy(const PrepareOptions& options);
    const QImage& Trimmed();

    QImage source_;
    std::optional<QImage> trimmed_;
    std::optional<QImage> cropped_;
    QPoint croppedAt_;
    std::optional<QImage> fitted_[2][2];  // [enlarge][trim]
};

// One preparation of one picture; a null picture gives a blank logo.
LogoBits PrepareLogo(const QImage& picture, const PrepareOptions& options);

// ---- A logo from text ----
// Drawn straight into the area's dots, without anti-aliasing. These need a
// QGuiApplication (the font database).

constexpr int MaxTextLines = 3;
constexpr int MinTextSize = 6;  // pixels of the font's height
constexpr int MaxTextSize = 96;
constexpr int DefaultTextSize = 32;
// Shipped with the program: a family no machine may lack.
constexpr const char* ShippedSans = "DejaVu Sans";
constexpr const char* ShippedSerif = "DejaVu Serif";

struct TextLogoOptions {
    QStringList lines;  // at most MaxTextLines, drawn one under another
    QString family;     // a family not installed draws in ShippedSans
    int size = DefaultTextSize;
    bool bold = false;
    Align align = Align::center;  // of each line; the block is centred in height
};

struct TextLogo {
    LogoBits bits;
    QString family;      // the family actually drawn with
    int inkOutside = 0;  // dots the text would have beyond the area: it does not fit
};

TextLogo DrawTextLogo(const TextLogoOptions& options);

// The font families to choose from: those installed and the shipped ones.
QStringList TextFontFamilies();
bool HasFontFamily(const QString& family);

}  // namespace logo
