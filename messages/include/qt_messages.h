// qt_messages.h — Qt's own diagnostics ("QStandardPaths: XDG_RUNTIME_DIR not
// set…", font and platform notes) are English lines for a developer, not for
// the operator, whom both programs address in Russian.
#pragma once

namespace messages {

// From here on, Qt's debug, info and warning lines are dropped; a critical
// or fatal one still goes to stderr as Qt writes it. Called first thing in
// main, before the application object exists.
void KeepQtNotesFromOperator();

}  // namespace messages
