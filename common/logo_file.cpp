#include "logo_file.h"

#include <QFileInfo>
#include <QSaveFile>

QString OutputRefusal(const QString& path) {
    const QFileInfo target(path);
    if (!target.exists()) return {};  // a dangling link included: QSaveFile writes a new file
    if (target.isDir()) return QStringLiteral("это папка");
    if (!target.isFile()) return QStringLiteral("это не обычный файл, а канал, устройство или сокет");
    return {};
}

// Written beside PATH and renamed into place: never half a picture.
QString WriteLogoFile(const QString& path, const logo::LogoBits& logo) {
    if (QString refusal = OutputRefusal(path); !refusal.isEmpty()) return QStringLiteral("%1 не записан: %2").arg(path, refusal);
    const bool bmp = path.endsWith(QLatin1String(".bmp"), Qt::CaseInsensitive);
    QSaveFile file(path);
    const bool written = file.open(QIODevice::WriteOnly) &&
                         (bmp ? file.write(logo::OneBitBmp(logo)) >= 0 : logo.Picture().save(&file, "PNG")) &&
                         file.commit();
    if (!written) return QStringLiteral("%1 не записан: %2").arg(path, file.errorString());
    return {};
}
