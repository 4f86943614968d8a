// progress_dialog.h — how far the work with the printer has come: what is
// under way, a bar, the time gone and the time left, and "Отмена".
#pragma once

#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>
#include <functional>

#include "status_line.h"

class QLabel;
class QProgressBar;
class QPushButton;

class ProgressDialog : public QDialog {
public:
    explicit ProgressDialog(QWidget* owner);

    // What is under way, e.g. "Строка 6 из 96".
    void SetStep(const QString& text);
    // The same for a step that names a device: the device gives way in its
    // middle when the line is too long, the whole line is the tooltip.
    void SetStep(const StatusLine& line);
    // `done` of `total` parts are finished; the bar and the time left follow
    // them. With a total of 0 the bar only shows that work goes on, and no
    // time left is shown.
    void SetDone(int done, int total);

    // The operator asked to stop: "Отмена", Esc or the dialog's own close
    // button. The dialog stays until the work has ended; whoever runs the
    // work hides it then.
    std::function<void()> OnCancel;

protected:
    void reject() override;

private:
    void ShowTimes();

    QLabel* step_;
    QProgressBar* bar_;
    QLabel* elapsed_;
    QLabel* remaining_;
    QPushButton* cancel_;
    QElapsedTimer clock_;
    QTimer ticker_;
    int done_ = 0;
    int total_ = 0;
};
