// What both systems read alike once a file is open.
#include "open_verdict.h"
#include "regular_file.h"

#include <cerrno>

namespace files {

RegularFile::~RegularFile() { Close(); }

void RegularFile::Reset() {
    Close();
    kind_ = Kind::Other;
    size_ = 0;
    mode_ = 0;
    owner_ = 0;
}

int OpenVerdict(Kind kind, int64_t size, int64_t limit) {
    if (kind == Kind::Folder) return EISDIR;
    if (kind != Kind::Regular) return EINVAL;
    if (size > limit) return EFBIG;
    return 0;
}

int RegularFile::ReadAll(char* into, int64_t capacity, int64_t& length) const {
    length = 0;
    int64_t got = 0;
    if (const int error = ReadAt(0, into, capacity, got)) return error;
    length = got;
    if (got < capacity) return 0;
    // Full to the last byte: one more tells a file that grew past the bound.
    char more;
    if (const int error = ReadAt(capacity, &more, 1, got)) return error;
    if (got == 0) return 0;
    length = 0;
    return EFBIG;
}

}  // namespace files
