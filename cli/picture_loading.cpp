#include "picture_loading.h"

#include "any_picture.h"
#include "vcl_classes.h"

LoadedPicture LoadPicture(const QString& path) {
    try {
        return {LoadAnyPictureFile(path).image, {}};
    } catch (const Exception& refusal) {
        if (refusal.Detail().isEmpty()) return {QImage(), refusal.Message()};
        return {QImage(), QStringLiteral("%1 (%2)").arg(refusal.Message(), refusal.Detail())};
    }
}
