// port_choice.h — a connection that failed, with the serial devices found
// offered in the port's place.
#pragma once

#include "port_descriptions.h"
#include "port_survey.h"

#include <QString>
#include <string>
#include <vector>

// Where the window looks for serial devices; tests hand in a made-up tree.
void SetDeviceRoots(const comm::SystemRoots& roots);
const comm::SystemRoots& DeviceRoots();

// Shows "Невозможно подключить порт" with `reason`. When serial devices are
// present, lists them and offers "Использовать <device> как COM<port>" for
// each, unless FPLOGO_COM<port> maps the port (the window never overrides
// the environment). A device taken is written as COM<port>=<its stable name>
// to the per-user settings. Returns true when that was done: the port now
// maps to the device taken, and the caller connects again.
bool ReportPortFailure(int port, const QString& reason);

// A device offered as COM<port>: the name on the button, and the name
// written to the settings (its stable name where it has one).
struct DeviceOffer {
    std::string shown;
    std::string keep;
    int port;
};

// The one offer of the window: TEXT and DETAIL with a button «Использовать
// <shown> как COM<port>» for each offer beside OK. The offer taken is written
// as COM<port>=<keep> to the per-user settings. Returns its port, or 0 when
// none was taken or it could not be written (said then).
int ShowDeviceOffers(const QString& text, const QString& detail, const std::vector<DeviceOffer>& offers);

// A device no COM port stands for (the search's answer, a device typed into
// the port box) offered as the first COM name whose own device is not there;
// when every one has its device, as each that the environment does not map,
// for the operator to pick. DETAIL is what the message says first, TAIL what
// it says last. Returns the port that now maps to DEVICE, or 0.
int OfferDeviceAsComPort(const QString& text, const QString& detail, const std::string& device,
                         const QString& tail = QString());
