// The guide's pictures on Linux: Qt's offscreen platform, COM1 given the
// emulator's pty, and one look on every machine.
#include "guide_pictures_system.h"

#include <QApplication>
#include <QFont>
#include <QStyleFactory>

PrinterPlace PrinterAsTheUserHasIt(EmulatorProcess& printer) {
    printer.pointCom(1);
    return {1, QString::fromStdString(printer.slavePath()), false};
}

const char* PicturesPlatform() { return "offscreen"; }

// Each run has a settings folder of its own (XDG_CONFIG_HOME, set by main).
bool ForgetEarlierRuns() { return true; }

// The same look on every machine: Qt's own style and the font the packages
// bring, at one size.
void UsePicturesLook() {
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(13);
    QApplication::setFont(font);
}
