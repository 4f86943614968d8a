/*
 * Repaints the control whenever its picture changes, letting the graphic, if there is one, draw
 * itself.
 */
#include "vcl_extctrls.h"

#include <QPainter>

TImage::TImage(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
    picture_.OnChange = [this] { update(); };
}

void TImage::paintEvent(QPaintEvent*) {
    if (const TGraphic* graphic = picture_.Graphic()) {
        QPainter painter(this);
        graphic->Draw(painter);
    }
}
