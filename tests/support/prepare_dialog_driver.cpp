/*
 * Drives the preparation dialog with synthetic input and reads its preview back as one pixel a
 * dot. An OnModalDialog has to exist before the click that opens a modal dialog, because that
 * click does not return until the dialog closes; its timer fires inside the dialog's own event
 * loop. The click helpers look up widgets by object name and send mouse events through the ui
 * functions. PreviewDots and StoredDots give the same image format, so their results can be
 * compared directly.
 */
#include "prepare_dialog_driver.h"

#include "logo_preview.h"

#include <QAbstractButton>
#include <QRadioButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include "ui_input.h"

namespace {

const char* const PreparationName = "prepare";

}  // namespace

OnModalDialog::OnModalDialog(QString name, std::function<void(QDialog*)> act, int timeoutMs)
    : name_(std::move(name)), act_(std::move(act)) {
    // The lambdas capture this, so the object has to stay alive while the dialog is awaited.
    // Destroying it destroys poll_, which ends both the polling and the pending timeout.
    QObject::connect(&poll_, &QTimer::timeout, [this] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || dialog->objectName() != name_ || !dialog->isVisible()) return;
        // Stopped before acting: the action may run an event loop itself, and another tick there
        // would act on the same dialog twice.
        poll_.stop();
        acted_ = true;
        act_(dialog);
        // An action that accepted or closed the dialog leaves it hidden, and its result is then
        // kept.
        if (dialog->isVisible()) dialog->reject();
    });
    poll_.start(20);
    // Counted from construction, not from when the dialog appears. A dialog of another name is
    // left open.
    QTimer::singleShot(timeoutMs, &poll_, [this] {
        poll_.stop();
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog && dialog->objectName() == name_) dialog->reject();
    });
}

QDialog* ShownPreparation() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == QLatin1String(PreparationName) && widget->isVisible())
            return qobject_cast<QDialog*>(widget);
    return nullptr;
}

QImage PreviewDots(QDialog* dialog) {
    auto* preview = Part<QWidget>(dialog, "preview");
    if (!preview) return {};
    // RGB32 makes every pixel opaque, so comparing with qRgb(), whose alpha is 255, is exact.
    const QImage shown = preview->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const qreal ratio = shown.devicePixelRatio();
    QImage dots(logo::AreaWidth, logo::AreaHeight, QImage::Format_Grayscale8);
    for (int y = 0; y < logo::AreaHeight; ++y)
        for (int x = 0; x < logo::AreaWidth; ++x) {
            // Corners are in widget coordinates; multiplying by the ratio below gives pixels of
            // the grabbed image, which is larger on a scaled screen. At ratio 2, corner (10, 4) is
            // read at (20, 8).
            const QPoint corner(LogoPreview::Frame + LogoPreview::Scale * x,
                                LogoPreview::Frame + LogoPreview::Scale * y);
            const QRgb first = shown.pixel(corner * ratio);
            bool even = first == qRgb(0, 0, 0) || first == qRgb(255, 255, 255);
            for (int dy = 0; dy < LogoPreview::Scale; ++dy)
                for (int dx = 0; dx < LogoPreview::Scale; ++dx)
                    even = even && shown.pixel((corner + QPoint(dx, dy)) * ratio) == first;
            // A block wholly black becomes 0 and one wholly white 255. A grey block, or a black
            // one with a single white pixel, becomes 128, which StoredDots never produces.
            dots.scanLine(y)[x] = !even ? 128 : first == qRgb(0, 0, 0) ? 0 : 255;
        }
    return dots;
}

QString DotsLine(QDialog* dialog) {
    auto* line = Part<QLabel>(dialog, "dots");
    return line ? line->text() : QString();
}

void ClickOption(QAbstractButton* option) {
    if (!option) return;
    QStyleOptionButton style;
    style.initFrom(option);
    // The indicator is clicked because the centre of a button stretched by its layout can lie
    // beyond its label, where Qt ignores the click.
    const QRect indicator = option->style()->subElementRect(
        qobject_cast<QRadioButton*>(option) ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator, &style,
        option);
    ui::MouseClick(option, Qt::LeftButton, {}, indicator.center());
}

void ChooseItem(QComboBox* combo, int index) {
    if (!combo) return;
    combo->showPopup();
    QAbstractItemView* list = combo->view();
    // The list's place is asked for only once its window is on screen. A failed ASSERT leaves just
    // this function, so the caller carries on.
    ASSERT_TRUE(ui::WaitForWindowExposed(list->window()));
    const QRect item = list->visualRect(list->model()->index(index, 0));
    // visualRect is in the viewport's coordinates, so the viewport gets the click, not the list.
    ui::MouseClick(list->viewport(), Qt::LeftButton, {}, item.center());
    ASSERT_TRUE(ui::WaitFor([&] { return !list->isVisible(); }));
}

void ClickOk(QDialog* dialog) {
    if (auto* ok = Part<QPushButton>(dialog, "ok")) ui::MouseClick(ok, Qt::LeftButton);
}

void ClickCancel(QDialog* dialog) {
    if (auto* cancel = Part<QPushButton>(dialog, "cancel")) ui::MouseClick(cancel, Qt::LeftButton);
}

QImage StoredDots(const QImage& storedPng) {
    QImage dots(storedPng.size(), QImage::Format_Grayscale8);
    // The threshold leaves only two values: grey 127 becomes 0 and 128 becomes 255.
    for (int y = 0; y < storedPng.height(); ++y)
        for (int x = 0; x < storedPng.width(); ++x) dots.scanLine(y)[x] = qGray(storedPng.pixel(x, y)) < 128 ? 0 : 255;
    return dots;
}

void SaveAs(QDialog* chooser, const QString& path) {
    auto* files = qobject_cast<QFileDialog*>(chooser);
    ASSERT_NE(files, nullptr);
    // The name as typed into the dialog's own field: selectFile leaves a
    // field that has the focus as it is.
    files->setDirectory(QFileInfo(path).absolutePath());
    auto* name = chooser->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(name, nullptr);
    // Only the bare name is typed; the dialog resolves it against the folder set above.
    name->setText(QFileInfo(path).fileName());
    chooser->accept();  // QFileDialog's own accept: it checks the name as its button does
}
