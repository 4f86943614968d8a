// One command, one blocking transaction: the request frame goes out, the reply
// is read byte by byte until the line falls silent after it, the outcome is
// decoded and delivered once, to the stored callback or as a posted message.
// Another thread, or a signal handler, may ask for the wait to be abandoned.
#include "link_state.h"

#include <atomic>
#include <comm.h>
#include <cstring>

namespace link_internal {

WindowHandle ResultWindow = nullptr;
ResultCallback StoredCallback = nullptr;
int32_t WaitBytes = 0;

namespace {

// Set by AbandonWait from any thread or a signal handler, cleared only by
// ClearAbandon; read by the transaction.
std::atomic<int> AbandonFlag{0};
static_assert(std::atomic<int>::is_always_lock_free, "AbandonWait must be safe in a signal handler");

// Whether the last transaction's wait was abandoned before its reply ended.
bool LastWaitAbandoned = false;

// Values up to 0xFFFF in the callback slot are not functions: they count as
// no callback, and the result is posted instead.
constexpr uintptr_t LowestCallbackAddress = 0x10000;

bool Accepts(int32_t command, const char* data) {
    if (ReplyFrame.LinkReady == 0) return false;  // no port yet, or a transaction under way
    // One byte carries the command code; a code that does not fit would go
    // out as another command.
    if (command < 1 || command > 255) return false;
    return strnlen(data, MaxRequestData + 1) <= static_cast<std::size_t>(MaxRequestData);
}

void Deliver() {
    if (reinterpret_cast<uintptr_t>(StoredCallback) >= LowestCallbackAddress) {
        StoredCallback(LinkResult);
        return;
    }
    comm::PostMessage(ResultWindow, ResultMessageId, static_cast<uintptr_t>(LastCommand),
                      reinterpret_cast<intptr_t>(&LinkResult));
}

}  // namespace

void ClearForReply() {
    LinkResult.Status = 0;
    LinkResult.Count = 0;
    std::memset(ReplyFrame.RawStatus, 0, sizeof ReplyFrame.RawStatus);
    ReplyFrame.LinkReady = 0;
    ReplyFrame.LinkErrors = 0;
    ReplyFrame.ReplyBuffer[0] = '\0';
    ReplyFrame.FrameComplete = 0;
    ReplyFrame.PreambleThisWait = 0;
    // ReceiverState is kept: a reply restarts reception on its preamble.
}

// The wait for a reply. Every byte restarts the count of empty reads, so a device that never stops
// sending (line noise at a wrong baud rate, a device stuck streaming) would
// hold the wait for ever. MaxWaitBytes ends it: the longest reply is 229
// bytes, and a printer busy with a long operation sends one 16h every 60 ms,
// about 17 bytes a second, so a legitimate wait reaches 8192 bytes only after
// some 8 minutes of uninterrupted keep-alives. Continuous noise reaches it in
// about 8.5 s at 9600 baud and 0.7 s at 115200. The wait then counts as
// a reply that never came.
//
// An abandon request ends the wait at the next read, which the request cuts
// short, or before the first one when it came before the request went out.
// Whether a reply that has already ended stands is ON_ABANDON's to say;
// otherwise the wait counts as a reply that never came.
void WaitForReply(int32_t silentReads, AbandonedReply onAbandon) {
    EmptyReads = 0;
    WaitBytes = 0;
    while (EmptyReads < silentReads) {
        if (AbandonFlag.load() != 0) {
            if (onAbandon == AbandonedReply::Discarded) ReplyFrame.LinkReady = 0;
            LastWaitAbandoned = ReplyFrame.LinkReady == 0;
            return;
        }
        if (ReadReplyByte() == 1) {
            if (++WaitBytes >= MaxWaitBytes) {
                ReplyFrame.LinkReady = 0;
                return;
            }
            continue;
        }
        if (ReplyFrame.LinkReady == 1) return;
        if (DeviceLost) return;  // nothing more can come
        // A read that fails at once (a port that never opened, a device that
        // hung up) counts like a time-out: the wait then ends after
        // silentReads fast iterations instead of spinning.
        ++EmptyReads;
    }
}

int32_t BeginTransaction(int32_t tag, int32_t command, const char* data, uint8_t (&frame)[FrameBufferSize]) {
    std::memcpy(SentCopy, data, std::strlen(data) + 1);
    LastCommand = command;
    LinkResult.Tag = tag;
    LinkResult.Command = command;
    ++SeqCounter;
    ClearForReply();  // from here on the link is busy: LinkReady is 0
    return BuildRequestFrame(command, data, frame);
}

void Transact(int32_t tag, int32_t command, const char* data, int32_t silentReads, AbandonedReply onAbandon) {
    LastWaitAbandoned = false;
    uint8_t frame[FrameBufferSize];
    const int32_t length = BeginTransaction(tag, command, data, frame);
    // Asked to abandon before anything went out: the request is not sent at
    // all, and the wait below ends at once. A request made from here on finds
    // the frame written whole.
    if (AbandonFlag.load() == 0) {
        comm::Drain(PortHandle);
        comm::Purge(PortHandle);  // a late tail of an earlier reply must not pass for this one
        if (!comm::WriteAll(PortHandle, frame, static_cast<std::size_t>(length)) && comm::DeviceGone(comm::LastError()))
            DeviceLost = 1;
    }

    if (!DeviceLost) WaitForReply(silentReads, onAbandon);
    DecodeReply();
    ReplyFrame.LinkReady = 1;
    if (DeviceLost) GiveUpPort();
}

}  // namespace link_internal

using namespace link_internal;

int32_t ExecCommand(WindowHandle window, ResultCallback callback, int32_t tag, int32_t command, const char* data) {
    if (window != nullptr) return TransactCommand(window, tag, command, data);
    return ExecWithCallback(callback, tag, command, data);
}

int32_t ExecWithCallback(ResultCallback callback, int32_t tag, int32_t command, const char* data) {
    StoredCallback = callback;
    return TransactCommand(nullptr, tag, command, data);
}

void AbandonWait() {
    AbandonFlag.store(1);
    comm::WakeReader();
}

void ClearAbandon() {
    AbandonFlag.store(0);
    comm::ForgetWake();
}

bool AbandonRequested() { return AbandonFlag.load() != 0; }

bool WaitAbandoned() { return LastWaitAbandoned; }

int32_t TransactCommand(WindowHandle window, int32_t tag, int32_t command, const char* data) {
    if (data == nullptr) data = "";  // a command without data
    if (!Accepts(command, data)) return -1;

    ResultWindow = window;
    Transact(tag, command, data, MaxEmptyReads, AbandonedReply::Stands);
    Deliver();
    return 0;
}
