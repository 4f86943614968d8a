// file_replacing.h — the system's part of writing a settings file: its
// folder made when missing, and new text put in the file's place whole. One
// file per system.
#pragma once

#include <string>

namespace settings {

// The folder of the file at PATH.
std::string FolderOf(const std::string& path);

// Makes every missing folder down to FOLDER, each its owner's alone. False
// with the errno in ERROR (ENOTDIR when a file is in the way).
bool MakeFolders(const std::string& folder, int& error);

// Writes TEXT to a new file in FOLDER, its owner's alone, and renames it to
// PATH, so that a reader sees the old file or the new one, never half of one.
// False with the errno in ERROR, and then nothing is left behind.
bool ReplaceFileText(const std::string& folder, const std::string& path, const std::string& text, int& error);

}  // namespace settings
