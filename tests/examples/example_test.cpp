// examples/program_logo, run as its reader would run it, against the
// emulator: the hops it shows do program a whole logo.
#include "emulator_process.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace {

// exitCode stays -1 when the pipe cannot be opened or the command does not exit normally, so it
// matches none of the codes the tests expect.
struct ExampleRun {
    int exitCode = -1;
    std::string out;
};

ExampleRun RunExample(const std::string& arguments) {
    ExampleRun run;
    // popen's "r" mode captures only standard output; the redirection brings error messages into
    // out too. The shell splits arguments at spaces.
    const std::string command = std::string(PROGRAM_LOGO_EXAMPLE) + " " + arguments + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    std::array<char, 256> chunk{};
    while (std::fgets(chunk.data(), static_cast<int>(chunk.size()), pipe) != nullptr) run.out += chunk.data();
    // Reading to end of file comes first: closing earlier could cut the program off mid-write.
    // pclose then waits for it and yields a wait status, not an exit code.
    const int status = ::pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST(ProgramLogoExample, ProgramsAllRowsOnTheDeviceGiven) {
    EmulatorProcess printer;
    const ExampleRun run = RunExample(printer.slavePath() + " 19200");
    EXPECT_EQ(run.exitCode, 0) << run.out;
    EXPECT_NE(run.out.find("96 rows programmed on " + printer.slavePath()), std::string::npos) << run.out;
    // The emulator's own count, independent of what the program printed.
    EXPECT_EQ(printer.state(), "ok option=? rows=96");
}

TEST(ProgramLogoExample, StopsAtTheFirstRowThePrinterFails) {
    // The fault holds from the first request, so row 0 already fails.
    EmulatorProcess printer({"--fault", "status=S2:01"});
    const ExampleRun run = RunExample(printer.slavePath());
    EXPECT_EQ(run.exitCode, 1) << run.out;
    EXPECT_NE(run.out.find("row 0 failed"), std::string::npos) << run.out;
}

TEST(ProgramLogoExample, APortThatDoesNotOpenIsSaid) {
    const ExampleRun run = RunExample("/nonexistent/fplogo-port");
    // Distinct from the 1 of a failed row.
    EXPECT_EQ(run.exitCode, 3) << run.out;
    EXPECT_NE(run.out.find("did not open"), std::string::npos) << run.out;
}

}  // namespace
