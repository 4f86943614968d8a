// picture_memory — the memory "Подготовка логотипа" takes on one picture
// file: the file read as the window reads it, the dialog opened on it, and
// each kind of copy made once (fit, crop, fit with enlarging). Prints the
// process's peak resident set size; never fails on it. A refusal is printed
// as the operator would read it. bench/picture_memory.sh runs it beside
// fplogo-cli.
#include "prepare_dialog.h"

#include <any_picture.h>
#include <picture_refusal.h>

#include <QApplication>
#include <QCheckBox>
#include <QRadioButton>
#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>

namespace {

void Click(QDialog& dialog, const char* name) {
    if (auto* button = dialog.findChild<QAbstractButton*>(QString::fromLatin1(name))) button->click();
    QApplication::processEvents();
}

long PeakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: picture_memory PICTURE\n");
        return 2;
    }
    try {
        const AnyPicture picture = LoadAnyPictureFile(QString::fromLocal8Bit(argv[1]));
        PrepareDialog dialog(nullptr, picture.image, {});
        dialog.show();
        QApplication::processEvents();
        Click(dialog, "crop");
        Click(dialog, "fit");
        Click(dialog, "enlarge");
        std::printf("preparation dialog: %d x %d picture, peak RSS %.0f MB\n", picture.image.width(),
                    picture.image.height(), PeakKilobytes() / 1024.0);
    } catch (const PictureRefusal& refusal) {
        std::printf("preparation dialog: refused (%s), peak RSS %.0f MB\n", qPrintable(refusal.Message()),
                    PeakKilobytes() / 1024.0);
    }
    return 0;
}
