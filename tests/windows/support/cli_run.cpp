/*
 * Starts a program from the test program's own folder, feeds it input and collects its exit code
 * and both outputs. RunCli only fixes the program name; RunProgram does the work. Failures to
 * start or to end in time are recorded as test failures, and a result is still returned.
 */
#include "cli_run.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonDocument>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

// QProcess needs an application object on Windows.
void EnsureApplication() {
    // The statics outlive the call because QCoreApplication keeps references to argc and argv.
    if (QCoreApplication::instance() != nullptr) return;
    static int argc = 1;
    static char name[] = "fplogo-tests";
    static char* argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);
}

}  // namespace

QJsonObject CliRun::Json() const {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(out, &error);
    // Bad JSON fails the test but still returns, then as an empty object.
    EXPECT_EQ(error.error, QJsonParseError::NoError) << out.constData();
    return document.object();
}

CliRun RunCli(const QStringList& args, const QProcessEnvironment& extra, const QByteArray& input) {
    return RunProgram(QStringLiteral("fplogo-cli.exe"), args, extra, input);
}

CliRun RunProgram(const QString& program, const QStringList& args, const QProcessEnvironment& extra,
                  const QByteArray& input) {
    EnsureApplication();
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // A name already in the system environment takes the value from extra.
    environment.insert(extra);
    process.setProcessEnvironment(environment);
    process.start(QCoreApplication::applicationDirPath() + QLatin1Char('/') + program, args);
    CliRun run;
    if (!process.waitForStarted(20000)) {
        ADD_FAILURE() << qPrintable(program) << " did not start";
        return run;
    }
    process.write(input);
    // Signals end of input; a program reading to the end would otherwise wait until the time
    // limit.
    process.closeWriteChannel();
    if (!process.waitForFinished(60000)) {
        ADD_FAILURE() << qPrintable(program) << " did not end within 60 s";
        process.kill();
        // Reaps the killed process before its outputs are read.
        process.waitForFinished();
    }
    run.exitCode = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

QString SourceFile(const QString& relative) {
    return QDir::toNativeSeparators(QStringLiteral(FPLOGO_SOURCE_DIR "/") + relative);
}
