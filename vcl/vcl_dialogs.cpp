/*
 * Shows message boxes and the file-open dialog, or lets a hook answer in their place. A message
 * call from another thread first moves itself to the window thread and waits there for the result;
 * hooks are looked up only after that. The filter text is turned into Qt's filters in order, so
 * that the filter Qt reports can be traced back to its position in the text.
 */
#include "vcl_dialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QThread>

namespace {

// Built on first use, so a hook can be set even while other static objects are being constructed.
// The setters assign through the returned reference.
MessageHook& messageHook() {
    static MessageHook hook;
    return hook;
}

ChoiceAnswerHook& choiceAnswerHook() {
    static ChoiceAnswerHook hook;
    return hook;
}

TOpenDialog::ChoiceHook& choiceHook() {
    static TOpenDialog::ChoiceHook hook;
    return hook;
}

// Linux's file systems tell letter case apart, and Qt's own dialog matches a
// pattern as it is written: "*.[bB][mM][pP]" finds LOGO.BMP and logo.bmp
// alike. Windows's dialog knows only '*' and '?', ignores case by itself, and
// matches no file at all with a bracket in the pattern.
QString dialogPattern(const QString& pattern) {
#ifdef Q_OS_WIN
    return pattern;
#else
    QString out;
    for (QChar c : pattern) {
        // Digits, signs and letters without case pass through unchanged: "*.mp3" becomes
        // "*.[mM][pP]3".
        if (c.isLetter() && c.toLower() != c.toUpper())
            out += QLatin1Char('[') + c.toLower() + c.toUpper() + QLatin1Char(']');
        else
            out += c;
    }
    return out;
#endif
}

// The position, from 1, of the filter Qt names as chosen: with the pattern
// details hidden it gives the description alone, else the whole filter.
std::optional<int> chosenFilter(const QString& vclFilter, const QStringList& qtFilters, const QString& chosen) {
    // Description i stands at 2 * i, matching the pairs QtNameFilters reads. With
    // "BMP|*.bmp|Icons|*.ico", "Icons" is parts[2] and gives 2. If two descriptions are equal, the
    // first wins.
    const QStringList parts = vclFilter.split(QLatin1Char('|'));
    for (qsizetype i = 0; i < qtFilters.size(); ++i)
        if (chosen == qtFilters[i] || chosen == parts.value(2 * i)) return static_cast<int>(i + 1);
    return std::nullopt;
}

}  // namespace

void ShowMessage(const QString& text) { ShowMessage(text, QString()); }

void ShowMessage(const QString& text, const QString& detail) {
    // The check also prevents a deadlock, as a blocking call queued to one's own thread would
    // never return. Capturing by reference works because the caller waits until the box is closed.
    if (QThread::currentThread() != QCoreApplication::instance()->thread()) {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [&] { ShowMessage(text, detail); }, Qt::BlockingQueuedConnection);
        return;
    }
    if (messageHook()) {
        messageHook()(text, detail);
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationName(), text, QMessageBox::Ok,
                    QApplication::activeWindow());
    if (!detail.isEmpty()) box.setInformativeText(detail);
    box.exec();
}

void SetMessageHook(MessageHook hook) { messageHook() = std::move(hook); }

int ShowMessageWithChoices(const QString& text, const QString& detail, const QStringList& choices) {
    if (QThread::currentThread() != QCoreApplication::instance()->thread()) {
        int chosen = -1;
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [&] { chosen = ShowMessageWithChoices(text, detail, choices); },
            Qt::BlockingQueuedConnection);
        return chosen;
    }
    // The message hook runs first, so a message is recorded even when the other hook answers it.
    // The real box appears only if neither is set.
    if (messageHook()) messageHook()(text, detail);
    if (choiceAnswerHook()) return choiceAnswerHook()(text, detail, choices);
    if (messageHook()) return -1;
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationName(), text, QMessageBox::Ok,
                    QApplication::activeWindow());
    if (!detail.isEmpty()) box.setInformativeText(detail);
    QList<QAbstractButton*> buttons;
    for (const QString& choice : choices) buttons << box.addButton(choice, QMessageBox::ActionRole);
    box.exec();
    // Buttons were added in the order of the choices, so the position is the index. OK is not in
    // the list and gives -1, as does a box closed with no button clicked.
    return static_cast<int>(buttons.indexOf(box.clickedButton()));
}

void SetChoiceAnswerHook(ChoiceAnswerHook hook) { choiceAnswerHook() = std::move(hook); }

void TOpenDialog::SetChoiceHook(ChoiceHook hook) { choiceHook() = std::move(hook); }

QStringList TOpenDialog::QtNameFilters(const QString& vclFilter) {
    const QStringList parts = vclFilter.split(QLatin1Char('|'));
    QStringList filters;
    // Reads pairs; a last description without a pattern is dropped, and an empty text gives no
    // filters. On Linux "Pictures|*.bmp;*.ico" becomes "Pictures (*.[bB][mM][pP] *.[iI][cC][oO])".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns;
        for (const QString& p : parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts))
            patterns << dialogPattern(p.trimmed());
        filters << parts[i] + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return filters;
}

QFileDialog::Options FileDialogOptions() {
#ifdef Q_OS_WIN
    return {};
#else
    return QFileDialog::DontUseNativeDialog;
#endif
}

bool TOpenDialog::Execute() {
    std::optional<Choice> chosen;
    if (choiceHook()) {
        chosen = choiceHook()(*this);
    } else {
        // The cast relies on the parent still being a widget, as the constructor requires.
        QFileDialog dialog(static_cast<QWidget*>(parent()));  // the owner given at creation
        // The pattern details are hidden so the filter reads "BMP файл".
        dialog.setOptions(FileDialogOptions() | QFileDialog::HideNameFilterDetails);
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        const QStringList filters = QtNameFilters(filter_);
        dialog.setNameFilters(filters);
        // filterIndex_ counts from 1. A value outside the list is ignored and Qt's own starting
        // filter stays.
        if (filterIndex_ >= 1 && filterIndex_ <= filters.size()) dialog.selectNameFilter(filters[filterIndex_ - 1]);
        if (!initialDir_.isEmpty()) dialog.setDirectory(initialDir_);
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            chosen =
                Choice(dialog.selectedFiles().first(), chosenFilter(filter_, filters, dialog.selectedNameFilter()));
    }
    // Cancel leaves the file name, the filter index and the current folder as they were.
    if (!chosen) return false;
    fileName_ = chosen->fileName;
    if (chosen->filterIndex) filterIndex_ = *chosen->filterIndex;
    // Done for a hook's choice as well. It affects the whole process: relative paths used later
    // resolve against this folder.
    QDir::setCurrent(QFileInfo(fileName_).absolutePath());
    return true;
}
