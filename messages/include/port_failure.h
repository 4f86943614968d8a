// port_failure.h — why a port did not open, told to the operator.
#pragma once

#include <QString>

namespace messages {

// A text for the operator: the device tried and the system's reason, with a
// hint for the common cases (no permission, port busy, no such device, not a
// serial device). `device` is empty when the port number maps to no device.
// ERROR is PortOpenError's, in the errno space; NATIVE is
// PortOpenNativeError's, the system's own number, named in the text.
QString PortFailureReason(int port, const QString& device, int error, int native);

// The same for a device the operator named by its path rather than by a COM
// number.
QString DeviceFailureReason(const QString& device, int error, int native);

// The system's reason alone, in its own form ("нет такого файла или папки
// (ENOENT)", on Windows "… (ошибка Windows 2)"), for a line that names the
// device itself.
QString PortOpenReason(int error, int native);

}  // namespace messages
