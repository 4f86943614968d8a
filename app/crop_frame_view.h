// crop_frame_view.h — the original picture, shrunk to fit its box, with the
// 432 x 96 frame that crop takes drawn over it; the operator drags the frame
// with the mouse. Offsets are in the picture's own pixels.
#pragma once

#include <QImage>
#include <QLabel>
#include <QPoint>
#include <functional>
#include <optional>

class CropFrameView : public QLabel {
public:
    CropFrameView(const QImage& picture, QSize box, QWidget* parent);

    // The largest offset that keeps the frame inside the picture (0 where
    // the picture is narrower or lower than the frame).
    QPoint MaxOffset() const;
    void SetOffset(QPoint offset);  // clamped to 0..MaxOffset
    QPoint Offset() const { return offset_; }
    void SetFrameShown(bool shown);
    // Called with the new offset while the frame is dragged.
    std::function<void(QPoint)> OnDragged;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // Where the picture's pixel rectangle RECT lies on the widget.
    QRectF OnScreen(const QRect& rect) const;

    QSize pictureSize_;
    double scale_ = 1.0;  // screen pixels a picture pixel
    QPoint offset_;
    bool frameShown_ = false;
    std::optional<QPoint> dragFrom_;  // the mouse at press, and the offset then
    QPoint offsetAtPress_;
};
