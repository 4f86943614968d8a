// cli_run.h — fplogo-cli.exe run as a process beside the test program, with
// its exit code, standard output and standard error.
#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

struct CliRun {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
    QJsonObject Json() const;  // stdout as one JSON object
};

// Runs fplogo-cli.exe with ARGS and the test's environment plus EXTRA; INPUT
// goes to its standard input (a pipe). Bounded: 60 s.
CliRun RunCli(const QStringList& args, const QProcessEnvironment& extra = {}, const QByteArray& input = {});

// The same for another PROGRAM beside the test program (e.g. "fplogo.exe").
CliRun RunProgram(const QString& program, const QStringList& args, const QProcessEnvironment& extra = {},
                  const QByteArray& input = {});

// A Windows path of the source tree's file (e.g. "samples/logo.bmp").
QString SourceFile(const QString& relative);
