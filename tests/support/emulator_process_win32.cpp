// EmulatorProcess on Windows (under Wine): the Linux emulator cannot be
// started from a Windows program, so the object stands for the printer
// scripts/wine-run.sh started for this test process on a COM port of the
// prefix, with the options ctest gave it; the tests of one process have it
// one after the other. Control lines go to the emulator's control FIFO; its
// answers are read from the file its output goes to.
#include "emulator_process.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <thread>

namespace {

constexpr int AnswerTimeoutMs = 5000;
bool adopted = false;  // one printer for the whole test process

std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

}  // namespace

EmulatorProcess::EmulatorProcess(std::vector<std::string> extraArgs, EmulatorFiles) {
    const std::string port = Variable("FPLOGO_TEST_COM");
    if (port.empty()) {
        ADD_FAILURE() << "no printer for this test: run it through ctest (scripts/wine-run.sh)";
        return;
    }
    if (!extraArgs.empty() || adopted) {
        ADD_FAILURE() << "on Windows the test's one printer is the one wine-run.sh started; "
                         "options or a second printer cannot be asked for";
        return;
    }
    adopted = true;
    slavePath_ = "COM" + port;
    const std::string png = Variable("FPLOGO_TEST_PNG");
    dir_ = png.substr(0, png.find_last_of("\\/"));
    // Its first line names its end of the line, which the COM port stands for.
    std::string linePath;
    if (!readLine(linePath, AnswerTimeoutMs)) ADD_FAILURE() << "the test's printer printed no line path";
    // A test before this one in the process may have had the same printer:
    // its answers, each read before that test went on, are not this one's.
    std::ifstream served(Variable("FPLOGO_TEST_SERVED"), std::ios::binary);
    const std::string all((std::istreambuf_iterator<char>(served)), std::istreambuf_iterator<char>());
    const std::size_t last = all.rfind('\n');
    if (last != std::string::npos && static_cast<int>(last + 1) > fromChild_) fromChild_ = static_cast<int>(last + 1);
}

EmulatorProcess::~EmulatorProcess() {
    if (!slavePath_.empty()) adopted = false;
}

void EmulatorProcess::pointCom(int n) const {
    const std::string variable = "FPLOGO_COM" + std::to_string(n);
    _putenv_s(variable.c_str(), slavePath_.c_str());
}

bool EmulatorProcess::readLine(std::string& line, int timeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        std::ifstream served(Variable("FPLOGO_TEST_SERVED"), std::ios::binary);
        std::string all((std::istreambuf_iterator<char>(served)), std::istreambuf_iterator<char>());
        const std::size_t end = all.find('\n', static_cast<std::size_t>(fromChild_ < 0 ? 0 : fromChild_));
        if (end != std::string::npos) {
            const std::size_t start = fromChild_ < 0 ? 0 : static_cast<std::size_t>(fromChild_);
            line = all.substr(start, end - start);
            fromChild_ = static_cast<int>(end + 1);
            return true;
        }
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

bool EmulatorProcess::control(const std::string& line) {
    lastAnswer_.clear();
    if (slavePath_.empty()) return false;
    std::FILE* fifo = std::fopen(Variable("FPLOGO_TEST_CONTROL").c_str(), "wb");
    if (!fifo) return false;
    const std::string text = line + "\n";
    const bool written = std::fwrite(text.data(), 1, text.size(), fifo) == text.size();
    std::fclose(fifo);
    if (!written || !readLine(lastAnswer_, AnswerTimeoutMs)) return false;
    return lastAnswer_.rfind("ok", 0) == 0;
}

void EmulatorProcess::closeControl() { ADD_FAILURE() << "the printer's control channel stays open on Windows"; }

std::string EmulatorProcess::state() {
    control("state");
    return lastAnswer_;
}

std::vector<std::string> EmulatorProcess::logLines() const {
    std::vector<std::string> lines;
    std::ifstream file(logPath());
    for (std::string line; std::getline(file, line);) lines.push_back(line);
    return lines;
}

bool EmulatorProcess::waitExit(int) {
    ADD_FAILURE() << "the printer's process is not seen from Windows";
    return false;
}
