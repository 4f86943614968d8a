#include "progress_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int TickMs = 250;
// The step's line: room for a search step with a six-digit rate and a device
// name of a fair length; a longer name is shortened in its middle.
constexpr int StepWidth = 420;  // the clocks move in whole seconds; this keeps them on time

QString MinutesAndSeconds(qint64 ms) {
    const qint64 seconds = (ms + 500) / 1000;
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

}  // namespace

ProgressDialog::ProgressDialog(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("progress"));
    setWindowTitle(QStringLiteral("Программирование логотипа"));
    setMinimumWidth(340);

    step_ = new QLabel(this);
    step_->setObjectName(QStringLiteral("step"));
    step_->setMinimumWidth(StepWidth);
    bar_ = new QProgressBar(this);
    bar_->setObjectName(QStringLiteral("bar"));
    elapsed_ = new QLabel(this);
    elapsed_->setObjectName(QStringLiteral("elapsed"));
    remaining_ = new QLabel(this);
    remaining_->setObjectName(QStringLiteral("remaining"));
    // The clocks' texts change four times a second, faster than the layout
    // follows a label's new size: each is as wide as its longest text from
    // the start, so "Осталось: 0:02" after "Осталось: —" is never cut.
    for (QLabel* clock : {elapsed_, remaining_})
        clock->setMinimumWidth(clock->fontMetrics().horizontalAdvance(QStringLiteral("Осталось: 00:00")));
    cancel_ = new QPushButton(QStringLiteral("Отмена"), this);
    cancel_->setObjectName(QStringLiteral("cancel"));

    auto* times = new QHBoxLayout;
    times->addWidget(elapsed_);
    times->addStretch();
    times->addWidget(remaining_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(step_);
    layout->addWidget(bar_);
    layout->addLayout(times);
    layout->addLayout(buttons);

    connect(cancel_, &QPushButton::clicked, this, &ProgressDialog::reject);
    connect(&ticker_, &QTimer::timeout, this, &ProgressDialog::ShowTimes);
    clock_.start();
    ticker_.start(TickMs);
    SetDone(0, 0);
}

void ProgressDialog::SetStep(const QString& text) { SetStep(StatusLine{text, {}, {}}); }

void ProgressDialog::SetStep(const StatusLine& line) {
    step_->setText(FittedLine(line, step_->fontMetrics(), StepWidth));
    step_->setToolTip(line.Whole());
}

void ProgressDialog::SetDone(int done, int total) {
    done_ = done;
    total_ = total;
    bar_->setRange(0, total);  // 0..0: a bar that only shows work going on
    bar_->setValue(done);
    remaining_->setVisible(total > 0);
    ShowTimes();
}

void ProgressDialog::reject() {
    if (!cancel_->isEnabled()) return;  // asked already
    cancel_->setEnabled(false);
    if (OnCancel) OnCancel();
}

void ProgressDialog::ShowTimes() {
    const qint64 elapsedMs = clock_.elapsed();
    elapsed_->setText(QStringLiteral("Прошло: %1").arg(MinutesAndSeconds(elapsedMs)));
    // What is still to come, at the pace of what is done.
    const QString left = done_ > 0 ? MinutesAndSeconds(elapsedMs * (total_ - done_) / done_) : QStringLiteral("—");
    remaining_->setText(QStringLiteral("Осталось: %1").arg(left));
}
