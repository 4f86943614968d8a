// vcl_extctrls.h — the image control.
#pragma once

#include "vcl_classes.h"
#include "vcl_graphics.h"

#include <QWidget>

// Shows its picture at its natural size from the top-left corner, cut off at
// the control's edges: no stretching, no centring, no resizing.
class TImage : public QWidget, public TObject {
public:
    explicit TImage(QWidget* parent);
    TPicture* Picture() { return &picture_; }
    void SetHint(const QString& hint) { setToolTip(hint); }
    QString Hint() const { return toolTip(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TPicture picture_;
};
