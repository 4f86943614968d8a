// The tool's edges: the password setting and the Windows-1251 conversion.
#include "default_password.h"
#include "windows1251.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

struct Conversion {
    const char* name;
    QString text;
    std::optional<std::string> bytes;
};

class Windows1251Test : public ::testing::TestWithParam<Conversion> {};

TEST_P(Windows1251Test, ConvertsOrRefuses) {
    EXPECT_EQ(ToWindows1251(GetParam().text), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(Texts, Windows1251Test,
                         ::testing::Values(Conversion{"Digits", "5281", "5281"},
                                           Conversion{"Empty", "", ""},
                                           Conversion{"Cyrillic", "пароль", "\xEF\xE0\xF0\xEE\xEB\xFC"},
                                           Conversion{"NumeroSign", "\u21161", "\xB9" "1"},
                                           Conversion{"EuroSign", "\u20AC", "\x88"},
                                           Conversion{"Emoji", "1\U0001F600", std::nullopt},
                                           Conversion{"Cjk", "\u65E5", std::nullopt},
                                           Conversion{"Nul", QString(QChar(0)), std::nullopt}),
                         [](const auto& info) { return std::string(info.param.name); });

class PasswordSettingTest : public ::testing::Test {
protected:
    void SetUp() override { unsetenv("FPLOGO_PASSWORD"); }
    void TearDown() override { unsetenv("FPLOGO_PASSWORD"); }

    QString writeFile(const QString& name, const QByteArray& contents, mode_t mode) {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contents);
        file.close();
        EXPECT_EQ(::chmod(qPrintable(path), mode), 0);
        return path;
    }

    QTemporaryDir dir;
};

TEST_F(PasswordSettingTest, TheEnvironmentComesFirst) {
    setenv("FPLOGO_PASSWORD", "1111", 1);
    const PasswordSources sources{writeFile("user.conf", "password=2222\n", 0600),
                                  writeFile("defaults.conf", "password=5281\n", 0644)};
    const PasswordLookup lookup = LookUpDefaultPassword(sources);
    EXPECT_EQ(lookup.password, "1111");
    EXPECT_TRUE(lookup.warnings.isEmpty());
}

TEST_F(PasswordSettingTest, AnOwnerOnlyUserFileComesBeforeTheDefaults) {
    const PasswordSources sources{writeFile("user.conf", "# mine\nCOM1=/dev/ttyUSB0\n password = 2222 \n", 0600),
                                  writeFile("defaults.conf", "password=5281\n", 0644)};
    EXPECT_EQ(LookUpDefaultPassword(sources).password, "2222");
}

TEST_F(PasswordSettingTest, AUserFileOthersCanReadIsIgnoredWithAWarningThatHidesThePassword) {
    const PasswordSources sources{writeFile("user.conf", "password=2222\n", 0644),
                                  writeFile("defaults.conf", "password=5281\n", 0644)};
    const PasswordLookup lookup = LookUpDefaultPassword(sources);
    EXPECT_EQ(lookup.password, "5281");
    ASSERT_EQ(lookup.warnings.size(), 1);
    EXPECT_TRUE(lookup.warnings[0].contains(sources.userConfigFile));
    EXPECT_TRUE(lookup.warnings[0].contains("644"));
    EXPECT_FALSE(lookup.warnings[0].contains("2222"));
}

TEST_F(PasswordSettingTest, AUserFileWithoutAPasswordFallsBackToTheDefaults) {
    const PasswordSources sources{writeFile("user.conf", "COM1=/dev/ttyS0\n", 0600),
                                  writeFile("defaults.conf", "password=5281\n", 0644)};
    EXPECT_EQ(LookUpDefaultPassword(sources).password, "5281");
}

TEST_F(PasswordSettingTest, NoSourceLeavesTheFieldEmptyAndSaysSo) {
    const PasswordSources sources{dir.filePath("none.conf"), dir.filePath("none-either.conf")};
    const PasswordLookup lookup = LookUpDefaultPassword(sources);
    EXPECT_EQ(lookup.password, "");
    EXPECT_EQ(lookup.warnings.size(), 1);
}

}  // namespace
