// The programming password setting: the environment, the owner-only user
// file, the defaults beside the program, the installed defaults, the defaults
// shipped in the program folder, the built-in default, in this order.
#include "settings.h"
#include "temporary_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using settings::PasswordOrigin;

// One set-up of the sources, with the password and origin it should lead to. userMode applies to
// the user file alone; the other files are written with mode 0644.
struct PasswordCase {
    const char* name;
    const char* environment;  // FPLOGO_PASSWORD; nullptr: unset
    const char* user;         // file contents; nullptr: no file
    mode_t userMode;
    const char* beside;
    const char* system;
    const char* password;
    PasswordOrigin origin;
    // Last and with a default, so that rows without a shipped file can end at the origin.
    const char* shipped = nullptr;
};

// googletest finds this by its argument's type, so it must stay in PasswordCase's namespace;
// without it a failing row would be shown as raw bytes.
void PrintTo(const PasswordCase& c, std::ostream* os) { *os << c.name; }

class PasswordLookUp : public testing::TestWithParam<PasswordCase> {
protected:
    // With null contents no file is written and only the path is returned, so the look-up meets a
    // missing file.
    std::string file(const char* name, const char* contents, mode_t mode = 0644) {
        return contents != nullptr ? folder.write(name, contents, mode) : folder.file(name);
    }
    // googletest builds a new fixture for each row, so rows do not share files.
    TemporaryFolder folder;
};

TEST_P(PasswordLookUp, TakesTheFirstSourceThatHasOne) {
    const PasswordCase& c = GetParam();
    // The environment belongs to the whole process: a row without a value must clear the variable,
    // or one left by an earlier row or the calling shell would win over the files.
    if (c.environment)
        setenv("FPLOGO_PASSWORD", c.environment, 1);
    else
        unsetenv("FPLOGO_PASSWORD");
    // The members are filled by position, so this order must match PasswordSources.
    const settings::PasswordSources sources{file("user.conf", c.user, c.userMode), file("beside.conf", c.beside),
                                            file("system.conf", c.system), file("shipped.conf", c.shipped)};
    const settings::Password password = settings::LookUpPassword(sources);
    EXPECT_EQ(password.value, c.password);
    EXPECT_EQ(password.origin, c.origin);
}

// Used for the file beside the program. It holds the same password as the built-in default, so
// only the origin tells which of the two was taken.
const char* const Shipped = "# factory password\npassword=5281\n";

// An empty password still ends the search, while a missing file, one without a password line, or a
// user file that others may read is passed over. The third row expects 2222 from " PassWord = 2222
// ", so the key's case and the spaces around key and value do not count. Row names become part of
// the test names: keep them unique, in letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Sources, PasswordLookUp,
    testing::Values(PasswordCase{"environment_first", "1111", "password=2222\n", 0600, Shipped, "password=3333\n",
                                 "1111", PasswordOrigin::Environment},
                    PasswordCase{"empty_environment_counts", "", "password=2222\n", 0600, Shipped, nullptr, "",
                                 PasswordOrigin::Environment},
                    PasswordCase{"owner_only_user_file", nullptr, "# mine\nCOM1=/dev/ttyUSB0\n PassWord = 2222 \n",
                                 0600, Shipped, "password=3333\n", "2222", PasswordOrigin::UserFile},
                    PasswordCase{"user_file_others_may_read", nullptr, "password=2222\n", 0644, Shipped,
                                 "password=3333\n", "5281", PasswordOrigin::BesideProgram},
                    PasswordCase{"user_file_without_password", nullptr, "COM1=/dev/ttyS0\n", 0600, Shipped, nullptr,
                                 "5281", PasswordOrigin::BesideProgram},
                    PasswordCase{"beside_before_system", nullptr, nullptr, 0600, "password=4444\n", "password=3333\n",
                                 "4444", PasswordOrigin::BesideProgram},
                    PasswordCase{"empty_password_beside", nullptr, nullptr, 0600, "password=\n", "password=3333\n", "",
                                 PasswordOrigin::BesideProgram},
                    PasswordCase{"system_when_none_beside", nullptr, nullptr, 0600, nullptr, "password=3333\n", "3333",
                                 PasswordOrigin::SystemDefaults},
                    PasswordCase{"system_when_beside_has_none", nullptr, nullptr, 0600, "# nothing\n",
                                 "password=3333\n", "3333", PasswordOrigin::SystemDefaults},
                    PasswordCase{"system_before_shipped", nullptr, nullptr, 0600, nullptr, "password=3333\n", "3333",
                                 PasswordOrigin::SystemDefaults, "password=6666\n"},
                    PasswordCase{"beside_before_shipped", nullptr, nullptr, 0600, "password=4444\n", nullptr, "4444",
                                 PasswordOrigin::BesideProgram, "password=6666\n"},
                    PasswordCase{"shipped_when_no_system_file", nullptr, "COM1=/dev/ttyS0\n", 0600, nullptr, nullptr,
                                 "6666", PasswordOrigin::ShippedDefaults, "password=6666\n"},
                    PasswordCase{"shipped_when_system_has_none", nullptr, nullptr, 0600, "# none\n", "# none\n", "6666",
                                 PasswordOrigin::ShippedDefaults, "password=6666\n"},
                    PasswordCase{"built_in_when_shipped_has_none", nullptr, nullptr, 0600, nullptr, nullptr, "5281",
                                 PasswordOrigin::BuiltIn, "# none\n"},
                    PasswordCase{"built_in_when_no_file", nullptr, nullptr, 0600, nullptr, nullptr, "5281",
                                 PasswordOrigin::BuiltIn},
                    PasswordCase{"built_in_when_no_file_has_one", nullptr, "COM1=/dev/ttyS0\n", 0600, "# none\n",
                                 "# none\n", "5281", PasswordOrigin::BuiltIn}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PasswordSources, AreTheUserFileThenTheDefaultsBesideTheProgramThenTheInstalledOnes) {
    // A fixed folder keeps the expected path the same whoever runs the test; it must be set before
    // the sources are asked for.
    setenv("XDG_CONFIG_HOME", "/cfg", 1);
    const settings::PasswordSources sources = settings::StandardPasswordSources("/opt/fplogo/bin");
    EXPECT_EQ(sources.userFile, "/cfg/fplogo/fplogo.conf");
    EXPECT_EQ(sources.besideProgram, "/opt/fplogo/bin/fplogo-defaults.conf");
    // The macro must be a string literal, as the compiler joins it to the text after it.
    EXPECT_EQ(sources.systemDefaults, FPLOGO_DEFAULTS_DIR "/fplogo-defaults.conf");
    // With no program folder the path must stay empty and not become a bare file name.
    EXPECT_EQ(settings::StandardPasswordSources("").besideProgram, "");
    // The .deb keeps its shipped defaults in /etc/fplogo as a conffile.
    EXPECT_EQ(sources.shippedDefaults, "");
}

}  // namespace
