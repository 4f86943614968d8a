// Which serial devices are found, with their stable names, their USB texts
// and who may open them, in a made-up /dev and /sys.
#include "device_tree.h"
#include "other_user.h"
#include "port_survey.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <grp.h>
#include <fstream>
#include <unistd.h>

namespace {

using testing::ElementsAre;

// Keeps the order of the survey, so comparing with ElementsAre checks the sorting as well as the
// set of devices.
std::vector<std::string> PathsOf(const std::vector<comm::SerialDevice>& devices) {
    std::vector<std::string> paths;
    for (const comm::SerialDevice& device : devices) paths.push_back(device.path);
    return paths;
}

class SerialDeviceSurvey : public testing::Test {
protected:
    // googletest builds a new fixture for each test, so each one starts with an empty tree.
    DeviceTree tree;
};

// The adapters are added as USB0, USB1, ACM0 and must come back sorted by name, with ACM0 first.
// That one has no texts and no by-id link, and must still be listed.
TEST_F(SerialDeviceSurvey, FindsUsbAdaptersWithTheirStableNamesAndTexts) {
    tree.AddUsbSerial("ttyUSB0", "Acme Serial", "USB-RS232 Cable", "usb-Acme_Serial_USB-RS232_Cable_A1B2-if00-port0");
    tree.AddUsbSerial("ttyUSB1", "Other Works", "Dual Port", "usb-Other_Works_Dual_Port_77-if01-port0");
    tree.AddUsbSerial("ttyACM0", "", "", "");

    const std::vector<comm::SerialDevice> devices = comm::FindSerialDevices(tree.Roots());
    // An assert, because the lines below reach into devices by index.
    ASSERT_THAT(PathsOf(devices),
                ElementsAre(tree.DevPath("ttyACM0"), tree.DevPath("ttyUSB0"), tree.DevPath("ttyUSB1")));

    const comm::SerialDevice& acm = devices[0];
    EXPECT_EQ(acm.stableName, "");
    EXPECT_EQ(acm.maker, "");
    EXPECT_EQ(acm.product, "");
    // Without a stable name the path itself is the name to keep.
    EXPECT_EQ(acm.NameToKeep(), tree.DevPath("ttyACM0"));

    const comm::SerialDevice& adapter = devices[1];
    EXPECT_EQ(adapter.stableName, tree.DevPath("serial/by-id/usb-Acme_Serial_USB-RS232_Cable_A1B2-if00-port0"));
    EXPECT_EQ(adapter.maker, "Acme Serial");
    EXPECT_EQ(adapter.product, "USB-RS232 Cable");
    // With a stable name, that one is preferred to the path.
    EXPECT_EQ(adapter.NameToKeep(), adapter.stableName);

    EXPECT_EQ(devices[2].stableName, tree.DevPath("serial/by-id/usb-Other_Works_Dual_Port_77-if01-port0"));
    EXPECT_EQ(devices[2].product, "Dual Port");
}

// The numbers are compared as numbers: ttyS2 comes before ttyS10, where plain text order would put
// ttyS10 first.
TEST_F(SerialDeviceSurvey, ListsOnlyTtysWithHardwareBehindThem) {
    tree.AddUart("ttyS0", 4);  // a 16550A
    tree.AddUart("ttyS1", 0);  // a placeholder: no UART there
    tree.AddUart("ttyS10", 4);
    tree.AddUart("ttyS2", 1);
    tree.AddConsole("tty0");
    tree.AddConsole("console");
    tree.AddConsole("ptmx");
    tree.AddUsbSerial("ttyUSB3", "Acme Serial", "Cable", "");
    // An entry in /sys alone is not enough; a device that has no node could not be opened.
    tree.RemoveNode("ttyUSB3");  // known to the kernel, no node in this /dev

    const std::vector<comm::SerialDevice> devices = comm::FindSerialDevices(tree.Roots());
    EXPECT_THAT(PathsOf(devices), ElementsAre(tree.DevPath("ttyS0"), tree.DevPath("ttyS2"), tree.DevPath("ttyS10")));
    for (const comm::SerialDevice& uart : devices) {
        EXPECT_EQ(uart.stableName, "");
        EXPECT_EQ(uart.maker, "");
        EXPECT_EQ(uart.product, "");
        // No process or lock was added to this tree, so nothing can hold the ports.
        EXPECT_FALSE(uart.Held());
    }
}

TEST_F(SerialDeviceSurvey, AnEmptyOrMissingTreeHasNoDevices) {
    EXPECT_TRUE(comm::FindSerialDevices(tree.Roots()).empty());
    // Roots that do not exist must give an empty list, just like folders with nothing in them.
    EXPECT_TRUE(comm::FindSerialDevices({"/nonexistent/dev", "/nonexistent/sys", "/nonexistent/proc"}).empty());
}

TEST_F(SerialDeviceSurvey, AStableNameLeadsThroughLinksToTheDevice) {
    tree.AddUsbSerial("ttyUSB0", "Acme Serial", "Cable", "usb-Acme_Serial_Cable-if00-port0");
    // The node the links end at has a name unlike any tty, so the by-id link cannot be matched to
    // the device by its final file name alone.
    const std::string elsewhere = tree.DevPath("real-node");
    // Creates an empty file for the node to point at. The temporary stream closes at the end of
    // this statement, before the link is made.
    std::ofstream(elsewhere).flush();
    tree.PointNodeAt("ttyUSB0", elsewhere);
    const std::vector<comm::SerialDevice> devices = comm::FindSerialDevices(tree.Roots());
    ASSERT_EQ(devices.size(), 1u);
    // The name reported is the by-id link itself, not what it resolves to.
    EXPECT_EQ(devices[0].stableName, tree.DevPath("serial/by-id/usb-Acme_Serial_Cable-if00-port0"));
}

// What another user may do with devices owned by root.
struct AccessCase {
    const char* name;
    bool dialoutGroup;  // else root's group
    mode_t mode;
    const char* seen;  // "<may open> <missing group or ->"
};

// A group is named as missing only where joining it would give both reading and writing. With 0660
// and dialout it would; with 0640 or 0620 the group has half of that, so the answer is "-".
TEST_F(SerialDeviceSurvey, TellsWhoMayOpenADeviceAndWhichGroupIsMissing) {
    const struct group* dialout = ::getgrnam("dialout");
    if (dialout == nullptr) GTEST_SKIP() << "this machine has no dialout group";
    // Only root may give files to another owner and then act as another user.
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root: to give the devices to root and dialout, and to look at them as another user";
    const gid_t dialoutId = dialout->gr_gid;
    // The names are in the order in which the survey sorts its devices, because the expected text
    // below is joined in the order of this table. A new case has to keep to that.
    const AccessCase cases[] = {
        {"ttyUSB0", true, 0660, "0 dialout"},                                  // the usual udev rule: join dialout
        {"ttyUSB1", false, 0600, "0 -"},                                       // no group would help
        {"ttyUSB2", false, 0666, "1 -"},      {"ttyUSB3", true, 0640, "0 -"},  // the group may only read
        {"ttyUSB4", true, 0620, "0 -"},                                        // the group may only write
    };
    for (const AccessCase& c : cases) {
        tree.AddUsbSerial(c.name, "", "", "");
        // Root owns each node, so for the other user only the group and others digits of the mode
        // count.
        tree.SetNodeAccess(c.name, 0, c.dialoutGroup ? dialoutId : 0, c.mode);
    }

    // The lambda runs in a child process under the other user's id, so its findings come back as
    // text and are compared here in the parent.
    const std::optional<std::string> seen = RunAsOtherUser([&] {
        std::string lines;
        for (const comm::SerialDevice& device : comm::FindSerialDevices(tree.Roots()))
            lines +=
                std::to_string(device.mayOpen) + " " + (device.missingGroup.empty() ? "-" : device.missingGroup) + "\n";
        // One line for each device, with mayOpen as 1 or 0: "0 dialout" for the first case.
        return lines;
    });
    // Not a skip: root was checked above, so a missing answer here is a failure.
    ASSERT_TRUE(seen.has_value());
    std::string expected;
    for (const AccessCase& c : cases) expected += std::string(c.seen) + "\n";
    // Comparing the whole text also catches a device too many or too few.
    EXPECT_EQ(*seen, expected);

    // Root may open them all.
    for (const comm::SerialDevice& device : comm::FindSerialDevices(tree.Roots())) {
        // Root is not bound by the mode bits, so even the nodes of mode 0640 and 0620 can be
        // opened both ways.
        EXPECT_TRUE(device.mayOpen) << device.path;
        EXPECT_EQ(device.missingGroup, "") << device.path;
    }
}

// The counterpart of the missing group: the node still belongs to root, but its group is the other
// user's own, and 0660 lets that group read and write.
TEST_F(SerialDeviceSurvey, AMemberOfTheDevicesGroupMayOpenIt) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root: to give a device to another user's group";
    tree.AddUsbSerial("ttyUSB0", "", "", "");
    tree.SetNodeAccess("ttyUSB0", 0, OtherGroupId, 0660);
    const std::optional<std::string> seen = RunAsOtherUser([&] {
        const std::vector<comm::SerialDevice> devices = comm::FindSerialDevices(tree.Roots());
        // Any count but one gives "?", which fails the comparison below instead of indexing into
        // an empty list.
        return devices.size() == 1 ? std::to_string(devices[0].mayOpen) + " '" + devices[0].missingGroup + "'" : "?";
    });
    // An optional without a value equals no string, so a child that gave no answer fails here too.
    EXPECT_EQ(seen, "1 ''");
}

}  // namespace
