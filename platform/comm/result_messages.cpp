// A small queue of posted result messages. The link posts a result when no
// callback is stored; the caller reads it back on the same thread once the
// command has returned. The link serves one thread, so nothing is locked.
#include "comm.h"

namespace comm {
namespace {

constexpr int QueueCapacity = 32;
PostedMessage Queue[QueueCapacity];
int First = 0;
int Length = 0;

}  // namespace

bool PostMessage(void* window, uint32_t message, uintptr_t wparam, intptr_t lparam) {
    if (Length == QueueCapacity) return false;
    Queue[(First + Length) % QueueCapacity] = PostedMessage{window, message, wparam, lparam};
    ++Length;
    return true;
}

bool TakePostedMessage(PostedMessage* out) {
    if (Length == 0) return false;
    *out = Queue[First];
    First = (First + 1) % QueueCapacity;
    --Length;
    return true;
}

}  // namespace comm
