// Where the search for the printer looks, in the window and fplogo-cli
// alike: the COM ports whose device is there, in order, then every serial
// device none of them maps to — one device once, under whichever name.
#include "printer_search.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

comm::ComPort Com(int port, const std::string& device, bool exists) {
    return {port, device, comm::MappingSource::Default, "", 0, 0, exists};
}

comm::SerialDevice Device(const std::string& path) {
    comm::SerialDevice device;
    device.path = path;
    return device;
}

std::vector<std::string> Described(const std::vector<printing::SearchPlace>& places) {
    std::vector<std::string> described;
    for (const printing::SearchPlace& place : places)
        described.push_back(std::to_string(place.port) + " " + place.device);
    return described;
}

TEST(SearchPlaces, PresentComPortsFirstThenDevicesNoPortMapsTo) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string dev = folder.path().toStdString();
    for (const char* name : {"/ttyS0", "/ttyUSB0", "/ttyUSB1", "/ttyACM0"}) std::ofstream(dev + name) << "";
    // The adapter's stable name, a link to the tty COM3 maps to.
    ASSERT_EQ(::symlink((dev + "/ttyUSB0").c_str(), (dev + "/usb-adapter").c_str()), 0);

    comm::PortSurvey survey;
    survey.comPorts = {Com(1, dev + "/ttyS0", true), Com(2, dev + "/ttyS1", false), Com(3, dev + "/ttyUSB0", true),
                       Com(4, "", false)};
    survey.devices = {Device(dev + "/ttyACM0"), Device(dev + "/usb-adapter"), Device(dev + "/ttyS0"),
                      Device(dev + "/ttyUSB1")};

    EXPECT_EQ(Described(printing::SearchPlaces(survey)),
              (std::vector<std::string>{"1 " + dev + "/ttyS0", "3 " + dev + "/ttyUSB0", "0 " + dev + "/ttyACM0",
                                        "0 " + dev + "/ttyUSB1"}));
}

TEST(SearchPlaces, NothingPresentIsNowhereToLook) {
    comm::PortSurvey survey;
    survey.comPorts = {Com(1, "/dev/fplogo-none", false)};
    EXPECT_TRUE(printing::SearchPlaces(survey).empty());
}

}  // namespace
