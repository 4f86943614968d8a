// What COM1 … COM8 stand for, and the whole survey.
#include "port_survey.h"

#include <settings.h>

#include <sys/stat.h>

namespace comm {

std::vector<ComPort> DescribeComPorts() {
    std::vector<ComPort> ports;
    for (int port = settings::FirstComPort; port <= settings::LastComPort; ++port) {
        PortMapping mapping;
        const bool mapped = MapPort(port, mapping);
        struct stat info {};
        // A port that fails to map is still listed, with whatever MapPort left in the mapping; &&
        // then skips stat, so its last field is false.
        ports.push_back({port, mapping.device, mapping.source, mapping.settingsFile, mapping.settingsLine,
                         mapping.settingsError, mapped && ::stat(mapping.device, &info) == 0});
    }
    return ports;
}

// ROOTS steers only the device search; the COM ports are looked up without it.
PortSurvey SurveyPorts(const SystemRoots& roots) { return {DescribeComPorts(), FindSerialDevices(roots)}; }

}  // namespace comm
