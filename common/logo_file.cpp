/*
 * Encodes the logo in memory, as BMP or PNG by the name's ending, and only then hands the bytes to
 * WriteOutputFile, so a failed encoding leaves the disk untouched.
 */
#include "logo_file.h"

#include "output_file.h"

#include <QBuffer>
#include <QFile>

QString WriteLogoFile(const QByteArray& name, const logo::LogoBits& logo) {
    QByteArray bytes;
    QString why;
    if (name.toLower().endsWith(".bmp")) {
        bytes = logo::OneBitBmp(logo);
    } else {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        if (!logo.Picture().save(&buffer, "PNG")) why = QStringLiteral("рисунок не удалось закодировать в PNG");
    }
    if (why.isEmpty()) why = WriteOutputFile(name, bytes);
    if (why.isEmpty()) return {};
    return QStringLiteral("%1 не записан: %2").arg(QFile::decodeName(name), why);
}
