// windows_errno.h — a Windows error code as the errno number the readers and
// writers of files report, so that one Russian table words both systems.
#pragma once

namespace files {

// EIO for a code with no closer meaning.
int ErrnoOf(unsigned long windowsError);

}  // namespace files
