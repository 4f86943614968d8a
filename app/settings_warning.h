// settings_warning.h — what is wrong with the per-user settings file, said
// in the window at start: an operator who starts the window from the menu
// never reads a terminal.
#pragma once

#include "default_password.h"

#include <optional>

// The settings file's problems as one message and its detail, but those the
// window says in its own words (the password's, at start; a missing
// device's, when its port does not open); nothing when the file is absent or
// has none.
std::optional<SettingWarning> SettingsFileWarning();
