// windows_paths.h — paths on Windows: the settings keep UTF-8, the system
// takes UTF-16; known folders from the shell.
#pragma once

#include <wide_text.h>

#include <string>

#include <windows.h>

namespace settings {

using text::Utf8;
using text::Wide;

// A known folder (FOLDERID_RoamingAppData, ...) in UTF-8, "" when the shell
// has none.
std::string KnownFolder(const GUID& id);

}  // namespace settings
