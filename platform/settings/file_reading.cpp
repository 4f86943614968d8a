// Reading a settings file into fixed storage, through the one reader of
// regular files.
#include "settings.h"
#include "system_problems.h"

#include <regular_file.h>

#include <cerrno>
#include <cstdint>

namespace settings {

// Empties text first and fills in its length and ownerOnly only after a complete read, so a
// Missing or Failed outcome leaves a length of 0.
ReadOutcome ReadFile(const char* path, FileText& text, int& error) {
    text.length = 0;
    text.ownerOnly = false;
    files::RegularFile file;
    error = file.Open(path, FileLimit);
    if (error == ENOENT) {
        if (FileInTheWayOfMissing(path)) {
            error = ENOTDIR;
            return ReadOutcome::Failed;
        }
        // Absence is a normal outcome, not an error: WriteKey stops only on Failed, and here goes
        // on to write a new file.
        error = 0;
        return ReadOutcome::Missing;
    }
    int64_t length = 0;
    if (error == 0) error = file.ReadAll(text.bytes, FileLimit, length);
    if (error != 0) return ReadOutcome::Failed;
    text.length = static_cast<std::size_t>(length);
    text.ownerOnly = file.WhoMayRead() == files::Privacy::OwnerOnly;
    return ReadOutcome::Read;
}

}  // namespace settings
