// One application object per test process, on Qt's offscreen platform
// unless a display was asked for; the user's own settings are kept out.
#include "vcl_forms.h"

#include <QTemporaryDir>
#include <cstdlib>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // The password and the port mapping come from the tests' own settings,
    // never from the developer's environment or ~/.config.
    QTemporaryDir config;
    setenv("XDG_CONFIG_HOME", qPrintable(config.path()), 1);
    unsetenv("FPLOGO_PASSWORD");
    for (int n = 1; n <= 8; ++n) unsetenv(("FPLOGO_COM" + std::to_string(n)).c_str());

    testing::InitGoogleTest(&argc, argv);
    TApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
