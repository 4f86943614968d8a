// main.cpp — the program entry: the application object, the main window and
// its message loop.
#include <QIcon>

#include <cstdio>
#include <cstring>
#include <string>

#include "Unit1.h"
#include "fplogo_version.h"
#include "system_help.h"
#include "qt_messages.h"

#include <settings.h>

namespace {

const char* const UsageText = "Использование: fplogo [--help | --version]\n"
                              "\n"
                              "Окно программирования логотипа (до 432 × 96 точек) в фискальный регистратор (ФР)\n"
                              "по RS-232 и включения его печати на чеках.\n"
                              "\n"
                              "  --help     показать эту справку и выйти\n"
                              "  --version  показать версию и выйти\n"
                              "\n";

}  // namespace

int main(int argc, char** argv) {
    // Answered before the application object exists, so they need no display.
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        WriteHelp(std::string("fplogo ") + FPLOGO_VERSION + "\n");
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
        WriteHelp(UsageText + PortHelp());
        return 0;
    }
    messages::KeepQtNotesFromOperator();
    // Said on the terminal too, for the one who started it there; the window
    // says them again at start (SettingsFileWarning).
    for (const std::string& line : settings::DescribeAtMost(settings::FindProblems(settings::UserFilePath())))
        std::fprintf(stderr, "fplogo: %s\n", line.c_str());

    TApplication application(argc, argv);
    QApplication::setWindowIcon(QIcon(QString::fromLatin1(WindowIcon)));
    try {
        Application->Initialize();
        Application->CreateForm(Form1);
        Application->Run();
    } catch (const Exception& error) {
        Application->ShowException(error);
    }
    return 0;
}
