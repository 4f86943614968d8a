// open_verdict.h — what RegularFile::Open says of a file it has opened, on
// either system: the kind and the length decide.
#pragma once

#include "regular_file.h"

namespace files {

// 0 for a regular file of at most LIMIT bytes; else EISDIR for a folder,
// EINVAL for anything else that is not a regular file, EFBIG for a regular
// file over LIMIT.
int OpenVerdict(Kind kind, int64_t size, int64_t limit);

}  // namespace files
