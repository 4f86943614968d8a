// What a COM port stands for and where that comes from: the variable, the
// settings file (its line, bad lines around it notwithstanding), the default.
#include "comm.h"
#include "port_survey.h"
#include "temporary_folder.h"

#include <settings.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Checks which device a COM number stands for, as comm::MapPort, comm::MapPortName, comm::Open and
// comm::DescribeComPorts answer it. The fixture makes a fresh temporary folder the configuration
// home; a test then writes settings there, sets FPLOGO_COM variables and asks for ports. The
// expected precedence is the variable, then the settings line, then /dev/ttyS with the port number
// less one. A plain file where the settings folder belongs still gives the defaults, but a
// settings file that is present and unreadable gives no default at all.
class PortMappingSource : public testing::Test {
protected:
    void SetUp() override {
        setenv("XDG_CONFIG_HOME", folder.path().c_str(), 1);
        // Environment variables outlive a test within one process, so FPLOGO_COM4 set by one test
        // would still decide COM4 in the next. COM9 is cleared too, because a test expects its
        // default.
        for (int n = 1; n <= 9; ++n) unsetenv(("FPLOGO_COM" + std::to_string(n)).c_str());
    }
    std::string settingsFile() const { return folder.file("fplogo/fplogo.conf"); }

    TemporaryFolder folder;
};

TEST_F(PortMappingSource, TellsEachSource) {
    const std::string device = folder.write("ttyUSB0", "");
    folder.write("fplogo/fplogo.conf",
                 "# bad lines do not spoil the good ones\n"
                 "junk\n"
                 "colour=blue\n"
                 "COM9=" +
                     device +
                     "\n"
                     "COM2=" +
                     device +
                     "\n"
                     "COM3=" +
                     folder.file("gone") +
                     "\n"
                     "COM4=" +
                     device + "\n",
                 0600);
    // COM4 now has both a settings line and a variable, with different devices, so the answer
    // shows which one wins.
    setenv("FPLOGO_COM4", folder.file("from-environment").c_str(), 1);

    comm::PortMapping mapping;
    ASSERT_TRUE(comm::MapPort(2, mapping));
    EXPECT_STREQ(mapping.device, device.c_str());
    EXPECT_EQ(mapping.source, comm::MappingSource::SettingsFile);
    EXPECT_EQ(mapping.settingsFile, settingsFile());
    EXPECT_EQ(mapping.settingsLine, 5);

    ASSERT_TRUE(comm::MapPort(4, mapping));
    // This file is never created: mapping succeeds without the device being there.
    EXPECT_EQ(mapping.device, folder.file("from-environment"));
    EXPECT_EQ(mapping.source, comm::MappingSource::Environment);
    EXPECT_STREQ(mapping.settingsFile, "");
    EXPECT_EQ(mapping.settingsLine, 0);

    ASSERT_TRUE(comm::MapPort(1, mapping));
    EXPECT_STREQ(mapping.device, "/dev/ttyS0");
    EXPECT_EQ(mapping.source, comm::MappingSource::Default);
    EXPECT_STREQ(mapping.settingsFile, "");

    // The settings name COM1 to COM8 only: COM9 takes its default.
    ASSERT_TRUE(comm::MapPort(9, mapping));
    EXPECT_STREQ(mapping.device, "/dev/ttyS8");
    EXPECT_EQ(mapping.source, comm::MappingSource::Default);

    // There is no port 0. The refused call must also wipe the device, which still read /dev/ttyS8
    // from the call before.
    EXPECT_FALSE(comm::MapPort(0, mapping));
    EXPECT_STREQ(mapping.device, "");
}

// As a C string the name would end at the 00h byte and open another device.
TEST_F(PortMappingSource, ADeviceNameHoldingA00hByteNamesNothingAndIsNamedAsAProblem) {
    const std::string device = folder.write("ttyUSB0", "");
    // The zero byte is added as a string of length one, since a literal holding it would be cut
    // there on conversion and the rest of the line would never reach the file.
    folder.write("fplogo/fplogo.conf", "COM2=" + device + std::string(1, '\0') + "junk\n", 0600);

    comm::PortMapping mapping;
    ASSERT_TRUE(comm::MapPort(2, mapping));
    EXPECT_STREQ(mapping.device, "/dev/ttyS1");
    EXPECT_EQ(mapping.source, comm::MappingSource::Default);

    const std::vector<settings::Problem> problems = settings::FindProblems(settingsFile());
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].line, 1);
    EXPECT_EQ(problems[0].what, "имя устройства для COM2 содержит байт 00h; строка пропущена");
}

TEST_F(PortMappingSource, DescribesTheEightPortsAndWhetherTheirDevicesExist) {
    const std::string device = folder.write("ttyUSB0", "");
    folder.write("fplogo/fplogo.conf", "COM2=" + device + "\nCOM3=" + folder.file("gone") + "\n", 0600);
    // COM5 and COM6 both come from variables, one naming a file that exists and one that does not,
    // so existence is tested apart from the source.
    setenv("FPLOGO_COM5", device.c_str(), 1);
    setenv("FPLOGO_COM6", folder.file("gone-too").c_str(), 1);

    const std::vector<comm::ComPort> ports = comm::DescribeComPorts();
    ASSERT_EQ(ports.size(), 8u);
    // Ports come in order, index i holding COM i+1; ports[1] below is therefore COM2 and ports[7]
    // is COM8.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(ports[static_cast<std::size_t>(i)].port, i + 1);
    EXPECT_EQ(ports[1].device, device);
    EXPECT_EQ(ports[1].source, comm::MappingSource::SettingsFile);
    EXPECT_EQ(ports[1].settingsFile, settingsFile());
    EXPECT_EQ(ports[1].settingsLine, 1);
    EXPECT_TRUE(ports[1].exists);
    EXPECT_EQ(ports[2].settingsLine, 2);
    EXPECT_FALSE(ports[2].exists);
    EXPECT_EQ(ports[4].source, comm::MappingSource::Environment);
    EXPECT_TRUE(ports[4].exists);
    EXPECT_EQ(ports[5].source, comm::MappingSource::Environment);
    EXPECT_FALSE(ports[5].exists);
    EXPECT_EQ(ports[7].device, "/dev/ttyS7");
    EXPECT_EQ(ports[7].source, comm::MappingSource::Default);
}

TEST_F(PortMappingSource, AnUnreadableSettingsFileLeavesTheDefaults) {
    // With a plain file named fplogo, the path fplogo/fplogo.conf cannot lead to any settings
    // file, so no choice of device can be hidden there and the default stands.
    folder.write("fplogo", "a file where the settings folder belongs\n");
    comm::PortMapping mapping;
    ASSERT_TRUE(comm::MapPort(3, mapping));
    EXPECT_STREQ(mapping.device, "/dev/ttyS2");
    EXPECT_EQ(mapping.source, comm::MappingSource::Default);
}

// A settings file that is there but cannot be read may name another device
// for any port: no port may then fall back to its default device, where the
// password would go to a device nobody chose. The variable still counts.
TEST_F(PortMappingSource, AnUnreadableSettingsFileMapsNoPortToItsDefault) {
    struct Case {
        const char* name;
        // A std::function is needed because one of the lambdas captures the fixture. They return
        // void, as ASSERT_EQ requires of the function it is used in.
        std::function<void(const std::string&)> make;
        int error;
    };
    const Case cases[] = {
        {"fifo", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }, EINVAL},
        {"link_to_dev_zero", [](const std::string& path) { ASSERT_EQ(::symlink("/dev/zero", path.c_str()), 0); },
         EINVAL},
        {"ten_megabytes_of_junk",
         [&](const std::string&) { folder.write("fplogo/fplogo.conf", std::string(10 << 20, '\x01'), 0600); }, EFBIG},
        {"folder", [](const std::string& path) { ASSERT_EQ(::mkdir(path.c_str(), 0700), 0); }, EISDIR},
    };
    setenv("FPLOGO_COM4", "/dev/from-environment", 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous case left under the settings name; a link is removed itself,
        // without touching its target. The folder is then made again, because mkfifo, symlink and
        // mkdir do not create parents.
        std::filesystem::remove_all(folder.file("fplogo"));
        ASSERT_EQ(::mkdir(folder.file("fplogo").c_str(), 0700), 0);
        c.make(settingsFile());

        comm::PortMapping mapping;
        EXPECT_FALSE(comm::MapPort(1, mapping));
        EXPECT_STREQ(mapping.device, "");
        // Although no device is given, the source, path and error still point to the settings
        // file, so a caller can say what stood in the way.
        EXPECT_EQ(mapping.source, comm::MappingSource::SettingsFile);
        EXPECT_EQ(mapping.settingsFile, settingsFile());
        EXPECT_EQ(mapping.settingsError, c.error);

        // Starts as a non-empty string so that the later check proves the refused call emptied the
        // buffer.
        char path[64] = "x";
        EXPECT_FALSE(comm::MapPortName("\\\\.\\COM1", path, sizeof path));
        EXPECT_STREQ(path, "");
        EXPECT_EQ(comm::Open("\\\\.\\COM2"), -1);
        EXPECT_STREQ(comm::DevicePath(), "");

        ASSERT_TRUE(comm::MapPort(4, mapping));
        EXPECT_STREQ(mapping.device, "/dev/from-environment");

        const std::vector<comm::ComPort> ports = comm::DescribeComPorts();
        EXPECT_EQ(ports[0].device, "");
        EXPECT_EQ(ports[0].settingsError, c.error);
        EXPECT_FALSE(ports[0].exists);
    }
}

}  // namespace
