// Ctrl-C and Ctrl-Break in the middle of `fplogo-cli.exe program`: the frame
// on the line goes out whole, nothing more is sent, and the exit is 130. At
// the password prompt: nothing is sent, the console echoes again, exit 130.
//
// fplogo-cli.exe gets a console of its own (CREATE_NO_WINDOW), the test
// attaches to it and raises the event there, as a person's key press would.
#include "cli_run.h"
#include "test_printer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>

namespace {

QList<QByteArray> PrinterLog() {
    QFile file(QString::fromStdString(TestPrinterLog()));
    if (!file.open(QIODevice::ReadOnly)) return {};
    QList<QByteArray> lines = file.readAll().split('\n');
    lines.removeAll(QByteArray());
    return lines;
}

// Waits (bounded) until the printer has logged at least COUNT requests.
bool AwaitRequests(qsizetype count, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (PrinterLog().size() < count) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        QThread::msleep(10);
    }
    return true;
}

// Raises EVENT on the console of the process PID, for its whole console (Ctrl-C)
// or for its process group (Ctrl-Break). The test itself ignores it. False
// with the Windows error when the system refuses.
bool RaiseOnConsoleOf(DWORD pid, DWORD event, DWORD& error) {
    ::FreeConsole();
    if (!::AttachConsole(pid)) {
        error = ::GetLastError();
        return false;
    }
    ::SetConsoleCtrlHandler(nullptr, TRUE);
    const bool raised = ::GenerateConsoleCtrlEvent(event, event == CTRL_C_EVENT ? 0 : pid);
    error = raised ? 0 : ::GetLastError();
    ::FreeConsole();
    // The event reaches the handlers on threads of their own: the test's
    // ignoring must outlast its delivery here.
    QThread::msleep(500);
    ::SetConsoleCtrlHandler(nullptr, FALSE);
    return raised;
}

struct Key {
    const char* name;
    DWORD event;
};

void PrintTo(const Key& key, std::ostream* os) { *os << key.name; }

class Interruption : public testing::TestWithParam<Key> {};

TEST_P(Interruption, EndsBetweenRowsWithWholeFramesOnly) {
    ASSERT_GT(TestPrinterPort(), 0);
    // Full rows at 9600 baud, each frame some 130 ms on the line, and a
    // printer that takes its time (the emulator's --busy): the event is likely
    // to land while a frame is being written.
    QTemporaryDir folder;
    QImage picture(432, 96, QImage::Format_RGB32);
    for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 432; ++x) picture.setPixel(x, y, (x + y) % 3 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    const QString file = folder.filePath(QStringLiteral("logo.bmp"));
    ASSERT_TRUE(picture.save(file));

    RunCli({QStringLiteral("--version")});  // makes the application object QProcess needs
    QProcess cli;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("FPLOGO_COM1"), QStringLiteral("COM%1").arg(TestPrinterPort()));
    cli.setProcessEnvironment(environment);
    const DWORD event = GetParam().event;
    cli.setCreateProcessArgumentsModifier([event](QProcess::CreateProcessArguments* arguments) {
        arguments->flags |= CREATE_NO_WINDOW;
        if (event == CTRL_BREAK_EVENT) arguments->flags |= CREATE_NEW_PROCESS_GROUP;
    });
    cli.start(
        QCoreApplication::applicationDirPath() + QStringLiteral("/fplogo-cli.exe"),
        {QStringLiteral("program"), file, QStringLiteral("--baud"), QStringLiteral("9600"), QStringLiteral("--json")});
    ASSERT_TRUE(cli.waitForStarted(20000));
    cli.closeWriteChannel();

    ASSERT_TRUE(AwaitRequests(4, std::chrono::seconds(30))) << cli.readAllStandardError().constData();
    DWORD error = 0;
    if (!RaiseOnConsoleOf(static_cast<DWORD>(cli.processId()), event, error)) {
        cli.kill();
        cli.waitForFinished();
        if (UnderWine())
            GTEST_SKIP() << "Wine does not raise " << GetParam().name << " on a console (GenerateConsoleCtrlEvent "
                         << "fails with Windows error " << error << "); it is checked on Windows";
        FAIL() << "GenerateConsoleCtrlEvent failed: Windows error " << error;
    }
    ASSERT_TRUE(cli.waitForFinished(20000)) << "fplogo-cli.exe did not end after " << GetParam().name;

    const QByteArray err = cli.readAllStandardError();
    EXPECT_EQ(cli.exitCode(), 130) << err.constData();
    const QJsonObject report = QJsonDocument::fromJson(cli.readAllStandardOutput()).object();
    const int confirmed = report["rows_confirmed"].toInt();
    const int sent = report["rows_sent"].toInt();
    EXPECT_EQ(report["ok"], false);
    EXPECT_EQ(report["exit_code"], 130);
    EXPECT_EQ(report["rows_total"], 96);
    // The fourth request arrived, so the three before it were answered.
    EXPECT_GE(sent, 4);
    EXPECT_GE(confirmed, 3);
    EXPECT_LT(confirmed, 96);
    EXPECT_TRUE(sent == confirmed || sent == confirmed + 1) << sent << " sent, " << confirmed << " confirmed";
    EXPECT_TRUE(report["failed_row"].isNull());
    EXPECT_EQ(report["message"], QStringLiteral("Прервано"));
    EXPECT_NE(QString::fromUtf8(err).indexOf(QStringLiteral("прервано: подтверждено строк: %1 из 96").arg(confirmed)),
              -1)
        << err.constData();
    // What the printer holds now and what to do, in the report and on stderr.
    const QString inFlight =
        sent == confirmed + 1 ? QStringLiteral(", строка %1 могла записаться тоже").arg(sent) : QString();
    const QString hint = QStringLiteral("Подтверждены строки 1–%1 из 96%2: логотип в принтере неполный, "
                                        "запустите fplogo-cli program ещё раз.")
                             .arg(confirmed)
                             .arg(inFlight);
    EXPECT_EQ(report["hint"].toString(), hint);
    EXPECT_NE(QString::fromUtf8(err).indexOf(hint), -1) << err.constData();

    // Every request that went out arrived whole and was carried out; none
    // follows. A frame cut short would be logged as incomplete after the
    // emulator's second of waiting for its rest.
    AwaitRequests(sent, std::chrono::seconds(3));
    QThread::msleep(1500);
    const QList<QByteArray> log = PrinterLog();
    EXPECT_EQ(log.size(), sent);
    for (const QByteArray& line : log) EXPECT_TRUE(line.contains("\"verdict\":\"ok\"")) << line.constData();
}

INSTANTIATE_TEST_SUITE_P(Keys, Interruption,
                         testing::Values(Key{"CtrlC", CTRL_C_EVENT}, Key{"CtrlBreak", CTRL_BREAK_EVENT}),
                         [](const auto& info) { return std::string(info.param.name); });

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The prompt of --password-file - reads the console itself, so here the test
// and fplogo-cli.exe share one: the test makes its own and gives its input to
// the program.
TEST(PromptInterruption, EndsTheRunBeforeAnythingIsSentAndGivesTheEchoBack) {
    ASSERT_GT(TestPrinterPort(), 0);
    QTemporaryDir folder;
    QImage picture(432, 96, QImage::Format_RGB32);
    picture.fill(Qt::black);
    const QString file = folder.filePath(QStringLiteral("logo.bmp"));
    ASSERT_TRUE(picture.save(file));

    RunCli({QStringLiteral("--version")});  // makes the application object, which knows the program's folder
    ::FreeConsole();
    ASSERT_TRUE(::AllocConsole()) << "Windows error " << ::GetLastError();
    SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
    const HANDLE console = ::CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                         &inherited, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(console, INVALID_HANDLE_VALUE);
    DWORD modeBefore = 0;
    if (!::GetConsoleMode(console, &modeBefore) && UnderWine()) {
        const DWORD error = ::GetLastError();
        ::CloseHandle(console);
        ::FreeConsole();
        GTEST_SKIP() << "Wine made no working console for the test (GetConsoleMode: Windows error " << error
                     << "): Wine's console needs a display (ctest under xvfb-run checks it here)";
    }
    ASSERT_NE(modeBefore, 0u) << "GetConsoleMode: Windows error " << ::GetLastError();
    ASSERT_TRUE(modeBefore & ENABLE_ECHO_INPUT);
    const QString outPath = folder.filePath(QStringLiteral("out"));
    const QString errPath = folder.filePath(QStringLiteral("err"));
    auto create = [&](const QString& path) {
        return ::CreateFileW(reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(path).utf16()), GENERIC_WRITE,
                             FILE_SHARE_READ | FILE_SHARE_WRITE, &inherited, CREATE_ALWAYS, 0, nullptr);
    };
    const HANDLE out = create(outPath);
    const HANDLE err = create(errPath);

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = console;
    startup.hStdOutput = out;
    startup.hStdError = err;
    const QString program =
        QDir::toNativeSeparators(QCoreApplication::applicationDirPath() + QStringLiteral("/fplogo-cli.exe"));
    std::wstring command = QStringLiteral("\"%1\" program \"%2\" --password-file - --json")
                               .arg(program, QDir::toNativeSeparators(file))
                               .toStdWString();
    ::SetEnvironmentVariableW(L"FPLOGO_COM1", QStringLiteral("COM%1").arg(TestPrinterPort()).toStdWString().c_str());
    PROCESS_INFORMATION started{};
    ASSERT_TRUE(
        ::CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &started))
        << "Windows error " << ::GetLastError();
    ::CloseHandle(out);
    ::CloseHandle(err);

    // The prompt is there: the program waits for the console.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!QString::fromUtf8(ReadAll(errPath)).contains(QStringLiteral("Пароль: ")) &&
           std::chrono::steady_clock::now() < deadline)
        QThread::msleep(20);
    QThread::msleep(300);
    ::SetConsoleCtrlHandler(nullptr, TRUE);
    EXPECT_TRUE(::GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0)) << "Windows error " << ::GetLastError();
    const bool ended = ::WaitForSingleObject(started.hProcess, 20000) == WAIT_OBJECT_0;
    if (!ended) ::TerminateProcess(started.hProcess, 1);
    DWORD exitCode = 0;
    ::GetExitCodeProcess(started.hProcess, &exitCode);
    DWORD modeAfter = 0;
    ::GetConsoleMode(console, &modeAfter);
    ::CloseHandle(started.hThread);
    ::CloseHandle(started.hProcess);
    ::CloseHandle(console);
    ::FreeConsole();
    ::SetConsoleCtrlHandler(nullptr, FALSE);

    const QByteArray said = ReadAll(errPath);
    ASSERT_TRUE(ended) << "fplogo-cli.exe went on waiting at the prompt: " << said.constData();
    EXPECT_EQ(exitCode, 130u) << said.constData();
    EXPECT_EQ(modeAfter, modeBefore);
    const QJsonObject report = QJsonDocument::fromJson(ReadAll(outPath)).object();
    EXPECT_EQ(report["exit_code"], 130);
    EXPECT_EQ(report["rows_sent"], 0);
    EXPECT_EQ(report["message"], QStringLiteral("Прервано"));
    QThread::msleep(300);
    EXPECT_TRUE(PrinterLog().isEmpty());
}

}  // namespace
