#include "command_outcome.h"

#include "status_messages.h"

namespace {

CommandOutcome Last;

}  // namespace

void RecordOutcome(RetData& result) {
    const bool abandoned = WaitAbandoned();
    Last = {result.Status, abandoned ? nullptr : messages::StatusMessage(result.Status), abandoned};
}

CommandOutcome TakeOutcome() {
    const CommandOutcome outcome = Last;
    Last = {};
    return outcome;
}

QString LinkRefused() { return QStringLiteral("связь не приняла команду"); }
