// The guide's pictures on Linux: Qt's offscreen platform, the printer behind
// a USB adapter's /dev/ttyUSB0 given to COM1, and one look on every machine.
#include "guide_pictures_system.h"

#include <QApplication>
#include <QFont>
#include <QStyleFactory>
#include <gtest/gtest.h>

#include <filesystem>
#include <system_error>

namespace {

constexpr char AdapterNode[] = "/dev/ttyUSB0";

}  // namespace

// The pictures are made with a /dev of their own
// (scripts/without-serial-ports.sh), where the node can be made.
QString PutOnTheAdapter(const EmulatorProcess& printer) {
    std::error_code error;
    std::filesystem::remove(AdapterNode, error);
    std::filesystem::create_symlink(printer.slavePath(), AdapterNode, error);
    EXPECT_FALSE(error) << AdapterNode << ": " << error.message() << " (run with scripts/without-serial-ports.sh)";
    return QString::fromLatin1(AdapterNode);
}

// COM1 given the adapter, as the window's offer gives it.
PrinterPlace PrinterAsTheUserHasIt(EmulatorProcess& printer) {
    const QString device = PutOnTheAdapter(printer);
    qputenv("FPLOGO_COM1", AdapterNode);
    return {1, device, false};
}

const char* ThisSystemsQuickStart() { return "quick-linux"; }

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
