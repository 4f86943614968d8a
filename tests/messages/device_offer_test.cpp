// Which COM name a device no port stands for is offered as, what is kept for
// it, and which typed texts name a device: over a made-up /dev and /sys with
// a USB adapter (and its by-id link) and a motherboard UART.
#include "device_offer.h"
#include "device_tree.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using comm::MappingSource;

class DeviceOfferTest : public ::testing::Test {
protected:
    void SetUp() override {
        tree.AddUsbSerial("ttyUSB0", "FTDI", "FT232R USB UART", "usb-FTDI_FT232R_USB_UART_A10K1234-if00-port0");
        tree.AddUart("ttyS0", 4);
        tree.AddUart("ttyS1", 0);  // a placeholder: the node is there, no UART behind it
    }
    comm::ComPort com(int port, const std::string& device, MappingSource source, bool exists) const {
        return {port, device, source, "", 0, 0, exists};
    }
    comm::PortSurvey survey(std::vector<comm::ComPort> ports) const {
        return {std::move(ports), comm::FindSerialDevices(tree.Roots())};
    }
    std::string byId() const { return tree.DevPath("serial/by-id/usb-FTDI_FT232R_USB_UART_A10K1234-if00-port0"); }

    DeviceTree tree;
};

TEST_F(DeviceOfferTest, TheFirstPortWithoutItsOwnDeviceIsOffered) {
    struct Case {
        const char* name;
        std::vector<comm::ComPort> ports;
        int offered;
    };
    const Case cases[] = {
        // COM1 on the motherboard UART; COM2's default is a placeholder node.
        {"placeholder",
         {com(1, tree.DevPath("ttyS0"), MappingSource::Default, true),
          com(2, tree.DevPath("ttyS1"), MappingSource::Default, true)},
         2},
        {"missing device",
         {com(1, tree.DevPath("ttyS0"), MappingSource::SettingsFile, true),
          com(2, tree.DevPath("gone"), MappingSource::SettingsFile, false)},
         2},
        // The environment maps COM1 to nothing there: the window leaves it be.
        {"environment",
         {com(1, tree.DevPath("gone"), MappingSource::Environment, false),
          com(2, tree.DevPath("gone"), MappingSource::Default, false)},
         2},
        // A port already on the adapter, by its stable name, has its device.
        {"by-id taken",
         {com(1, byId(), MappingSource::SettingsFile, true),
          com(2, tree.DevPath("ttyS0"), MappingSource::Default, true)},
         0},
        {"none free",
         {com(1, tree.DevPath("ttyS0"), MappingSource::Default, true),
          com(2, tree.DevPath("gone"), MappingSource::Environment, false)},
         0},
    };
    for (const Case& c : cases) EXPECT_EQ(messages::FreeComPort(survey(c.ports)), c.offered) << c.name;
}

TEST_F(DeviceOfferTest, TheStableNameIsKeptWhereTheDeviceHasOne) {
    const comm::PortSurvey found = survey({});
    EXPECT_EQ(messages::DeviceNameToKeep(tree.DevPath("ttyUSB0"), found), byId());
    EXPECT_EQ(messages::DeviceNameToKeep(byId(), found), byId());
    EXPECT_EQ(messages::DeviceNameToKeep(tree.DevPath("ttyS0"), found), tree.DevPath("ttyS0"));
    EXPECT_EQ(messages::DeviceNameToKeep("/dev/fplogo-elsewhere", found), "/dev/fplogo-elsewhere");
}

TEST(DeviceNames, APathIsADeviceAComNameIsNot) {
    struct Case {
        const char* text;
        bool device;
    };
    for (const Case& c : {Case{"/dev/ttyUSB0", true}, Case{"/dev/serial/by-id/usb-x-if00-port0", true},
                          Case{"/dev/ttyКасса", true}, Case{"/", false}, Case{"", false}, Case{"ttyUSB0", false},
                          Case{"COM9", false}, Case{"COM12", false}, Case{"\\\\.\\COM3", false}})
        EXPECT_EQ(messages::IsDeviceName(c.text), c.device) << c.text;
}

}  // namespace
