// window_watch.h — watching the tool's window thread from that thread: how
// long its event loop went unserved, and what the progress dialog showed.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

class QDialog;
class QWidget;

// A timer ticking on the window thread; the longest gap between two ticks is
// the longest time the event loop went unserved (plus at most one period).
class EventLoopGaps {
public:
    explicit EventLoopGaps(int periodMs = 5);
    void start();
    void stop();
    double longestMs() const { return longestMs_; }

private:
    QTimer ticker_;
    QElapsedTimer clock_;
    qint64 lastTickNs_ = 0;
    double longestMs_ = 0;
};

// The progress dialog while it is shown, else nullptr.
QDialog* ShownProgress();
// Its line saying what is under way ("Строка 6 из 96"); "" when not shown.
QString ProgressStep();
// Its bar as "value/maximum"; "" when not shown.
QString ProgressBar();
// Clicks its "Отмена"; false when it is not shown.
bool ClickProgressCancel();

// Records every distinct step text the progress dialog shows, in order, and
// whether it was ever shown, by watching the dialog's own events.
class ProgressRecorder : public QObject {
public:
    ProgressRecorder();
    ~ProgressRecorder() override;
    const QStringList& steps() const { return steps_; }
    bool everShown() const { return everShown_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QStringList steps_;
    bool everShown_ = false;
};

// When FPLOGO_SHOTS names a folder and the tests run on a real X server
// (Xvfb), the whole screen is saved there as NAME.png, as ImageMagick's
// `import -window root` takes it, for a person to look at; nothing else.
void ScreenShot(const QString& name);

// Shows TEXT and DETAIL in the real message box the window uses, long enough
// for ScreenShot to take it, then closes it; nothing without FPLOGO_SHOTS.
// The test's message hook is gone afterwards: called last in a test.
void ShowMessageForScreenShot(const QString& text, const QString& detail, const QString& name);
