// One try of the search for the printer: a device at a rate, asked for the
// printer's state. Whatever answers with a whole reply frame is a printer at
// that rate; nothing that could change the printer is ever sent.
#include "link_state.h"

#include <comm.h>
#include <cstring>

namespace link_internal {
namespace {

constexpr int32_t CommandPrinterState = 74;
// 0.5 s of silence: a printer answers its state at once, and a search over
// every port at every rate must not keep the operator waiting 5 s a try.
constexpr int32_t ProbeEmptyReads = 5;

// The command's wait, shortened; a hang-up ends it at once.
void WaitForProbeReply() {
    EmptyReads = 0;
    WaitBytes = 0;
    while (EmptyReads < ProbeEmptyReads) {
        if (AbandonRequested()) {
            ReplyFrame.LinkReady = 0;
            return;
        }
        if (ReadReplyByte() == 1) {
            if (++WaitBytes >= MaxWaitBytes) {
                ReplyFrame.LinkReady = 0;
                return;
            }
            continue;
        }
        if (ReplyFrame.LinkReady == 1 || DeviceLost) return;
        ++EmptyReads;
    }
}

}  // namespace
}  // namespace link_internal

using namespace link_internal;

int32_t ProbeDevice(const char* devicePath, int32_t baud) {
    // Asked to abandon (and not yet cleared): nothing is opened or sent.
    if (AbandonRequested()) return ProbeSilent;
    if (OpenDevicePort(devicePath, baud) == -1) return comm::HeldByAnother(PortOpenError()) ? ProbeHeld : ProbeNotOpened;

    SentCopy[0] = '\0';
    LastCommand = CommandPrinterState;
    LinkResult.Tag = 0;
    LinkResult.Command = CommandPrinterState;
    ++SeqCounter;
    ClearForReply();

    uint8_t frame[FrameBufferSize];
    const int32_t length = BuildRequestFrame(CommandPrinterState, "", frame);
    comm::Purge(PortHandle);
    if (comm::WriteAll(PortHandle, frame, static_cast<std::size_t>(length))) WaitForProbeReply();
    DecodeReply();
    ReplyFrame.LinkReady = 1;
    GiveUpPort();  // a try holds the device only while it asks

    constexpr uint32_t NoFrame = StatusNoReply | StatusNegativeAck | StatusChecksumMismatch;
    return (LinkResult.Status & NoFrame) == 0 ? ProbeAnswered : ProbeSilent;
}
