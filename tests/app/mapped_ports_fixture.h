// mapped_ports_fixture.h — the window with no serial device but the ports a
// test maps: every COM<n> points nowhere and the device survey sees an empty
// tree, so a search or a port list holds only what the test puts there.
#pragma once

#include "device_tree.h"
#include "port_choice.h"
#include "tool_fixture.h"

#include <cstdlib>
#include <string>

class MappedPortsTest : public ToolTest {
protected:
    void SetUp() override {
        ToolTest::SetUp();
        SetDeviceRoots(tree.Roots());
        for (int port = 1; port <= 8; ++port)
            ::setenv(("FPLOGO_COM" + std::to_string(port)).c_str(), "/dev/fplogo-no-such-device", 1);
    }
    void TearDown() override {
        SetDeviceRoots({});
        ToolTest::TearDown();
    }

    DeviceTree tree;
};
