// logo_preview.h — the logo as the printer will store it, drawn dot for dot
// at twice its size inside a frame that outlines the 432 x 96 area, so that
// white dots at the edge still show where the area ends.
#pragma once

#include "printer_logo.h"

#include <QImage>
#include <QWidget>

class LogoPreview : public QWidget {
public:
    static constexpr int Scale = 2;  // screen pixels a dot, each way
    static constexpr int Frame = 1;  // the outline's width, outside the area

    explicit LogoPreview(QWidget* parent);
    void SetLogo(const logo::LogoBits& logo);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage picture_;  // the area at Scale, black dots on white
};
