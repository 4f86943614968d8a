// default_password.h — the programming password Edit1 shows at start: the
// password setting of settings.h, read from this program's sources (the
// environment, the per-user file, fplogo-defaults.conf beside the program,
// then the installed one, then the built-in default).
#pragma once

#include <settings.h>

#include <QString>
#include <optional>

// The password for Edit1 at start. It is never printed.
QString DefaultPassword();

// Reads the password from other files than the program's own, for tests;
// nothing restores the program's own.
void SetPasswordSources(std::optional<settings::PasswordSources> sources);
