// password_choice.h — where fplogo-cli takes the programming password from: the file
// named by --password-file ("-" is standard input), else the window's
// password setting (FPLOGO_PASSWORD, the per-user file when only its owner
// can read it, the shipped defaults, the printer's factory password). Never
// from the command line, where every user of the machine could read it;
// never printed.
#pragma once

#include <QString>
#include <optional>
#include <string>

struct PasswordChoice {
    std::string windows1251;  // what goes on the line
    QString error;            // why there is none (Russian); empty when there is one
    // An interruption (SIGINT, SIGTERM; on Windows Ctrl-C, Ctrl-Break) came
    // while the password was typed.
    bool interrupted = false;
};

// PASSWORDFILE as --password-file gave it, or nothing.
PasswordChoice ChoosePassword(const std::optional<QByteArray>& passwordFile);
