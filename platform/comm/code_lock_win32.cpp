#include "comm.h"

#include <windows.h>

namespace comm {

// Keeping the byte-by-byte receive path resident spares a page fault in the
// middle of a reply. A hint: a refusal (the working-set quota) changes nothing.
void LockCode(const void* start, std::size_t length) { (void)::VirtualLock(const_cast<void*>(start), length); }

}  // namespace comm
