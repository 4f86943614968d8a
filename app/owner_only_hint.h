// owner_only_hint.h — what makes a settings file the user's own, so that
// its password counts: on Linux the file's mode, on Windows its place in the
// user's profile, as the settings check asks. One file per system.
#pragma once

#include <QString>

// The line that follows "Пароль из файла настроек не используется" for FILE.
QString HowToMakeOwnerOnly(const QString& file);
