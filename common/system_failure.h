// system_failure.h — the system's own reason a device did not open, in the
// operator's words, with a hint for the common causes; one version for each
// system. WHERE names what was tried; PORT is its COM number, or 0 for a
// device named by its path (a missing one then cannot be pointed at the COM
// mapping).
#pragma once

#include <QString>

QString SystemFailureReason(const QString& where, int port, int error);
