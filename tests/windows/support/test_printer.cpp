/*
 * Reaches the printer emulator through files and settings named in environment variables. A
 * control line goes into one file, and its answer is picked out of the emulator's growing output
 * by position, so only one control line may be outstanding at a time.
 */
#include "test_printer.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>

namespace {

// A null from getenv must not reach std::string; unset and empty therefore look alike.
std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// The emulator's standard output: the line path, then one answer a control line.
std::string Served() {
    std::ifstream file(Variable("FPLOGO_TEST_SERVED"), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

}  // namespace

std::string TestPrinterControl(const std::string& line) {
    // Measured before sending, so that earlier answers are skipped.
    const std::size_t before = Served().size();
    std::FILE* fifo = std::fopen(Variable("FPLOGO_TEST_CONTROL").c_str(), "wb");
    if (fifo == nullptr) return {};
    const std::string text = line + "\n";
    const bool written = std::fwrite(text.data(), 1, text.size(), fifo) == text.size();
    std::fclose(fifo);
    if (!written) return {};
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < deadline) {
        const std::string served = Served();
        // Only a finished line counts: with 40 bytes before and the newline at 43, bytes 40 to 42
        // are returned.
        const std::size_t end = served.find('\n', before);
        if (end != std::string::npos) return served.substr(before, end - before);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return {};
}

int TestPrinterPort() {
    const int port = std::atoi(Variable("FPLOGO_TEST_COM").c_str());
    // ADD_FAILURE does not stop the test, so callers still check the number.
    if (port < 1) ADD_FAILURE() << "no printer for this test: run it through ctest (scripts/wine-run.sh)";
    return port;
}

std::string TestPrinterPng() { return Variable("FPLOGO_TEST_PNG"); }
std::string TestPrinterLog() { return Variable("FPLOGO_TEST_LOG"); }

bool UnderWine() {
    const HMODULE ntdll = ::GetModuleHandleA("ntdll.dll");
    return ntdll != nullptr && ::GetProcAddress(ntdll, "wine_get_version") != nullptr;
}
