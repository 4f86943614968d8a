/*
 * Turns a PictureRefusal thrown by the reader into a null image with its message, adding the
 * detail in parentheses when there is one.
 */
#include "picture_loading.h"

#include <any_picture.h>
#include <picture_refusal.h>

LoadedPicture LoadPicture(const QString& path) {
    try {
        return {LoadAnyPictureFile(path).image, {}};
    } catch (const PictureRefusal& refusal) {
        if (refusal.Detail().isEmpty()) return {QImage(), refusal.Message()};
        return {QImage(), QStringLiteral("%1 (%2)").arg(refusal.Message(), refusal.Detail())};
    }
}
