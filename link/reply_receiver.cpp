// The reply receiver: a byte-driven state machine that collects one reply
// frame (01h LEN SEQ CMD data 04h S0..S5 05h four check digits 03h) or notices
// a negative acknowledgement (15h).
//
// 01h, 03h and 15h are control bytes wherever they occur: 01h restarts
// reception, 03h ends the reply, 15h is a negative acknowledgement. Every
// other byte goes to the handler of the current state.
#include "link_state.h"

#include <comm.h>

namespace link_internal {

ReplyRecord ReplyFrame{};
ReceiverStep ReceiverState = AwaitPreamble;
uint8_t RxByte = 0;
uint8_t RxCount = 0;
int32_t EmptyReads = 0;

namespace {

constexpr uint8_t MinSequence = ValueOffset;

void Summed() { ReplyFrame.RxSum += RxByte; }

void OnPreamble() {
    ReplyFrame.RxSum = 0;
    if (RxByte == Preamble) {
        ReplyFrame.FrameComplete = 0;  // a new frame replaces whatever came before
        ReplyFrame.PreambleThisWait = 1;
        ReceiverState = AwaitLength;
    }
}

void OnLength() {
    if (RxByte < ReplyMinLength) {
        ReceiverState = AwaitPreamble;
        return;
    }
    ReplyFrame.ReplyLength = static_cast<uint8_t>(RxByte - ReplyMinLength);  // at most MaxReplyData
    Summed();
    ReceiverState = AwaitSequence;
}

void OnSequence() {
    if (RxByte < MinSequence) {
        ReceiverState = AwaitPreamble;
        return;
    }
    Summed();
    ReceiverState = AwaitCommand;
}

void OnCommand() {
    RxCount = 0;
    ReplyFrame.ReplyBuffer[0] = '\0';
    Summed();
    ReceiverState = ReplyFrame.ReplyLength > 0 ? InData : AwaitSeparator;
}

void OnData() {
    ReplyFrame.ReplyBuffer[RxCount] = static_cast<char>(RxByte);
    ++RxCount;
    // Terminated after every byte, not only after the last: a frame cut short
    // inside its data then shows its own bytes and never an earlier reply's tail.
    ReplyFrame.ReplyBuffer[RxCount] = '\0';
    Summed();
    if (RxCount == ReplyFrame.ReplyLength) ReceiverState = AwaitSeparator;
}

void OnSeparator() {
    if (RxByte != Separator) {
        ReceiverState = AwaitPreamble;
        return;
    }
    RxCount = 0;
    Summed();
    ReceiverState = InStatus;
}

void OnStatus() {
    ReplyFrame.RawStatus[RxCount] = RxByte;
    ++RxCount;
    Summed();
    if (RxCount == sizeof ReplyFrame.RawStatus) ReceiverState = AwaitPostamble;
}

void OnPostamble() {
    if (RxByte != Postamble) {
        ReceiverState = AwaitPreamble;
        return;
    }
    RxCount = 0;
    ReplyFrame.RxChecksum = 0;
    Summed();
    ReceiverState = InChecksum;
}

void OnChecksumDigit() {
    // No range check: a digit outside 30h..3Fh spoils the value (wrapping in
    // 32 bits), and the checksum comparison then fails.
    ReplyFrame.RxChecksum = ReplyFrame.RxChecksum * 16u + (static_cast<uint32_t>(RxByte) - DigitBase);
    ++RxCount;
    if (RxCount == CheckDigitCount) ReceiverState = AwaitTerminator;
}

void OnTerminator() {
    if (RxByte == Terminator) ReplyFrame.LinkReady = 1;
    ReceiverState = AwaitPreamble;  // anything else in its place drops the frame
}

// The terminator in its place, after the fourth check digit. The state
// outlives a transaction, so the frame may have begun in an earlier wait
// that ended without it; only a frame whose preamble came in this wait is
// this request's reply.
void OnTerminatorInPlace() {
    if (RxByte == Terminator && ReplyFrame.PreambleThisWait == 1) ReplyFrame.FrameComplete = 1;
    OnTerminator();
}

using Handler = void (*)();
constexpr Handler Handlers[ReceiverStepCount] = {
    OnPreamble,           // AwaitPreamble
    OnLength,             // AwaitLength
    OnSequence,           // AwaitSequence
    OnCommand,            // AwaitCommand
    OnData,               // InData
    OnSeparator,          // AwaitSeparator
    OnStatus,             // InStatus
    OnPostamble,          // AwaitPostamble
    OnChecksumDigit,      // InChecksum
    OnTerminatorInPlace,  // AwaitTerminator
};

}  // namespace

void FeedReplyByte(uint8_t byte) {
    EmptyReads = 0;
    RxByte = byte;
    switch (byte) {
    case Preamble: ReceiverState = AwaitPreamble; break;
    case Terminator:
        // A terminator before the frame is complete ends the reply all the
        // same, and forgets a negative acknowledgement seen earlier. It
        // completes no frame, so it is judged as a garbled reply.
        if (ReceiverState != AwaitTerminator) {
            ReplyFrame.LinkErrors = 0;
            OnTerminator();
            return;
        }
        break;
    case NegativeAck:
        ReceiverState = AwaitPreamble;
        ReplyFrame.LinkErrors = LinkErrorNegativeAck;
        ReplyFrame.LinkReady = 1;
        return;
    default: break;
    }
    Handlers[ReceiverState]();
}

void ReplyReadFailed() { ReceiverState = AwaitPreamble; }

int ReadReplyByte() {
    uint8_t byte = 0;
    if (comm::ReadByte(PortHandle, &byte) == 1) {
        FeedReplyByte(byte);
        return 1;
    }
    if (comm::LastError() != 0) {
        if (comm::DeviceGone(comm::LastError())) DeviceLost = 1;
        comm::ClearError(PortHandle);
        ReplyReadFailed();
    }
    return 0;
}

}  // namespace link_internal
