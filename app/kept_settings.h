// kept_settings.h — the window's one reader and writer of the per-user
// settings file, for what it keeps across runs (the port, the rate, the
// folder, the dialog's filter) and for the password's warnings.
#pragma once

#include <settings.h>

#include <optional>
#include <string>
#include <string_view>

// The settings file at PATH as read now, or nothing when it is missing or
// cannot be read. The text is one buffer, read again by the next call: the
// window thread's alone.
const settings::FileText* ReadSettingsFile(const std::string& path);

// The value of KEY in the per-user file, or nothing.
std::optional<std::string> KeptSetting(std::string_view key);

// Keeps VALUE for KEY in the per-user file. Written only for a change, so
// that a start with nothing new leaves the file alone; a file that cannot be
// written is not worth a word: the next start then simply begins with the
// defaults.
void KeepSetting(std::string_view key, std::string_view value);
