#include "logo_preview.h"

#include <QPainter>

namespace {

// Neither black nor white, so it cannot be taken for dots or paper.
const QColor FrameColour(0, 90, 200);

}  // namespace

LogoPreview::LogoPreview(QWidget* parent) : QWidget(parent) {
    setFixedSize(logo::AreaWidth * Scale + 2 * Frame, logo::AreaHeight * Scale + 2 * Frame);
    SetLogo(logo::LogoBits{});
}

void LogoPreview::SetLogo(const logo::LogoBits& logo) {
    // Doubled by repeating each dot: no smoothing, no dot lost or invented.
    picture_ = logo.Picture().scaled(logo::AreaWidth * Scale, logo::AreaHeight * Scale, Qt::IgnoreAspectRatio,
                                     Qt::FastTransformation);
    update();
}

void LogoPreview::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), FrameColour);
    painter.drawImage(Frame, Frame, picture_);
}
