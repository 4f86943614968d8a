#include "qt_messages.h"

#include <QtGlobal>

namespace messages {

namespace {

QtMessageHandler QtOwnHandler = nullptr;

void DropNotes(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtCriticalMsg || type == QtFatalMsg) QtOwnHandler(type, context, text);
}

}  // namespace

void KeepQtNotesFromOperator() {
    QtMessageHandler previous = qInstallMessageHandler(DropNotes);
    // The first install gives back Qt's default writer; a second call must
    // not make DropNotes its own fallback.
    if (previous != DropNotes) QtOwnHandler = previous;
}

}  // namespace messages
