/*
 * Encodes the logo fully in memory, as BMP or PNG by the name's ending, before the output writer
 * is called, so a failed encoding never reaches the target file.
 */
#include "logo_file.h"

#include "output_file.h"

#include <QBuffer>

namespace pictures {

namespace {

// The file's bytes for NAME's format, or why they could not be made.
QString LogoFileBytes(bool bmp, const logo::LogoBits& logo, QByteArray& bytes) {
    // "LOGO.BMP" gives a BMP, since both callers ignore case; any other ending gives a PNG.
    if (bmp) {
        bytes = logo::OneBitBmp(logo);
        return {};
    }
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!logo.Picture().save(&buffer, "PNG")) return QStringLiteral("рисунок не удалось закодировать в PNG");
    return {};
}

// An empty reason means success and stays empty. Both values go into one arg() call, so a "%2"
// inside the file name is not replaced.
QString NotWritten(const QString& name, const QString& why) {
    return why.isEmpty() ? QString() : QStringLiteral("%1 не записан: %2").arg(name, why);
}

}  // namespace

QString WriteLogoFile(const QByteArray& name, const logo::LogoBits& logo) {
    QByteArray bytes;
    QString why = LogoFileBytes(name.toLower().endsWith(".bmp"), logo, bytes);
    if (why.isEmpty()) why = files::WriteOutputFile(name, bytes);
    return NotWritten(files::OutputFileName(name), why);
}

QString WriteLogoFile(const QString& path, const logo::LogoBits& logo) {
    QByteArray bytes;
    QString why = LogoFileBytes(path.endsWith(QLatin1String(".bmp"), Qt::CaseInsensitive), logo, bytes);
    if (why.isEmpty()) why = files::WriteOutputFile(path, bytes);
    return NotWritten(path, why);
}

}  // namespace pictures
