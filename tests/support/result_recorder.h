// A result callback that keeps a copy of every RetData it receives.
#pragma once

#include <printer_link.h>

#include <array>
#include <string>
#include <vector>

struct RecordedResult {
    const RetData* address;
    int32_t Count;
    int32_t Command;
    int32_t Tag;
    uint32_t Status;
    std::string CommandName;
    std::string SentData;
    std::string ReplyData;
    std::vector<std::string> Fields;  // the first Count entries
    std::array<uint8_t, 6> StatusBytes;
};

RecordedResult Snapshot(const RetData& result);

// Every result RecordResult has received, oldest first.
extern std::vector<RecordedResult> Recorded;

void RecordResult(RetData& result);
