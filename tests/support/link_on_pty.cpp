/*
 * Clears earlier results before opening port 1 at 9600.
 */
#include "link_on_pty.h"

#include <printer_link.h>

#include <cstring>

void LinkOnPty::SetUp() {
    Recorded.clear();
    ASSERT_NE(OpenPort(1, 9600), -1) << std::strerror(PortOpenError());
}
