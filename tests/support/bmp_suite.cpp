/*
 * Finds the suite's pictures for parameterized tests, turns their file names into test names, and
 * decodes a picture through ImageMagick's convert in a separate process. The decoder hands back a
 * null image and a reason, so callers must check for null before they compare pixels.
 */
#include "bmp_suite.h"

#include <QDir>
#include <QFile>
#include <QProcess>

QString BmpSuitePath(const char* kind, const std::string& file) {
    return QStringLiteral(BMPSUITE_DIR "/") + QLatin1String(kind) + "/" + QString::fromStdString(file);
}

std::vector<std::string> BmpSuiteFiles(const char* kind) {
    std::vector<std::string> files;
    const QDir folder(QStringLiteral(BMPSUITE_DIR "/") + QLatin1String(kind));
    for (const QString& name : folder.entryList({"*.bmp"}, QDir::Files, QDir::Name))
        files.push_back(name.toStdString());
    return files;
}

std::string BmpSuiteCaseName(const ::testing::TestParamInfo<std::string>& info) {
    std::string name = info.param.substr(0, info.param.find('.'));
    // GoogleTest takes letters, digits and underscores in a parameter name, so "a-b.bmp" becomes
    // "a_b". Names differing just in such characters would collide.
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

QImage DecodeIndependently(const QString& path, QString& error) {
    const QString convert = QStringLiteral("/usr/bin/convert");
    if (!QFile::exists(convert)) {
        error = "ImageMagick's convert is missing (Debian package imagemagick)";
        return {};
    }
    QProcess process;
    // Depth 8 gives one byte per channel, and PPM is plain enough for Qt to read without its BMP
    // decoder.
    process.start(convert, {path, "-alpha", "off", "-depth", "8", "ppm:-"});
    if (!process.waitForFinished(30000) || process.exitCode() != 0) {
        error = "convert failed: " + QString::fromLocal8Bit(process.readAllStandardError());
        return {};
    }
    QImage image = QImage::fromData(process.readAllStandardOutput(), "PPM");
    if (image.isNull()) error = "convert's output is not a PPM picture";
    return image;
}
