#include "command_outcome.h"

#include "status_messages.h"

namespace {

CommandOutcome Last;

}  // namespace

void RecordOutcome(RetData& result) { Last = {result.Status, StatusMessage(result.Status)}; }

CommandOutcome TakeOutcome() {
    const CommandOutcome outcome = Last;
    Last = {};
    return outcome;
}

QString LinkRefused() { return QStringLiteral("связь не приняла команду"); }
