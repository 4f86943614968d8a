/*
 * Builds the open dialog's filter text, keeps the last choice in the settings through KeptSetting
 * and KeepSetting, and tells which files need the wider filter.
 */
#include "picture_filters.h"

#include "kept_settings.h"
#include "vcl_graphics.h"

#include <settings.h>

#include <QFileInfo>
#include <QStringList>

namespace {

constexpr int BmpFilter = 1;
constexpr std::string_view AllPicturesValue = "all";
constexpr std::string_view BmpValue = "bmp";

}  // namespace

QString PictureFilter() {
    QStringList patterns;
    for (const QString& extension : AnyPictureExtensions()) patterns << QStringLiteral("*.") + extension;
    return QStringLiteral("BMP файл|*.BMP|Все изображения|") + patterns.join(QLatin1Char(';'));
}

int RememberedFilter() {
    // Any value but "all", a missing one included, reads as the BMP filter; choosing BMP with
    // nothing kept therefore writes nothing.
    return KeptSetting(settings::PictureFilterKey) == AllPicturesValue ? AllPicturesFilter : BmpFilter;
}

void RememberFilter(int index) {
    if (index == RememberedFilter()) return;  // the file is written only for a change
    KeepSetting(settings::PictureFilterKey, index == AllPicturesFilter ? AllPicturesValue : BmpValue);
}

bool OpensOnlyThroughAllPictures(const QString& fileName) {
    // Only what follows the last dot counts, in lower case: "logo.v2.PNG" gives "png".
    const QString extension = QFileInfo(fileName).suffix().toLower();
    if (extension == QLatin1String("bmp") || extension == QLatin1String("ico")) return false;
    return AnyPictureExtensions().contains(extension);
}
