/*
 * Copies results into strings and arrays of its own, keeping the original's address only as a
 * value to compare.
 */
#include "result_recorder.h"

std::vector<RecordedResult> Recorded;

RecordedResult Snapshot(const RetData& r) {
    RecordedResult copy{&r, r.Count, r.Command, r.Tag, r.Status, r.CommandName, r.SentData, r.ReplyData, {}, {}};
    // At most 20 fields are copied: a Count of 25 is recorded as 25 beside 20 fields.
    for (int32_t i = 0; i < r.Count && i < 20; ++i) copy.Fields.emplace_back(r.Fields[i]);
    for (int i = 0; i < 6; ++i) copy.StatusBytes[i] = r.StatusBytes[i];
    return copy;
}

void RecordResult(RetData& result) { Recorded.push_back(Snapshot(result)); }
