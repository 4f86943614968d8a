// link_state.h — the printer link's module state, shared by its files.
// Internal to the link (and its tests); callers use printer_link.h.
#pragma once

#include "printer_link.h"

#include <cstddef>
#include <cstdint>

namespace link_internal {

// ---- the line: bytes with one meaning in requests and replies -------------

constexpr uint8_t Preamble = 0x01;
constexpr uint8_t Terminator = 0x03;
constexpr uint8_t Separator = 0x04;  // replies: between the data and the status bytes
constexpr uint8_t Postamble = 0x05;
constexpr uint8_t NegativeAck = 0x15;
constexpr uint8_t ValueOffset = 0x20;  // LEN and SEQ go on the line as 20h + value
constexpr uint8_t DigitBase = 0x30;    // a check digit is 30h + one nibble of the sum: 30h..3Fh
constexpr int CheckDigitCount = 4;     // the low 16 bits of the sum, most significant first

// ---- request (request_frame.cpp) ------------------------------------------

constexpr int32_t MaxRequestData = 189;       // data bytes in one request frame
constexpr int32_t RequestFrameOverhead = 10;  // 01h LEN SEQ CMD 05h, the digits, 03h
constexpr std::size_t FrameBufferSize = 200;
static_assert(FrameBufferSize >= MaxRequestData + RequestFrameOverhead + 1,
              "the longest frame and the zero written behind it");

extern uint8_t SeqCounter;   // advanced once per accepted request, wraps 255 -> 0
extern int32_t LastCommand;  // command code of the current (or last) request
extern char SentCopy[600];   // its data text as the caller gave it
static_assert(sizeof SentCopy > MaxRequestData, "the longest request data and its terminator");

// Writes the request frame of command and data (at most MaxRequestData bytes)
// with the current SeqCounter into frame; returns its length, data + 10.
int32_t BuildRequestFrame(int32_t command, const char* data, uint8_t (&frame)[FrameBufferSize]);

// ---- logo rows (logo_commands.cpp) ----------------------------------------

constexpr int32_t LogoRowCommand = 115;
constexpr std::size_t LogoRowDataSize = 400;
static_assert(LogoRowDataSize > MaxRequestData, "the longest data a frame takes, and a terminator");

// The request data of one logo row, "password,row,pixel data", written into
// DATA; its length, or -1 when it would not fit one request frame.
int32_t ComposeLogoRowData(const char* password, int32_t row, const char* pixelData, char (&data)[LogoRowDataSize]);

// ---- reply receiver (reply_receiver.cpp) ----------------------------------

// The receiver's states, in the order of the reply frame's fields.
enum ReceiverStep : uint8_t {
    AwaitPreamble = 0,
    AwaitLength,
    AwaitSequence,
    AwaitCommand,
    InData,
    AwaitSeparator,
    InStatus,
    AwaitPostamble,
    InChecksum,
    AwaitTerminator,
    ReceiverStepCount
};

constexpr uint8_t ReplyMinLength = ValueOffset + 11;     // LEN of a reply without data: LEN..05h
constexpr int32_t MaxReplyData = 0xFF - ReplyMinLength;  // 212 bytes, announced by LEN FFh

constexpr uint8_t LinkErrorChecksum = 0x01;
constexpr uint8_t LinkErrorNegativeAck = 0x04;

struct ReplyRecord {
    uint8_t RawStatus[6];      // S0..S5 as received
    char ReplyBuffer[300];     // the reply data, always zero-terminated
    uint8_t LinkReady;         // 1: idle, or the awaited reply has ended
    uint8_t LinkErrors;        // LinkErrorChecksum | LinkErrorNegativeAck
    uint8_t ReplyLength;       // data bytes announced by LEN
    uint32_t RxSum;            // running sum of the bytes the checksum covers
    uint32_t RxChecksum;       // value of the received check digits
    uint8_t FrameComplete;     // 1: a whole frame, check digits and terminator, has
                               // arrived since the last preamble of this wait
    uint8_t PreambleThisWait;  // 1: a preamble has arrived since the request went out
};
static_assert(sizeof ReplyRecord::ReplyBuffer >= MaxReplyData + 2,
              "the longest reply data, the comma the decoding may insert, and a terminator");

extern ReplyRecord ReplyFrame;
extern ReceiverStep ReceiverState;
extern uint8_t RxByte;
extern uint8_t RxCount;
extern int32_t EmptyReads;

// Hands one received byte to the receiver (without touching the port).
void FeedReplyByte(uint8_t byte);

// What a failed read does to the receiver: the partial frame is dropped.
void ReplyReadFailed();

// Reads at most one byte from the port and feeds it: 1 when a byte came.
int ReadReplyByte();

// ---- decoding (reply_decoding.cpp) ----------------------------------------

extern RetData LinkResult;   // the one result record every transaction refills
extern char ReplyCopy[129];  // the reply data as received, at most 128 characters

void DecodeReply();

// ---- port (serial_port.cpp) -----------------------------------------------

extern int PortHandle;      // the open port's descriptor, -1 for none
extern uint8_t DeviceLost;  // 1: the device went away since the port was opened

// Gives the port up after its device went away; the link stays ready, so that
// later commands end at once as no reply instead of being refused.
void GiveUpPort();

// ---- transaction (transaction.cpp) ----------------------------------------

constexpr int32_t MaxEmptyReads = 50;   // 50 reads of 100 ms: about 5 s of silence
constexpr int32_t MaxWaitBytes = 8192;  // see WaitForReply

// Readies the reply record and the result record for the next reply: no
// status, no fields, no data, no reply end seen, no link marks.
void ClearForReply();

// What an abandoned wait makes of a reply that had already ended when the
// request came: a command keeps it (the printer did answer), a search try
// counts as silent whatever came.
enum class AbandonedReply { Stands, Discarded };

// The first step of a transaction: the request noted (its data, command and
// tag), the sequence number advanced, the records readied for the reply,
// and its frame written into FRAME; returns the frame's length.
int32_t BeginTransaction(int32_t tag, int32_t command, const char* data, uint8_t (&frame)[FrameBufferSize]);

// Reads until the line falls silent after the reply, or stays silent for
// SILENTREADS reads of 100 ms (transaction.cpp tells the whole rule).
void WaitForReply(int32_t silentReads, AbandonedReply onAbandon);

// One transaction on the port held, up to its decoded result: the request
// frame written whole (or, asked to abandon before it went, not at all), the
// reply read until the line has been silent for SILENTREADS reads of 100 ms,
// the outcome decoded into LinkResult and the link ready again. The caller
// has checked the request and delivers the result.
void Transact(int32_t tag, int32_t command, const char* data, int32_t silentReads, AbandonedReply onAbandon);

extern WindowHandle ResultWindow;
extern ResultCallback StoredCallback;
extern int32_t WaitBytes;  // bytes received during the last wait

}  // namespace link_internal
