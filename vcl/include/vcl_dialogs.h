// vcl_dialogs.h — message boxes and the file-open dialog.
#pragma once

#include "vcl_classes.h"

#include <QFileDialog>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

// A modal message box with one OK button; returns when the operator closed it.
// Callable from any thread: the box is always shown by the window thread, and
// a caller on another thread waits until it has been closed (the window
// thread must be serving its events meanwhile).
void ShowMessage(const QString& text);
// The same, with a second, smaller text that says more (the reason, a hint).
void ShowMessage(const QString& text, const QString& detail);

// Where messages go instead of the real box, for tests that record them. The
// hook runs on the window thread, as the box would. An empty hook restores
// the real box.
using MessageHook = std::function<void(const QString& text, const QString& detail)>;
void SetMessageHook(MessageHook hook);

// A modal message box with a button for each choice beside OK. Returns the
// index of the choice taken, or -1 for OK or a box closed otherwise.
// Callable from any thread, as ShowMessage is. A message hook sees the
// message too; with no answer hook it then counts as answered with OK.
int ShowMessageWithChoices(const QString& text, const QString& detail, const QStringList& choices);

// Answers ShowMessageWithChoices without showing the box, for tests: the
// hook runs on the window thread, gets the message and the choices and
// returns an index or -1. An empty hook restores the real box.
using ChoiceAnswerHook = std::function<int(const QString& text, const QString& detail, const QStringList& choices)>;
void SetChoiceAnswerHook(ChoiceAnswerHook hook);

// What every file dialog of the program is: on Linux Qt's own dialog, the
// same on every desktop and reachable by tests; on Windows the system's, the
// one every program there uses.
QFileDialog::Options FileDialogOptions();

// The platform's file-open dialog (Qt's own, not the desktop's). Its owner
// destroys it, as it does every control it holds.
class TOpenDialog : public QObject, public TObject {
public:
    explicit TOpenDialog(QWidget* owner) : QObject(owner) {}

    // VCL filter text: "description|pattern[|description|pattern...]".
    // Patterns match file names in any letter case.
    void SetFilter(const QString& filter) { filter_ = filter; }
    const QString& Filter() const { return filter_; }
    void SetInitialDir(const QString& dir) { initialDir_ = dir; }
    const QString& InitialDir() const { return initialDir_; }
    const QString& FileName() const { return fileName_; }
    // The filter shown, counted from 1 in the order of the filter text: the
    // one the dialog starts on, and after Execute the one the operator chose
    // the file with.
    int FilterIndex() const { return filterIndex_; }
    void SetFilterIndex(int index) { filterIndex_ = index; }

    // Runs the dialog modally; true when a file was chosen (then in FileName,
    // and its filter in FilterIndex). The chosen file's folder becomes the
    // process's current folder, so a dialog that starts in the current folder
    // starts where the last file was found.
    bool Execute();

    // What the operator chose: a path, and the filter shown then (nothing:
    // the one the dialog started on). A path alone converts to a choice.
    struct Choice {
        Choice(QString path, std::optional<int> filter = std::nullopt)
            : fileName(std::move(path)), filterIndex(filter) {}
        QString fileName;
        std::optional<int> filterIndex;
    };

    // Answers Execute without showing the dialog, for tests: the hook gets
    // the dialog as set up and returns the choice, or nothing for Cancel.
    // An empty hook restores the real dialog.
    using ChoiceHook = std::function<std::optional<Choice>(const TOpenDialog&)>;
    static void SetChoiceHook(ChoiceHook hook);

    // The Qt name filters for a VCL filter text, patterns made case-blind
    // for the system's dialog: "*.BMP" becomes "*.[bB][mM][pP]" on Linux and
    // stays "*.BMP" on Windows, whose dialog ignores case by itself.
    static QStringList QtNameFilters(const QString& vclFilter);

private:
    QString filter_;
    QString initialDir_;
    QString fileName_;
    int filterIndex_ = 1;
};
