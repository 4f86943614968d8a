/*
 * Reads a picture through LoadAnyPictureFile and turns a PictureRefusal into an error text, so
 * callers test `error` instead of catching it.
 */
#include "picture_loading.h"

#include <any_picture.h>
#include <picture_refusal.h>

LoadedPicture LoadPicture(const QString& path) {
    try {
        AnyPicture read = LoadAnyPictureFile(path);
        const logo::PictureFormat format = read.format == "bmp" ? logo::PictureFormat::bmp : logo::PictureFormat::other;
        return {std::move(read.image), format, {}};
    } catch (const PictureRefusal& refusal) {
        // Without a detail the message stands alone, avoiding empty brackets after it.
        if (refusal.Detail().isEmpty()) return {QImage(), logo::PictureFormat::other, refusal.Message()};
        return {QImage(), logo::PictureFormat::other,
                QStringLiteral("%1 (%2)").arg(refusal.Message(), refusal.Detail())};
    }
}
