/*
 * Opens the port by device path or COM number and, on failure, builds the message from the link's
 * own error state.
 */
#include "printer_port.h"

#include "arguments.h"
#include "port_failure.h"
#include "printer_link.h"

QString OpenPrinterPort(const PortChoice& choice) {
    const bool byPath = !choice.device.isEmpty();
    const int32_t handle =
        byPath ? OpenDevicePort(choice.device.constData(), choice.baud) : OpenPort(choice.port, choice.baud);
    // The handle is only tested, not handed on: callers learn of success from the empty text and
    // get no handle to keep.
    if (handle != -1) return {};
    const QString device = ArgumentText(PortDevicePath());
    const QString reason =
        byPath ? messages::DeviceFailureReason(device, PortOpenError(), PortOpenNativeError())
               : messages::PortFailureReason(choice.port, device, PortOpenError(), PortOpenNativeError());
    return QStringLiteral("Невозможно подключить порт: %1\nПорты и найденные устройства: fplogo-cli ports").arg(reason);
}
