// One application object per test process, on Qt's offscreen platform
// unless a display was asked for; the user's own settings are kept out.
#include "vcl_forms.h"

#include <settings.h>

#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The password and the port mapping come from the tests' own settings,
    // never from the developer's environment or ~/.config.
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    qunsetenv("FPLOGO_PASSWORD");
    for (int n = 1; n <= 8; ++n) qunsetenv(("FPLOGO_COM" + std::to_string(n)).c_str());
    // Where the per-user settings outlive the process (a Wine prefix's
    // %APPDATA%), what an earlier test's window remembered is forgotten, so
    // each test starts as a first start does.
    const std::string userFile = settings::UserFilePath();
    if (!userFile.empty() && QFile::exists(QString::fromUtf8(userFile))) {
        int error = 0;
        for (const std::string_view key : settings::WindowKeys) settings::WriteKey(userFile, key, "", error);
    }

    testing::InitGoogleTest(&argc, argv);
    TApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
