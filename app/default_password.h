// default_password.h — the programming password Edit1 shows at start: the
// password setting of settings.h, read from this program's sources (the
// environment, the per-user file, fplogo-defaults.conf beside the program,
// then the installed one, then the one shipped in the program folder, then
// the built-in default).
#pragma once

#include <settings.h>

#include <QString>
#include <optional>
#include <vector>

// The password for Edit1 at start. It is never printed.
QString DefaultPassword();

// What the window would otherwise take silently from the password setting,
// each as a message and its detail: a password longer than the field takes
// (cut to its first 6 characters) and a per-user file whose password is
// ignored because others may read it. Said once, at start.
struct SettingWarning {
    QString text;
    QString detail;
};
std::vector<SettingWarning> PasswordWarnings();

// Reads the password from other files than the program's own, for tests;
// nothing restores the program's own.
void SetPasswordSources(std::optional<settings::PasswordSources> sources);
