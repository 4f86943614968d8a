#include "comm.h"

#include <cstdint>
#include <sys/mman.h>
#include <unistd.h>

namespace comm {

// Keeping the byte-by-byte receive path resident spares a page fault in the
// middle of a reply. It is a hint: a refusal (RLIMIT_MEMLOCK) changes nothing.
void LockCode(const void* start, std::size_t length) {
    const auto pageSize = static_cast<uintptr_t>(::sysconf(_SC_PAGESIZE));
    const auto first = reinterpret_cast<uintptr_t>(start) & ~(pageSize - 1);
    const auto end = reinterpret_cast<uintptr_t>(start) + length;
    (void)::mlock(reinterpret_cast<const void*>(first), end - first);
}

}  // namespace comm
