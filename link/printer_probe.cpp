// One try of the search for the printer: a device at a rate, asked for the
// printer's state. Whatever answers with a whole reply frame is a printer at
// that rate; nothing that could change the printer is ever sent.
#include "link_state.h"

#include <comm.h>

namespace {

constexpr int32_t CommandPrinterState = 74;
// 0.5 s of silence: a printer answers its state at once, and a search over
// every port at every rate must not keep the operator waiting 5 s a try.
constexpr int32_t ProbeEmptyReads = 5;

}  // namespace

using namespace link_internal;

int32_t ProbeDevice(const char* devicePath, int32_t baud) {
    // Asked to abandon (and not yet cleared): nothing is opened or sent.
    if (AbandonRequested()) return ProbeSilent;
    if (OpenDevicePort(devicePath, baud) == -1)
        return comm::HeldByAnother(PortOpenError()) ? ProbeHeld : ProbeNotOpened;

    // Abandoned, a try is silent whatever came: the operator stopped the search.
    Transact(0, CommandPrinterState, "", ProbeEmptyReads, AbandonedReply::Discarded);
    GiveUpPort();  // a try holds the device only while it asks

    constexpr uint32_t NoFrame = StatusNoReply | StatusNegativeAck | StatusChecksumMismatch;
    return (LinkResult.Status & NoFrame) == 0 ? ProbeAnswered : ProbeSilent;
}
