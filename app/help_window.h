// help_window.h — the guide in a window of the tool's own, opened with F1
// at what is in front of the operator: the preparation dialog's section,
// the text logo's, the progress's, or a message's row in the table of
// messages. The guide is built into the program: no browser, no network,
// no file to find.
#pragma once

#include <QString>

class QObject;
class QWidget;

// Shows the guide (one window, raised when already open) at the heading
// named ANCHOR; with FIND, at the first place after it where the guide
// holds as much of FIND's beginning as it can (a message with its own
// numbers in it still finds its row).
void ShowGuide(const QString& anchor, const QString& find = QString());

// Makes F1 open the guide anywhere in the application, at what the active
// window shows.
void InstallHelpKey(QObject* owner);
