// file_replacing.h — the system's part of writing a settings file: its
// folder named and made when missing. One file per system; the file itself
// is put in place whole by files::WriteWhole (whole_file.h).
#pragma once

#include <string>

namespace settings {

// The folder of the file at PATH.
std::string FolderOf(const std::string& path);

// Makes every missing folder down to FOLDER, each its owner's alone. False
// with the errno in ERROR (ENOTDIR when a file is in the way).
bool MakeFolders(const std::string& folder, int& error);

}  // namespace settings
