/*
 * Shows the picture scaled down in a fixed box and lets the operator drag the crop frame over it.
 * The constructor fixes scale_, which OnScreen multiplies by to draw the frame and mouseMoveEvent
 * divides by to turn mouse travel into picture pixels. Mouse moves and outside callers alike
 * change the offset through SetOffset, which clamps it. A drag lasts while dragFrom_ holds a
 * value.
 */
#include "crop_frame_view.h"

#include "printer_logo.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

CropFrameView::CropFrameView(const QImage& picture, QSize box, QWidget* parent)
    : QLabel(parent), pictureSize_(picture.size()) {
    setFixedSize(box);
    setAlignment(Qt::AlignCenter);
    setMouseTracking(true);  // a drag follows every move, whatever the platform says of the buttons
    // A null picture has no width to divide by below; its empty size also keeps paintEvent from
    // drawing a frame.
    if (picture.isNull()) return;
    const QSize shown = picture.width() > box.width() || picture.height() > box.height()
                            ? picture.size().scaled(box, Qt::KeepAspectRatio)
                            : picture.size();
    // Pictures that fit are never enlarged, so scale_ is at most 1: 864 x 300 in a 432 x 200 box
    // shows as 432 x 150, scale 0.5.
    scale_ = static_cast<double>(shown.width()) / picture.width();
    // On white, as it lies on the paper: a transparent background shows as
    // the white it prints as.
    QImage onWhite(shown, QImage::Format_RGB32);
    onWhite.fill(Qt::white);
    QPainter painter(&onWhite);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(QPoint(0, 0), shown), picture);
    painter.end();
    setPixmap(QPixmap::fromImage(onWhite));
}

QPoint CropFrameView::MaxOffset() const {
    return QPoint(std::max(0, pictureSize_.width() - logo::AreaWidth),
                  std::max(0, pictureSize_.height() - logo::AreaHeight));
}

void CropFrameView::SetOffset(QPoint offset) {
    const QPoint max = MaxOffset();
    offset_ = QPoint(std::clamp(offset.x(), 0, max.x()), std::clamp(offset.y(), 0, max.y()));
    update();
}

void CropFrameView::SetFrameShown(bool shown) {
    frameShown_ = shown;
    // Hiding the frame ends a drag under way, or further moves would shift a frame nobody sees.
    if (!shown) dragFrom_.reset();
    setCursor(shown ? Qt::SizeAllCursor : Qt::ArrowCursor);
    update();
}

// The pixmap is centred in the label, as QLabel draws it.
QRectF CropFrameView::OnScreen(const QRect& rect) const {
    const QSizeF shown = QSizeF(pictureSize_) * scale_;
    const QPointF origin((width() - shown.width()) / 2, (height() - shown.height()) / 2);
    return QRectF(origin + QPointF(rect.topLeft()) * scale_, QSizeF(rect.size()) * scale_);
}

void CropFrameView::paintEvent(QPaintEvent* event) {
    QLabel::paintEvent(event);
    if (!frameShown_ || pictureSize_.isEmpty()) return;
    QPainter painter(this);
    painter.setPen(QPen(Qt::red, 2));
    painter.drawRect(OnScreen(logo::CropFrame(pictureSize_, offset_)));
}

void CropFrameView::mousePressEvent(QMouseEvent* event) {
    if (!frameShown_ || event->button() != Qt::LeftButton) return QLabel::mousePressEvent(event);
    dragFrom_ = event->position().toPoint();
    offsetAtPress_ = offset_;
}

void CropFrameView::mouseMoveEvent(QMouseEvent* event) {
    if (!dragFrom_) return QLabel::mouseMoveEvent(event);
    // Measured from the press, not the previous move, so rounding does not add up; at scale 0.5,
    // 10 screen pixels shift the frame by 20.
    const QPointF moved = QPointF(event->position().toPoint() - *dragFrom_) / scale_;
    const QPoint before = offset_;
    SetOffset(offsetAtPress_ +
              QPoint(static_cast<int>(std::lround(moved.x())), static_cast<int>(std::lround(moved.y()))));
    // Compared after clamping, so pushing against the picture's edge reports nothing.
    if (offset_ != before && OnDragged) OnDragged(offset_);
}

void CropFrameView::mouseReleaseEvent(QMouseEvent* event) {
    if (!dragFrom_) return QLabel::mouseReleaseEvent(event);
    // The release point counts as the last move, and must be handled while dragFrom_ is still set.
    mouseMoveEvent(event);
    dragFrom_.reset();
}
