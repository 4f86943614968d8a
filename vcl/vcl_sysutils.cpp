/*
 * Reports the process's working directory, with Qt's forward slashes.
 */
#include "vcl_sysutils.h"

#include <QDir>

QString GetCurrentDir() { return QDir::currentPath(); }
