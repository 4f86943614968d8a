/*
 * Looks up the programming password for the window's field and works out which warnings about it
 * the operator should see. Both go through the same choice of sources, a replacement set
 * beforehand or the standard ones, so the warnings describe the password the field was given as
 * long as the sources and their contents stay unchanged between the calls. Nothing is cached: each
 * call looks the password up again.
 */
#include "default_password.h"

#include "kept_settings.h"
#include "owner_only_hint.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace {

// Returned by reference, so that SetPasswordSources writes the very object SourcesInUse reads.
std::optional<settings::PasswordSources>& ChosenSources() {
    static std::optional<settings::PasswordSources> sources;
    return sources;
}

settings::PasswordSources SourcesInUse() {
    // The standard sources depend on the program's folder, which Qt knows only once the
    // application object exists.
    return ChosenSources() ? *ChosenSources()
                           : settings::StandardPasswordSources(
                                 // The settings take UTF-8 names, on Windows too (not the ANSI code page).
                                 QCoreApplication::applicationDirPath().toUtf8().toStdString());
}

// The phrases are in the genitive, to fit after "Пароль из" in the length warning.
QString OriginText(settings::PasswordOrigin origin, const settings::PasswordSources& sources) {
    switch (origin) {
    case settings::PasswordOrigin::Environment: return QStringLiteral("переменной окружения FPLOGO_PASSWORD");
    case settings::PasswordOrigin::UserFile:
        return QStringLiteral("файла настроек %1").arg(QString::fromUtf8(sources.userFile));
    case settings::PasswordOrigin::BesideProgram:
        return QStringLiteral("файла %1").arg(QString::fromUtf8(sources.besideProgram));
    case settings::PasswordOrigin::SystemDefaults:
        return QStringLiteral("файла %1").arg(QString::fromUtf8(sources.systemDefaults));
    case settings::PasswordOrigin::ShippedDefaults:
        return QStringLiteral("файла %1").arg(QString::fromUtf8(sources.shippedDefaults));
    case settings::PasswordOrigin::BuiltIn: break;
    }
    return QStringLiteral("встроенной настройки");
}

// The per-user file names a password that LookUpPassword passes over.
bool UserPasswordIgnored(const settings::PasswordSources& sources) {
    const settings::FileText* text = ReadSettingsFile(sources.userFile);
    // A missing key gives no warning, even when others may read the file.
    return text && !text->ownerOnly && settings::FindKey(text->View(), settings::PasswordKey).has_value();
}

}  // namespace

QString DefaultPassword() { return QString::fromStdString(settings::LookUpPassword(SourcesInUse()).value); }

std::vector<SettingWarning> PasswordWarnings() {
    const settings::PasswordSources sources = SourcesInUse();
    std::vector<SettingWarning> warnings;
    if (UserPasswordIgnored(sources)) {
        const QString file = QString::fromUtf8(sources.userFile);
        warnings.push_back({QStringLiteral("Пароль из файла настроек не используется"), HowToMakeOwnerOnly(file)});
    }
    const settings::Password password = settings::LookUpPassword(sources);
    // Counted in UTF-16 units after conversion, not in UTF-8 bytes: with a limit of 6, six
    // Cyrillic letters (12 bytes) pass and seven warn.
    if (QString::fromStdString(password.value).size() > settings::MaxPasswordLength)
        warnings.push_back({QStringLiteral("Пароль длиннее %1 символов").arg(settings::MaxPasswordLength),
                            QStringLiteral("Пароль из %1 длиннее %2 символов: в поле взяты только первые %2.")
                                .arg(OriginText(password.origin, sources))
                                .arg(settings::MaxPasswordLength)});
    return warnings;
}

// An empty optional brings the standard sources back.
void SetPasswordSources(std::optional<settings::PasswordSources> sources) { ChosenSources() = std::move(sources); }
