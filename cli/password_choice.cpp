// The programming password fplogo-cli uses: from the named file or standard
// input, else the password setting; in Windows-1251, as it goes on the line.
#include "password_choice.h"

#include "arguments.h"
#include "password_reading.h"
#include "windows1251.h"

#include <settings.h>

#include <QCoreApplication>

namespace {

PasswordChoice FromText(const QString& password) {
    PasswordChoice choice;
    if (password.size() > settings::MaxPasswordLength)
        choice.error = QStringLiteral("пароль длиннее %1 символов").arg(settings::MaxPasswordLength);
    else if (std::optional<std::string> bytes = text::ToWindows1251(password))
        choice.windows1251 = *bytes;
    else
        choice.error = QStringLiteral("в пароле есть символ, которого нет в кодировке Windows-1251");
    return choice;
}

}  // namespace

PasswordChoice ChoosePassword(const std::optional<QByteArray>& passwordFile) {
    if (!passwordFile) {
        // UTF-8, as the settings keep every path.
        const std::string programFolder = QCoreApplication::applicationDirPath().toStdString();
        return FromText(
            QString::fromStdString(settings::LookUpPassword(settings::StandardPasswordSources(programFolder)).value));
    }
    const bool standardInput = *passwordFile == "-";
    const password_reading::Line line =
        standardInput ? password_reading::ReadFromStandardInput() : password_reading::ReadFromFile(*passwordFile);
    const QString source = standardInput ? QStringLiteral("со стандартного ввода")
                                         : QStringLiteral("из файла %1").arg(ArgumentText(*passwordFile));
    if (!line.text) return {{}, QStringLiteral("пароль не прочитан %1: %2").arg(source, line.error), line.interrupted};
    return FromText(QString::fromUtf8(*line.text));
}
