// What a COM port stands for and where that comes from: the variable, the
// settings file (its line, bad lines around it notwithstanding), the default.
#include "port_survey.h"
#include "temporary_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

class PortMappingSource : public testing::Test {
protected:
    void SetUp() override {
        setenv("XDG_CONFIG_HOME", folder.path().c_str(), 1);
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
                 "COM9=" + device + "\n"
                 "COM2=" + device + "\n"
                 "COM3=" + folder.file("gone") + "\n"
                 "COM4=" + device + "\n",
                 0600);
    setenv("FPLOGO_COM4", folder.file("from-environment").c_str(), 1);

    comm::PortMapping mapping;
    ASSERT_TRUE(comm::MapPort(2, mapping));
    EXPECT_STREQ(mapping.device, device.c_str());
    EXPECT_EQ(mapping.source, comm::MappingSource::SettingsFile);
    EXPECT_EQ(mapping.settingsFile, settingsFile());
    EXPECT_EQ(mapping.settingsLine, 5);

    ASSERT_TRUE(comm::MapPort(4, mapping));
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

    EXPECT_FALSE(comm::MapPort(0, mapping));
    EXPECT_STREQ(mapping.device, "");
}

TEST_F(PortMappingSource, DescribesTheEightPortsAndWhetherTheirDevicesExist) {
    const std::string device = folder.write("ttyUSB0", "");
    folder.write("fplogo/fplogo.conf", "COM2=" + device + "\nCOM3=" + folder.file("gone") + "\n", 0600);
    setenv("FPLOGO_COM5", device.c_str(), 1);
    setenv("FPLOGO_COM6", folder.file("gone-too").c_str(), 1);

    const std::vector<comm::ComPort> ports = comm::DescribeComPorts();
    ASSERT_EQ(ports.size(), 8u);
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
    folder.write("fplogo", "a file where the settings folder belongs\n");
    comm::PortMapping mapping;
    ASSERT_TRUE(comm::MapPort(3, mapping));
    EXPECT_STREQ(mapping.device, "/dev/ttyS2");
    EXPECT_EQ(mapping.source, comm::MappingSource::Default);
}

}  // namespace
