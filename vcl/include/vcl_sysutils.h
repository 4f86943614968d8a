// vcl_sysutils.h — process-level helpers.
#pragma once

#include <QString>

// The process's current directory.
QString GetCurrentDir();
