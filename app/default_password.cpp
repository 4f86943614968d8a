#include "default_password.h"

#include <QCoreApplication>
#include <QFile>

namespace {

std::optional<settings::PasswordSources>& chosenSources() {
    static std::optional<settings::PasswordSources> sources;
    return sources;
}

}  // namespace

QString DefaultPassword() {
    const settings::PasswordSources sources =
        chosenSources() ? *chosenSources()
                        : settings::StandardPasswordSources(
                              QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString());
    return QString::fromStdString(settings::LookUpPassword(sources).value);
}

void SetPasswordSources(std::optional<settings::PasswordSources> sources) { chosenSources() = std::move(sources); }
