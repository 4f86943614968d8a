// fplogo-printer as a process: raw bytes on its pty, its control channel,
// its PNG, its log, its command line and its exit.
#include <QImage>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "emulator_process.h"
#include "frames.h"
#include "host_end.h"

namespace {

using namespace std::chrono;

// The first request after start: command 43, "L1", SEQ 21h.
const Bytes RequestL1 = {0x01, 0x26, 0x21, 0x2B, 0x4C, 0x31, 0x05, 0x30, 0x30, 0x3F, 0x34, 0x03};
// Its reply: no data, six status bytes 80h; sum 380h.
const Bytes ReplyL1 = {0x01, 0x2B, 0x21, 0x2B, 0x04, 0x80, 0x80, 0x80, 0x80,
                       0x80, 0x80, 0x05, 0x30, 0x33, 0x38, 0x30, 0x03};
// A reply without data: 01, LEN, SEQ, CMD, 04, six status bytes, 05, four check digits and 03 make
// 17.
constexpr size_t EmptyReplySize = 17;

// Cuts out the six status bytes at offsets 5 to 10. A reply of another size gives an empty result,
// so a comparison with six bytes fails instead of reading past the end.
Bytes StatusOf(const Bytes& reply) {
    if (reply.size() != EmptyReplySize) return {};
    return Bytes(reply.begin() + 5, reply.begin() + 11);
}

// Data of command 115: password, row number and pixels as hex digits, two to a byte, such as
// "5281,9,FF". The password must match the emulator's, so tests that start it with --password pass
// their own.
std::string Row(int row, const std::string& pixels, const std::string& password = "5281") {
    return password + "," + std::to_string(row) + "," + pixels;
}

// Bytes that junk from the emulator must not contain: 01h and 03h delimit a frame and 15h is a
// refusal, so a host could take any of them for part of an answer.
bool IsControlByte(uint8_t b) { return b == 0x01 || b == 0x03 || b == 0x15; }

TEST(EmulatorBinary, AnswersTheFirstRequestByteForByteAndLogsIt) {
    EmulatorProcess emu;
    HostEnd host(emu.slavePath());
    host.Write(RequestL1);
    // Asks for one byte more than the reply, so a stray byte after it would fail the comparison.
    EXPECT_EQ(host.Read(EmptyReplySize + 1, 1000), ReplyL1);
    EXPECT_EQ(emu.state(), "ok option=1 rows=0");
    std::vector<std::string> log = emu.logLines();
    ASSERT_EQ(log.size(), 1u);
    // The log writes SEQ and CMD in decimal: 21h is 33 and 2Bh is 43.
    EXPECT_NE(log[0].find("\"seq\":33,\"cmd\":43,\"data\":\"L1\",\"verdict\":\"ok\"}"), std::string::npos) << log[0];
}

TEST(EmulatorBinary, AFrameWithWrongCheckDigitsGetsALoneNak) {
    EmulatorProcess emu;
    HostEnd host(emu.slavePath());
    Bytes wrong = RequestL1;
    // The last check digit goes from 34h to 35h, so the digits say F5h where the bytes add up to
    // F4h. It is still a valid digit, which leaves the sum as the only thing wrong.
    wrong[10] = 0x35;
    host.Write(wrong);
    EXPECT_EQ(host.ReadUntilQuiet(300), Bytes{0x15});
    EXPECT_EQ(emu.state(), "ok option=? rows=0");  // not carried out
    ASSERT_EQ(emu.logLines().size(), 1u);
    EXPECT_NE(emu.logLines()[0].find("\"verdict\":\"bad-frame\""), std::string::npos);
}

TEST(EmulatorBinary, VerdictsReachTheStatusBytes) {
    struct Case {
        uint8_t cmd;
        std::string data;
        Bytes status;
    };
    EmulatorProcess emu;
    HostEnd host(emu.slavePath());
    uint8_t seq = 0x21;
    // One emulator serves every case, so each expected status also shows that the flags of the
    // case before were not carried over. Row 96 is the first one past the picture, whose rows run
    // from 0 to 95.
    for (const Case& c : std::vector<Case>{
             {43, "L1", {0x80, 0x80, 0x80, 0x80, 0x80, 0x80}},
             {43, "X1", {0x81, 0x80, 0x80, 0x80, 0x80, 0x80}},
             {115, "1234,0,FF", {0x80, 0x82, 0x80, 0x80, 0x80, 0x80}},
             {115, "5281,96,FF", {0x81, 0x80, 0x80, 0x80, 0x80, 0x80}},
             {44, "", {0x82, 0x80, 0x80, 0x80, 0x80, 0x80}},
         }) {
        host.Write(EncodeRequest(seq, c.cmd, c.data));
        Bytes reply = host.Read(EmptyReplySize, 1000);
        // Stops the test before the fixed offsets below are read from a short reply.
        ASSERT_EQ(reply.size(), EmptyReplySize) << c.data;
        EXPECT_EQ(reply[2], seq);    // SEQ echoed
        EXPECT_EQ(reply[3], c.cmd);  // CMD echoed
        EXPECT_EQ(StatusOf(reply), c.status) << int(c.cmd) << " " << c.data;
        ++seq;
    }
}

// Sets the rate of the pty at PATH as a host would set its line.
void SetHostRate(const std::string& path, speed_t speed) {
    // O_NOCTTY keeps the pty from becoming the test's controlling terminal, and O_NONBLOCK keeps
    // open from waiting for a carrier. The rate belongs to the terminal, not to this descriptor,
    // so it outlasts the close while the host end stays open.
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
    // A failed ASSERT here leaves only this helper; the calling test goes on.
    ASSERT_GE(fd, 0);
    termios tio{};
    ASSERT_EQ(tcgetattr(fd, &tio), 0);
    cfsetispeed(&tio, speed);
    cfsetospeed(&tio, speed);
    ASSERT_EQ(tcsetattr(fd, TCSANOW, &tio), 0);
    ::close(fd);
}

// Command 74 is how a host finds the printer's rate: it is answered, with the
// status faults applied, only when the host's line runs at the printer's
// --baud; at another rate a real printer hears garbage and says nothing.
TEST(EmulatorBinary, ThePrinterStateIsAnsweredOnlyAtThePrintersRate) {
    // S2:01 sets bit 01h in the status byte at index 2, counted from 0, so 80h becomes 81h in the
    // reply below.
    EmulatorProcess emu({"--baud", "9600", "--fault", "status=S2:01"});
    HostEnd host(emu.slavePath());
    const struct {
        speed_t hostRate;
        // The wrong rates come first, so the last case also shows that unanswered requests do not
        // stop the printer from answering later.
        bool answered;
    } cases[] = {{B19200, false}, {B115200, false}, {B9600, true}};
    uint8_t seq = 0x21;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hostRate);
        SetHostRate(emu.slavePath(), c.hostRate);
        host.Write(EncodeRequest(seq, 74, ""));
        // Reads until the line falls quiet instead of waiting for 17 bytes, because silence is a
        // valid result here.
        const Bytes reply = host.ReadUntilQuiet(300, 2000);
        if (c.answered) {
            ASSERT_EQ(reply.size(), EmptyReplySize);
            EXPECT_EQ(reply[3], 74);
            EXPECT_EQ(StatusOf(reply), Bytes({0x80, 0x80, 0x81, 0x80, 0x80, 0x80}));
        } else {
            EXPECT_TRUE(reply.empty());
        }
        ++seq;
    }
    const std::vector<std::string> log = emu.logLines();
    ASSERT_EQ(log.size(), 3u);
    // A request left unanswered is still logged, so the three cases give three lines; index 2 is
    // the one sent at 9600.
    EXPECT_NE(log[0].find("\"cmd\":74,\"data\":\"\",\"verdict\":\"no-reply\""), std::string::npos) << log[0];
    EXPECT_NE(log[2].find("\"cmd\":74,\"data\":\"\",\"verdict\":\"ok\""), std::string::npos) << log[2];

    // The other commands keep answering at any rate, as they always have on a pty.
    SetHostRate(emu.slavePath(), B19200);
    host.Write(EncodeRequest(seq, 43, "L1"));
    EXPECT_EQ(host.Read(EmptyReplySize, 1000).size(), EmptyReplySize);
}

TEST(EmulatorBinary, StoredRowsReachThePngAndThePasswordStaysOutOfTheLog) {
    EmulatorProcess emu({"--password", "777"});
    HostEnd host(emu.slavePath());
    // 2 + 104 + 2 hex digits make 54 bytes, one bit for each of the 432 dots in a row.
    std::string pixels = "C3" + std::string(104, '0') + "01";
    host.Write(EncodeRequest(0x21, 115, Row(9, pixels, "777")));
    // The picture is read as soon as this reply is in, so the test relies on the row being in the
    // PNG before the reply goes out.
    ASSERT_EQ(StatusOf(host.Read(EmptyReplySize, 1000)), Bytes(6, 0x80));

    QImage image(QString::fromStdString(emu.pngPath()));
    ASSERT_FALSE(image.isNull());
    ASSERT_EQ(image.size(), QSize(432, 96));
    for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 432; ++x) {
            // The highest bit is the leftmost dot: C3h is 11000011, which blackens x 0, 1, 6 and
            // 7, and the final 01h blackens only x 431.
            bool black = y == 9 && (x == 0 || x == 1 || x == 6 || x == 7 || x == 431);
            ASSERT_EQ(qGray(image.pixel(x, y)), black ? 0 : 255) << x << "," << y;
        }
    // Storing a row says nothing about whether logo printing is on; this stays unknown until an L0
    // or L1 is carried out.
    EXPECT_EQ(image.text("LogoPrinting"), "unknown");

    host.Write(EncodeRequest(0x22, 43, "L0"));
    // Waits for the reply so that the PNG read next already reflects L0.
    host.Read(EmptyReplySize, 1000);
    EXPECT_EQ(QImage(QString::fromStdString(emu.pngPath())).text("LogoPrinting"), "off");

    std::vector<std::string> log = emu.logLines();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_NE(log[0].find("\"data\":\"***,9,C3"), std::string::npos) << log[0];
    EXPECT_EQ(log[0].find("777"), std::string::npos) << log[0];
    // Only the picture is left beside it: the temporary file was renamed.
    int files = 0;
    for (auto& entry : std::filesystem::directory_iterator(std::filesystem::path(emu.pngPath()).parent_path()))
        files += entry.path().filename() != "requests.jsonl";
    EXPECT_EQ(files, 1);
}

// A logo row answered with 15h, or given up half-way, still begins with the
// password: it is not written down either.
TEST(EmulatorBinary, ABrokenLogoRowKeepsThePasswordOutOfTheLog) {
    EmulatorProcess emu({"--password", "777"});
    HostEnd host(emu.slavePath());
    Bytes wrongDigits = EncodeRequest(0x21, 115, Row(9, "C3", "777"));
    // The frame ends with 03h, so the last check digit is second from the end. Flipping its lowest
    // bit changes the sum but keeps it a digit.
    wrongDigits[wrongDigits.size() - 2] ^= 0x01;  // still a digit 30h..3Fh
    host.Write(wrongDigits);
    EXPECT_EQ(host.ReadUntilQuiet(300), Bytes{0x15});
    Bytes cutOff = EncodeRequest(0x22, 115, Row(9, "C3", "777"));
    // Four bytes of header plus the five of "777,9" make 9, so the frame breaks off right after
    // the row number, with the whole password already received.
    cutOff.resize(9);  // 01 LEN SEQ CMD "777,9"
    host.Write(cutOff);
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));  // the emulator gives a frame up after 1 s

    const std::vector<std::string> log = emu.logLines();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_NE(log[0].find("\"data\":\"***,9,C3\",\"verdict\":\"bad-frame\""), std::string::npos) << log[0];
    EXPECT_NE(log[1].find("\"data\":\"***,9\",\"verdict\":\"incomplete\""), std::string::npos) << log[1];
    for (const std::string& line : log) EXPECT_EQ(line.find("777"), std::string::npos) << line;
}

TEST(EmulatorBinary, ControlChannelSwitchesFaultsAndSaysWhatItRefuses) {
    EmulatorProcess emu;
    HostEnd host(emu.slavePath());
    EXPECT_FALSE(emu.control("fault loud"));
    // rfind with position 0 tests only the start of the answer, so the text after "error: " is
    // free to change.
    EXPECT_EQ(emu.lastAnswer().rfind("error: ", 0), 0u) << emu.lastAnswer();
    EXPECT_FALSE(emu.control("reboot"));
    EXPECT_EQ(emu.lastAnswer().rfind("error: ", 0), 0u) << emu.lastAnswer();

    ASSERT_TRUE(emu.control("fault status=S2:01"));
    // Adds to the fault before it instead of replacing it: the reply carries 81h at index 2 and
    // A0h, which is 80h with 20h, at index 4.
    ASSERT_TRUE(emu.control("fault status=S4:20"));
    host.Write(EncodeRequest(0x21, 43, "L1"));
    EXPECT_EQ(StatusOf(host.Read(EmptyReplySize, 1000)), (Bytes{0x80, 0x80, 0x81, 0x80, 0xA0, 0x80}));

    ASSERT_TRUE(emu.control("clear"));
    host.Write(EncodeRequest(0x22, 43, "L1"));
    EXPECT_EQ(StatusOf(host.Read(EmptyReplySize, 1000)), Bytes(6, 0x80));
}

TEST(EmulatorBinary, FaultsShapeWhatComesBack) {
    EmulatorProcess emu({"--fault", "nak"});
    HostEnd host(emu.slavePath());
    host.Write(RequestL1);
    // The frame itself is valid; the fault alone turns the answer into 15h. L1 is not carried out
    // either, which is why the option is still unknown further down.
    EXPECT_EQ(host.ReadUntilQuiet(300), Bytes{0x15});

    ASSERT_TRUE(emu.control("clear"));
    ASSERT_TRUE(emu.control("fault silent-row=4"));
    host.Write(EncodeRequest(0x22, 115, Row(4, "FF")));
    EXPECT_TRUE(host.ReadUntilQuiet(300).empty());
    // Row 5 is answered while the fault is still on, so the silence is tied to the row number and
    // not to the command.
    host.Write(EncodeRequest(0x23, 115, Row(5, "FF")));
    EXPECT_EQ(host.Read(EmptyReplySize, 1000).size(), EmptyReplySize);
    EXPECT_EQ(emu.state(), "ok option=? rows=1");  // row 4 was never carried out

    ASSERT_TRUE(emu.control("fault bad-bcc"));
    host.Write(EncodeRequest(0x24, 43, "L1"));
    Bytes reply = host.Read(EmptyReplySize, 1000);
    ASSERT_EQ(reply.size(), EmptyReplySize);
    unsigned sum = 0;
    // The check sum covers LEN up to and including 05h, offsets 1 to 11; the leading 01h stays
    // out.
    for (size_t i = 1; i < 12; ++i) sum += reply[i];
    unsigned sent = 0;
    for (size_t i = 12; i < 16; ++i) {
        ASSERT_GE(reply[i], 0x30);
        ASSERT_LE(reply[i], 0x3F);
        // Each digit is 30h plus four bits, highest first: 30h 33h 38h 30h reads as 0380h. The
        // range checks above show that the spoilt digits are still well formed and only their
        // value is wrong.
        sent = sent * 16 + (reply[i] - 0x30);
    }
    EXPECT_NE(sent, sum);
    EXPECT_EQ(emu.state(), "ok option=1 rows=1");  // carried out; only the reply is spoilt

    // Without this the reply after the noise would still carry wrong check digits.
    ASSERT_TRUE(emu.control("clear"));
    ASSERT_TRUE(emu.control("fault noise=40"));
    host.Write(EncodeRequest(0x25, 43, "L0"));
    Bytes noisy = host.Read(40 + EmptyReplySize, 2000);
    ASSERT_EQ(noisy.size(), 40 + EmptyReplySize);
    for (size_t i = 0; i < 40; ++i) EXPECT_FALSE(IsControlByte(noisy[i])) << i;
    // The noise comes before the reply, so a host has to skip 40 bytes to find the 01h that opens
    // the frame.
    EXPECT_EQ(noisy[40], 0x01);
}

TEST(EmulatorBinary, StreamRunsUntilCleared) {
    EmulatorProcess emu({"--fault", "stream", "--baud", "115200"});
    HostEnd host(emu.slavePath());
    host.Write(RequestL1);
    // At 10 bits a byte, 2000 bytes take about 174 ms on a 115200 bit/s line, well within the 5
    // seconds allowed.
    Bytes junk = host.Read(2000, 5000);
    ASSERT_EQ(junk.size(), 2000u);
    for (uint8_t b : junk) ASSERT_FALSE(IsControlByte(b));
    ASSERT_TRUE(emu.control("clear"));
    // Bytes sent before the clear may still arrive, so they are read and dropped here; only the
    // next read has to find silence.
    host.ReadUntilQuiet(100);  // what was already under way
    EXPECT_TRUE(host.ReadUntilQuiet(300).empty());
    host.Write(EncodeRequest(0x22, 43, "L1"));
    EXPECT_EQ(host.Read(EmptyReplySize, 1000).size(), EmptyReplySize);
}

TEST(EmulatorBinary, BusyPrinterSends16hBeforeItsReply) {
    EmulatorProcess emu({"--busy", "300"});
    HostEnd host(emu.slavePath());
    host.Write(RequestL1);
    Bytes got = host.ReadUntilQuiet(500);
    // Must stay an ASSERT: with a shorter answer the unsigned subtraction below would wrap round
    // and the loop would run past the end.
    ASSERT_GT(got.size(), EmptyReplySize);
    size_t busy = got.size() - EmptyReplySize;
    EXPECT_GE(busy, 2u);  // 60, 120, 180, 240 ms into 300 ms of work
    for (size_t i = 0; i < busy; ++i) EXPECT_EQ(got[i], 0x16);
    EXPECT_EQ(Bytes(got.begin() + busy, got.end()), ReplyL1);
}

// Lower bounds only: the emulator may be late, never early.
TEST(EmulatorBinary, PacingAndTrickleNeverDeliverEarly) {
    {
        EmulatorProcess emu({"--pace", "--baud", "1200"});
        HostEnd host(emu.slavePath());
        // The clock starts before the write, so the time the request takes on the line counts too.
        auto start = steady_clock::now();
        host.Write(RequestL1);
        EXPECT_EQ(host.Read(EmptyReplySize, 3000), ReplyL1);
        // 12 request bytes and 17 reply bytes, 10 bits each at 1200 bit/s
        EXPECT_GE(steady_clock::now() - start, milliseconds(29 * 10 * 1000 / 1200));
    }
    {
        EmulatorProcess emu({"--fault", "trickle=25"});
        HostEnd host(emu.slavePath());
        auto start = steady_clock::now();
        host.Write(RequestL1);
        EXPECT_EQ(host.Read(EmptyReplySize, 3000), ReplyL1);
        // 17 bytes have 16 gaps between them, so 25 ms a gap gives at least 400 ms.
        EXPECT_GE(steady_clock::now() - start, milliseconds(16 * 25));
    }
}

TEST(EmulatorBinary, HostsCanComeAndGo) {
    EmulatorProcess emu;
    for (int round = 0; round < 3; ++round) {
        // Made anew in each round, so the previous host end is gone before the next one opens the
        // same pty.
        HostEnd host(emu.slavePath());
        host.Write(RequestL1);
        EXPECT_EQ(host.Read(EmptyReplySize, 1000), ReplyL1) << round;
    }
}

TEST(EmulatorBinary, AStalledFrameIsDroppedAndTheNextOneServed) {
    EmulatorProcess emu;
    HostEnd host(emu.slavePath());
    // The first six bytes end after "L1", before 05h, the check digits and 03h. Were they not
    // dropped during the 1.5 s pause, the next request would be read as their continuation.
    host.Write(Bytes(RequestL1.begin(), RequestL1.begin() + 6));
    std::this_thread::sleep_for(milliseconds(1500));
    host.Write(RequestL1);
    EXPECT_EQ(host.Read(EmptyReplySize, 1000), ReplyL1);
    std::vector<std::string> log = emu.logLines();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_NE(log[0].find("\"verdict\":\"incomplete\""), std::string::npos) << log[0];
}

TEST(EmulatorBinary, KeepsServingWhenTheControlChannelCloses) {
    EmulatorProcess emu;
    emu.closeControl();
    std::this_thread::sleep_for(milliseconds(100));
    // A wait of 0 ms only asks whether the process has ended; the pause before it gives a wrong
    // exit time to happen.
    EXPECT_FALSE(emu.waitExit(0));
    HostEnd host(emu.slavePath());
    host.Write(RequestL1);
    EXPECT_EQ(host.Read(EmptyReplySize, 1000), ReplyL1);
}

TEST(EmulatorBinary, HangupAfterARowWritesThePngAndExitsCleanly) {
    EmulatorProcess emu({"--fault", "hangup-row=1"});
    HostEnd host(emu.slavePath());
    // Row 0 goes first to show that the fault waits for its own row, and to leave something in the
    // PNG to check after the exit.
    host.Write(EncodeRequest(0x21, 115, Row(0, "FF")));
    ASSERT_EQ(host.Read(EmptyReplySize, 1000).size(), EmptyReplySize);
    host.Write(EncodeRequest(0x22, 115, Row(1, "FF")));
    EXPECT_TRUE(host.Read(1, 2000).empty());
    ASSERT_TRUE(emu.waitExit(5000));
    // The exit code means something only after a normal exit, so WIFEXITED is tested first; death
    // by a signal fails here as well.
    EXPECT_TRUE(WIFEXITED(emu.exitStatus()) && WEXITSTATUS(emu.exitStatus()) == 0);
    QImage image(QString::fromStdString(emu.pngPath()));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(qGray(image.pixel(0, 0)), 0);
    EXPECT_EQ(qGray(image.pixel(0, 1)), 255);  // the row it hung up on was not stored
}

TEST(EmulatorBinary, SigtermRemovesTheSymlinkAndExitsZero) {
    // The process id keeps test runs going on at the same time from using the same link.
    std::string link = (std::filesystem::temp_directory_path() / ("fplogo-link-" + std::to_string(getpid()))).string();
    EmulatorProcess emu({"--link", link});
    ASSERT_EQ(std::filesystem::read_symlink(link).string(), emu.slavePath());
    {
        HostEnd host(link);
        host.Write(RequestL1);
        EXPECT_EQ(host.Read(EmptyReplySize, 1000), ReplyL1);
    }
    kill(emu.pid(), SIGTERM);
    ASSERT_TRUE(emu.waitExit(5000));
    EXPECT_TRUE(WIFEXITED(emu.exitStatus()) && WEXITSTATUS(emu.exitStatus()) == 0);
    // symlink_status looks at the link itself. A plain exists would follow it to the pty, which is
    // gone by now, and report false even for a link left behind.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(link)));
}

TEST(EmulatorBinary, ServesARealTtyGivenWithDevice) {
    // The test's own pseudo-terminal stands in for a serial port.
    int master = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    // Copied into a string because ptsname returns a static buffer that a later call may
    // overwrite.
    std::string slave = ptsname(master);
    {
        EmulatorProcess emu({"--device", slave, "--baud", "9600"});
        EXPECT_EQ(emu.slavePath(), slave);
        // The ends are swapped here: the emulator opens the slave as its device and the test talks
        // through the master. The inner block ends the emulator before the master is closed, so it
        // does not see a hangup.
        HostEnd host(master);
        host.Write(RequestL1);
        EXPECT_EQ(host.Read(EmptyReplySize, 1000), ReplyL1);
    }
    close(master);
}

TEST(EmulatorBinary, BadCommandLinesAreRefusedWithExitCode2) {
    // Besides unknown names and missing values, -0 is refused although it equals zero, and so are
    // paths that cannot be opened and --link given together with --device.
    for (const char* args :
         {"--baud 12345", "--fault loud", "--bogus", "--busy -1", "--busy -0", "--png", "--fault noise=-0",
          "--fault status=S0:-1", "--device /dev/null --link /tmp/x", "--device /nonexistent/tty",
          "--png /nonexistent/dir/logo.png", "--log /nonexistent/dir/log"}) {
        // One taken by mistake would serve until stopped.
        std::string command =
            "timeout 10 " + std::string(FPLOGO_PRINTER_BIN) + " " + args + " </dev/null >/dev/null 2>&1";
        // system returns a wait status, which has to be decoded. If the emulator starts serving,
        // timeout stops it and exits with 124, so the case fails instead of hanging.
        int status = std::system(command.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << args;
    }
}

}  // namespace
