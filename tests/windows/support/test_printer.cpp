/*
 * Reads the test printer's settings from environment variables, an unset one counting as empty
 * text, and detects Wine.
 */
#include "test_printer.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>

namespace {

std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

}  // namespace

int TestPrinterPort() {
    // atoi turns unset or non-numeric text into 0, which the check below reports.
    const int port = std::atoi(Variable("FPLOGO_TEST_COM").c_str());
    if (port < 1) ADD_FAILURE() << "no printer for this test: run it through ctest (scripts/wine-run.sh)";
    return port;
}

std::string TestPrinterPng() { return Variable("FPLOGO_TEST_PNG"); }
std::string TestPrinterLog() { return Variable("FPLOGO_TEST_LOG"); }

bool UnderWine() {
    // Wine's ntdll exports this extra function; Windows' does not.
    const HMODULE ntdll = ::GetModuleHandleA("ntdll.dll");
    return ntdll != nullptr && ::GetProcAddress(ntdll, "wine_get_version") != nullptr;
}
