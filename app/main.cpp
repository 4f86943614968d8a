// main.cpp — the program entry: the application object, the main window and
// its message loop.
#include <QIcon>

#include <cstdio>
#include <cstring>

#include "Unit1.h"
#include "fplogo_version.h"

#include <settings.h>

int main(int argc, char** argv) {
    // Answered before the application object exists, so it needs no display.
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("fplogo %s\n", FPLOGO_VERSION);
        return 0;
    }
    // Said once, on the terminal; everything else in the file is still used.
    for (const settings::Problem& problem : settings::FindProblems(settings::UserFilePath()))
        std::fprintf(stderr, "fplogo: %s\n", settings::Describe(problem).c_str());

    TApplication application(argc, argv);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/fplogo-32.png")));
    try {
        Application->Initialize();
        Application->CreateForm(Form1);
        Application->Run();
    } catch (const Exception& error) {
        Application->ShowException(error);
    }
    return 0;
}
