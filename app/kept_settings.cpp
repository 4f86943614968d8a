/*
 * Reads and writes single keys of the per-user settings file. Each read fills one static buffer,
 * so the text ReadSettingsFile points to changes with the next read, KeptSetting's and
 * KeepSetting's included.
 */
#include "kept_settings.h"

const settings::FileText* ReadSettingsFile(const std::string& path) {
    if (path.empty()) return nullptr;
    static settings::FileText text;  // large; read on the window thread only
    int error = 0;
    if (settings::ReadFile(path.c_str(), text, error) != settings::ReadOutcome::Read) return nullptr;
    return &text;
}

std::optional<std::string> KeptSetting(std::string_view key) {
    const settings::FileText* text = ReadSettingsFile(settings::UserFilePath());
    if (!text) return std::nullopt;
    const std::optional<settings::Setting> kept = settings::FindKey(text->View(), key);
    if (!kept) return std::nullopt;
    return std::string(kept->value);
}

void KeepSetting(std::string_view key, std::string_view value) {
    // A key not yet kept equals no value, not even an empty one, so it gets written.
    if (KeptSetting(key) == value) return;
    const std::string file = settings::UserFilePath();
    if (file.empty()) return;
    int error = 0;
    settings::WriteKey(file, key, value, error);
}
