#include "default_password.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTextStream>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The value of "password=" in a key=value file, or nothing.
std::optional<QString> passwordLine(QFile& file) {
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (line.trimmed().startsWith(QLatin1Char('#')) || equals < 0) continue;
        if (line.left(equals).trimmed() == QLatin1String("password")) return line.mid(equals + 1).trimmed();
    }
    return std::nullopt;
}

std::optional<QString> fromUserFile(const QString& path, QStringList& warnings) {
    struct stat info {};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &info) != 0) return std::nullopt;
    if (info.st_uid != ::geteuid() || (info.st_mode & 077) != 0) {
        warnings << QStringLiteral("fplogo: %1 is ignored for the password: other users can read or change it "
                                   "(mode %2); run: chmod 600 %1")
                        .arg(path)
                        .arg(info.st_mode & 0777, 3, 8, QLatin1Char('0'));
        return std::nullopt;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        warnings << QStringLiteral("fplogo: cannot read %1: %2").arg(path, file.errorString());
        return std::nullopt;
    }
    return passwordLine(file);
}

std::optional<QString> fromDefaultsFile(const QString& path) {
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly | QIODevice::Text)) return std::nullopt;
    return passwordLine(file);
}

}  // namespace

PasswordSources StandardPasswordSources() {
    QString configHome = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (configHome.isEmpty()) configHome = QDir::homePath() + QStringLiteral("/.config");
    PasswordSources sources;
    sources.userConfigFile = configHome + QStringLiteral("/fplogo/fplogo.conf");
    sources.defaultsFile = QCoreApplication::applicationDirPath() + QStringLiteral("/fplogo-defaults.conf");
    return sources;
}

PasswordLookup LookUpDefaultPassword(const PasswordSources& sources) {
    PasswordLookup result;
    if (qEnvironmentVariableIsSet("FPLOGO_PASSWORD")) {
        result.password = qEnvironmentVariable("FPLOGO_PASSWORD");
        return result;
    }
    if (auto password = fromUserFile(sources.userConfigFile, result.warnings)) {
        result.password = *password;
        return result;
    }
    if (auto password = fromDefaultsFile(sources.defaultsFile)) {
        result.password = *password;
        return result;
    }
    result.warnings << QStringLiteral("fplogo: no default programming password is set "
                                      "(FPLOGO_PASSWORD, %1 or %2); the field starts empty")
                           .arg(sources.userConfigFile, sources.defaultsFile);
    return result;
}

QString DefaultPassword() {
    const PasswordLookup lookup = LookUpDefaultPassword(StandardPasswordSources());
    for (const QString& warning : lookup.warnings) std::fprintf(stderr, "%s\n", qPrintable(warning));
    return lookup.password;
}
