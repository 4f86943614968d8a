// fplogo-cli — the logo programmed into the printer, its printing on receipts
// switched, a preview of it made and the serial ports listed, from a
// terminal or a script, with an exit code that says whether it worked.
#include "arguments.h"
#include "command_line.h"
#include "commands.h"
#include "fplogo_version.h"
#include "qt_messages.h"
#include "say.h"

#include <settings.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <memory>
#include <string_view>

namespace {

// What is wrong with the per-user settings, once, as the window says it at
// start, for the commands that read the port mapping or the password.
void ReportSettingsProblems() {
    for (const std::string& line : settings::DescribeAtMost(settings::FindProblems(settings::UserFilePath())))
        Say(QString::fromStdString(line));
}

// Fonts need a GUI application; a text logo is drawn off screen, so the
// tool needs no display for it, and the other commands start as plainly as
// ever.
bool DrawsText(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--") return false;
        if (argument == "--text" || argument.starts_with("--text=")) return true;
    }
    return false;
}

// Where a printer command is to run, as its line says it; the device a COM
// port maps to is known once the port is open.
RunPlace PlaceAsked(const CommandLine& line) {
    RunPlace place;
    if (line.device.isEmpty())
        place.port = QStringLiteral("COM%1").arg(line.port);
    else
        place.device = ArgumentText(line.device);
    place.baud = line.baud;
    return place;
}

}  // namespace

int main(int argc, char** argv) {
    messages::KeepQtNotesFromOperator();
    std::unique_ptr<QCoreApplication> running;
    if (DrawsText(argc, argv)) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        running = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        running = std::make_unique<QCoreApplication>(argc, argv);
    }
    const ParsedCommandLine parsed = ParseCommandLine(CommandArguments(argc, argv));
    const CommandLine& line = parsed.line;

    RunReport report;
    if (!parsed.error.isEmpty()) {
        Say(parsed.error);
        Say(QStringLiteral("справка: fplogo-cli --help"));
        report.exitCode = ExitUsage;
        report.message = parsed.error;
    } else {
        switch (line.command) {
        case Command::help: WriteOut(UsageText().toUtf8()); return ExitDone;
        case Command::version: WriteOut(QByteArrayLiteral("fplogo-cli " FPLOGO_VERSION "\n")); return ExitDone;
        case Command::preview: report.exitCode = RunPreview(line); break;
        case Command::ports: ReportSettingsProblems(); return RunPorts(line);  // its listing is its --json object
        case Command::find: ReportSettingsProblems(); return RunFind(line);    // its answer is its --json object
        case Command::program:
            ReportSettingsProblems();
            report.place = PlaceAsked(line);
            report.exitCode = RunProgram(line, report);
            break;
        case Command::option:
            ReportSettingsProblems();
            report.place = PlaceAsked(line);
            report.exitCode = RunOption(line, report);
            break;
        }
    }
    if (parsed.json) {
        const QByteArray json = ReportJson(report);
        WriteOut(json);
    }
    return report.exitCode;
}
