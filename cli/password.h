// password.h — where fplogo-cli takes the programming password from: the file
// named by --password-file ("-" is standard input), else FPLOGO_PASSWORD,
// else the window's setting. Never from the command line, where every user
// of the machine could read it; never printed.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <string>

struct PasswordChoice {
    std::string windows1251;  // what goes on the line
    QString error;            // why there is none (Russian); empty when there is one
    QStringList warnings;     // about the settings looked at, for the terminal
};

// PASSWORDFILE as --password-file gave it, or nothing.
PasswordChoice ChoosePassword(const std::optional<QString>& passwordFile);
