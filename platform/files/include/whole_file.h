// whole_file.h — writing a file so that a reader finds the old file or the
// new one, never half of one, and the words for what stands at a name instead
// of a file. One writer for the settings file and for the logo files.
//
// The new bytes go into a file of their own beside the target (in FOLDER,
// under a hidden name starting with the caller's prefix), are flushed to the
// disk, and the file is then renamed over the target; whatever fails, nothing
// is left behind and the target stays as it was. Errors are error numbers
// (errno values, on Windows too), for the one Russian table.
#pragma once

#include "regular_file.h"

#include <string>

namespace files {

struct Replacing {
    const char* temporaryPrefix;  // the hidden name's start, e.g. ".fplogo.conf."
    // POSIX permission bits of the file written; a replaced file's own bits
    // instead when keepMode. Windows: the folder's access rules apply.
    unsigned mode;
    bool keepMode;
    // Replaces only the regular file found at PATH when writing began, and
    // takes a free name only while it is free: what was put there meanwhile
    // is left alone, with EEXIST. Otherwise whatever is at PATH is replaced.
    // (POSIX; Windows replaces what is at the name.)
    bool onlyWhatWasFound;
};

// Writes BYTES as the whole file PATH (POSIX: the system's bytes; Windows:
// UTF-8), through a file in FOLDER. 0, or the error number.
int WriteWhole(const std::string& folder, const std::string& path, const std::string& bytes, const Replacing& how);

// What stands at a name instead of a regular file, in the operator's words
// (UTF-8, lower case): "это папка", "это именованный канал (FIFO)", ...
const char* KindWords(Kind kind);

}  // namespace files
