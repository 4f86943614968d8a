/*
 * Builds the open dialog's filter text and remembers which of its two filters was used last. The
 * setting is not cached: RememberedFilter goes back to the file, and RememberFilter asks it before
 * writing. OpensOnlyThroughAllPictures judges by the name's extension alone, without opening the
 * file.
 */
#include "picture_filters.h"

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
    const std::string file = settings::UserFilePath();
    if (file.empty()) return BmpFilter;
    static settings::FileText text;  // large; read on the window thread only
    int error = 0;
    if (settings::ReadFile(file.c_str(), text, error) != settings::ReadOutcome::Read) return BmpFilter;
    const std::optional<settings::Setting> kept = settings::FindKey(text.View(), settings::PictureFilterKey);
    // A missing key and any value but "all" count as the BMP filter.
    return kept && kept->value == AllPicturesValue ? AllPicturesFilter : BmpFilter;
}

void RememberFilter(int index) {
    // With nothing kept, BMP already counts as remembered, so choosing it writes nothing.
    if (index == RememberedFilter()) return;  // the file is written only for a change
    const std::string file = settings::UserFilePath();
    if (file.empty()) return;
    int error = 0;
    settings::WriteKey(file, settings::PictureFilterKey, index == AllPicturesFilter ? AllPicturesValue : BmpValue,
                       error);
}

bool OpensOnlyThroughAllPictures(const QString& fileName) {
    // Lower case, since the comparisons below heed case: "PHOTO.PNG" gives "png".
    const QString extension = QFileInfo(fileName).suffix().toLower();
    if (extension == QLatin1String("bmp") || extension == QLatin1String("ico")) return false;
    return AnyPictureExtensions().contains(extension);
}
