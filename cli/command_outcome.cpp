/*
 * Holds one result between the link's callback and the command that reads it: a second reply
 * replaces an untaken first, and taking twice yields the defaults, verdict Failed.
 */
#include "command_outcome.h"

namespace {

CommandOutcome Last;

}  // namespace

void RecordOutcome(RetData& result) {
    const printing::ReplyJudgement judged = printing::JudgeReply(result);
    Last = {result.Status, judged.message, judged.verdict == printing::RowVerdict::Abandoned, judged.verdict};
}

CommandOutcome TakeOutcome() {
    const CommandOutcome outcome = Last;
    Last = {};
    return outcome;
}

QString LinkRefused() { return QStringLiteral("связь не приняла команду"); }
