// default_password.h — where the programming password shown at start comes
// from. It is a setting, looked up in this order:
//   1. the environment variable FPLOGO_PASSWORD;
//   2. the line "password=..." of the per-user file
//      ${XDG_CONFIG_HOME:-~/.config}/fplogo/fplogo.conf, used only when no one
//      but its owner can read or write it (it holds a secret);
//   3. the line "password=..." of fplogo-defaults.conf next to the program.
// The password itself is never printed; warnings name only the file.
#pragma once

#include <QString>
#include <QStringList>

struct PasswordSources {
    QString userConfigFile;   // empty: none
    QString defaultsFile;     // empty: none
};

struct PasswordLookup {
    QString password;          // empty when no source has one
    QStringList warnings;      // for the operator's terminal
};

// The sources of this process: its environment, the user's config folder
// and the folder of the executable.
PasswordSources StandardPasswordSources();

// Resolves the password from FPLOGO_PASSWORD, then the given files.
PasswordLookup LookUpDefaultPassword(const PasswordSources& sources);

// The password for Edit1 at start; warnings go to stderr.
QString DefaultPassword();
