/*
 * Loads image files through a graphic class chosen by file suffix, and reads single pixels back as
 * TColor. TPicture builds the graphic, has it load itself and adopts it only afterwards, so
 * failures leave as exceptions with the previous picture still in place.
 */
#include "vcl_graphics.h"

#include "bmp_decoding.h"
#include "picture_file.h"

#include <QFileInfo>

namespace {

std::unique_ptr<TGraphic> graphicForExtension(const QString& fileName) {
    const QString extension = QFileInfo(fileName).suffix().toLower();
    if (extension == QLatin1String("bmp")) return std::make_unique<TBitmap>();
    if (extension == QLatin1String("ico")) return std::make_unique<TIcon>();
    if (extension == QLatin1String("wmf") || extension == QLatin1String("emf")) return std::make_unique<TMetafile>();
    throw EInvalidGraphic(QStringLiteral("Неизвестное расширение файла изображения (.%1): открываются файлы BMP").arg(extension));
}

}  // namespace

TColor TCanvas::Pixels(int x, int y) const {
    const QImage& image = bitmap_.Image();
    if (x < 0 || y < 0 || x >= image.width() || y >= image.height()) return clNone;
    const QRgb rgb = image.pixel(x, y);
    // Red goes into the low byte and blue into the third, the reverse of QRgb, and alpha is
    // dropped: red 0x12, green 0x34, blue 0x56 give 0x563412.
    return static_cast<TColor>(qBlue(rgb) << 16 | qGreen(rgb) << 8 | qRed(rgb));
}

void TBitmap::LoadFromFile(const QString& fileName) {
    const PictureFile file(fileName);
    CheckBmpSize(fileName, file.ReadHead());
    image_ = DecodeBmp(fileName, file.ReadAll());
}

void TIcon::LoadFromFile(const QString& fileName) { image_ = LoadPictureFile(fileName, "ico", QStringLiteral("значком")); }

void TMetafile::LoadFromFile(const QString& fileName) {
    const PictureFile file(fileName);  // a missing file says so first
    throw EInvalidGraphic(QStringLiteral("Метафайлы Windows (WMF, EMF) не поддерживаются: %1").arg(fileName));
}

void TPicture::LoadFromFile(const QString& fileName) {
    // Loaded into a local first: if either step throws, graphic_ keeps the old picture and
    // OnChange is not called.
    std::unique_ptr<TGraphic> graphic = graphicForExtension(fileName);
    graphic->LoadFromFile(fileName);
    graphic_ = std::move(graphic);
    if (OnChange) OnChange();
}

TBitmap* TPicture::Bitmap() {
    // With no graphic, an icon or a metafile the cast gives null and the shared emptyBitmap_ is
    // returned, so callers never get nullptr. A pointer into graphic_ dies at the next successful
    // LoadFromFile.
    if (auto* bitmap = dynamic_cast<TBitmap*>(graphic_.get())) return bitmap;
    return &emptyBitmap_;
}
