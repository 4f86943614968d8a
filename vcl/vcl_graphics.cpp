/*
 * Loads picture files into graphic objects by two routes: TPicture picks the class from the file's
 * extension, while LoadAnyPicture picks it from the format the reader reports. On both, a
 * PictureRefusal leaves as a VCL exception. Images are assigned only after a read succeeds, so a
 * failed load keeps the earlier picture.
 */
#include "vcl_graphics.h"

#include <any_picture.h>
#include <bmp_decoding.h>
#include <picture_file.h>

#include <QFileInfo>
#include <QImageReader>

namespace {

std::unique_ptr<TGraphic> graphicForExtension(const QString& fileName) {
    // Only the part after the last dot counts, in lower case: "a.old.BMP" gives "bmp", and a name
    // without a dot gives an empty string and ends in the throw.
    const QString extension = QFileInfo(fileName).suffix().toLower();
    if (extension == QLatin1String("bmp")) return std::make_unique<TBitmap>();
    if (extension == QLatin1String("ico")) return std::make_unique<TIcon>();
    if (extension == QLatin1String("wmf") || extension == QLatin1String("emf")) return std::make_unique<TMetafile>();
    throw EInvalidGraphic(QStringLiteral("Неизвестное расширение файла изображения %1 (.%2): открываются файлы BMP")
                              .arg(fileName, extension));
}

// Runs a read of the picture reader, its refusal turned into the VCL's
// exception: EFOpenError for a file that cannot be read, EInvalidGraphic for
// contents that are no picture.
template <typename Read>
auto withVclExceptions(Read read) {
    try {
        return read();
    } catch (const PictureRefusal& refusal) {
        if (refusal.What() == PictureRefusal::Kind::Unreadable) throw EFOpenError(refusal.Message(), refusal.Detail());
        throw EInvalidGraphic(refusal.Message(), refusal.Detail());
    }
}

}  // namespace

void TBitmap::LoadFromFile(const QString& fileName) {
    image_ = withVclExceptions([&] {
        const PictureFile file(fileName);
        // The size is checked on the head alone, so a refusal comes before the whole file is read
        // and decoded.
        CheckBmpSize(fileName, file.ReadHead());
        return DecodeBmp(fileName, file.ReadAll());
    });
}

void TRasterPicture::LoadFromFile(const QString& fileName) {
    image_ = withVclExceptions([&] { return LoadAnyPictureFile(fileName).image; });
}

void TIcon::LoadFromFile(const QString& fileName) {
    image_ = withVclExceptions([&] { return LoadPictureFile(fileName, "ico", QStringLiteral("значком")); });
}

// Never returns normally, so TPicture::LoadFromFile does not reach Assign for a metafile.
void TMetafile::LoadFromFile(const QString& fileName) {
    withVclExceptions([&] { const PictureFile file(fileName); });  // a missing file says so first
    throw EInvalidGraphic(QStringLiteral("Метафайлы Windows (WMF, EMF) не поддерживаются: %1").arg(fileName));
}

void TPicture::LoadFromFile(const QString& fileName) {
    // The graphic stays local until it has loaded: if that throws, graphic_ is untouched and
    // OnChange does not run.
    std::unique_ptr<TGraphic> graphic = graphicForExtension(fileName);
    graphic->LoadFromFile(fileName);
    Assign(std::move(graphic));
}

// Takes ownership and destroys the previous graphic, so pointers to it from Bitmap() become
// invalid. OnChange runs after the swap and sees the new one.
void TPicture::Assign(std::unique_ptr<TGraphic> graphic) {
    graphic_ = std::move(graphic);
    if (OnChange) OnChange();
}

TBitmap* TPicture::Bitmap() {
    if (auto* bitmap = dynamic_cast<TBitmap*>(graphic_.get())) return bitmap;
    // Reached when there is no graphic or it is not a TBitmap; changes to this fallback do not
    // touch graphic_.
    return &emptyBitmap_;
}

QStringList AnyPictureExtensions() {
    QStringList extensions;
    for (const QByteArray& format : QImageReader::supportedImageFormats())
        extensions << QString::fromLatin1(format).toLower();
    return extensions;
}

std::unique_ptr<TGraphic> LoadAnyPicture(const QString& fileName) {
    AnyPicture picture = withVclExceptions([&] { return LoadAnyPictureFile(fileName); });
    if (picture.format == "bmp") return std::make_unique<TBitmap>(std::move(picture.image));
    return std::make_unique<TRasterPicture>(std::move(picture.image));
}
