#include "picture_filters.h"

#include "vcl_graphics.h"

#include <QStringList>

QString PictureFilter() {
    QStringList patterns;
    for (const QString& extension : AnyPictureExtensions()) patterns << QStringLiteral("*.") + extension;
    return QStringLiteral("BMP файл|*.BMP|Все изображения|") + patterns.join(QLatin1Char(';'));
}
