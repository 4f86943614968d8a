// The tool's edges: the password setting and the Windows-1251 conversion.
#include "default_password.h"
#include "tool_fixture.h"
#include "windows1251.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// An empty `bytes` means the conversion must refuse the text, which is not the same as converting
// it to an empty string: the "Empty" row expects "" and the "Nul" row expects no value at all.
struct Conversion {
    const char* name;
    QString text;
    std::optional<std::string> bytes;
};

class Windows1251Test : public ::testing::TestWithParam<Conversion> {};

TEST_P(Windows1251Test, ConvertsOrRefuses) { EXPECT_EQ(text::ToWindows1251(GetParam().text), GetParam().bytes); }

INSTANTIATE_TEST_SUITE_P(Texts, Windows1251Test,
                         ::testing::Values(Conversion{"Digits", "5281", "5281"}, Conversion{"Empty", "", ""},
                                           Conversion{"Cyrillic", "пароль", "\xEF\xE0\xF0\xEE\xEB\xFC"},
                                           Conversion{"NumeroSign", "\u21161",
                                                      "\xB9"
                                                      "1"},
                                           Conversion{"EuroSign", "\u20AC", "\x88"},
                                           Conversion{"Emoji", "1\U0001F600", std::nullopt},
                                           Conversion{"Cjk", "\u65E5", std::nullopt},
                                           Conversion{"Nul", QString(QChar(0)), std::nullopt}),
                         [](const auto& info) { return std::string(info.param.name); });

// The password field at start shows the password setting; the order of its
// sources is pinned by the settings tests.
class PasswordFieldTest : public ToolTest {
protected:
    // The sources set by a test name files in its own temporary folder, so the override is
    // withdrawn here for the tests that follow.
    void TearDown() override {
        SetPasswordSources(std::nullopt);
        ToolTest::TearDown();
    }
};

TEST_F(PasswordFieldTest, HoldsTheBuiltInDefaultWhenNoDefaultsFileIsFound) {
    // None of the three paths exists: the folder is new, and neither "beside" nor "etc" is created
    // in it.
    SetPasswordSources(settings::PasswordSources{folder.filePath("fplogo.conf").toStdString(),
                                                 folder.filePath("beside/fplogo-defaults.conf").toStdString(),
                                                 folder.filePath("etc/fplogo-defaults.conf").toStdString()});
    startTool();
    EXPECT_EQ(Form1->Edit1->Text(), "5281");
}

// Only the last of the three sources exists here, so the value can come from nowhere else. The
// comment line above the password must be passed over.
TEST_F(PasswordFieldTest, HoldsTheInstalledDefaultsWhenNoneIsBesideTheProgram) {
    QDir(folder.path()).mkpath("etc");
    QFile installed(folder.filePath("etc/fplogo-defaults.conf"));
    ASSERT_TRUE(installed.open(QIODevice::WriteOnly));
    installed.write("# site password\npassword=7781\n");
    // Closing writes out what QFile still buffers; the tool opens the file by its path and would
    // otherwise find it short or empty.
    installed.close();
    SetPasswordSources(settings::PasswordSources{folder.filePath("fplogo.conf").toStdString(),
                                                 folder.filePath("beside/fplogo-defaults.conf").toStdString(),
                                                 installed.fileName().toStdString()});
    startTool();
    EXPECT_EQ(Form1->Edit1->Text(), "7781");
}

// One file is read twice with the same contents and only its mode changed, so the different
// password in the field is due to the permissions alone.
TEST_F(PasswordFieldTest, HoldsTheOwnerOnlyUserSettingAndNotOneOthersMayRead) {
    const QString user = folder.filePath("fplogo.conf");
    QFile file(user);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The password is not on the first line and has spaces before the key, around the equals sign
    // and after the value; the field must still show just 2222.
    file.write("COM1=/dev/ttyUSB0\n password = 2222 \n");
    file.close();
    const settings::PasswordSources sources{
        user.toStdString(), (QCoreApplication::applicationDirPath() + "/fplogo-defaults.conf").toStdString(), ""};
    SetPasswordSources(sources);

    // The mode is set explicitly because a new file's permissions depend on the umask of whoever
    // runs the tests.
    ASSERT_EQ(::chmod(qPrintable(user), 0600), 0);
    startTool();
    EXPECT_EQ(Form1->Edit1->Text(), "2222");
    EXPECT_TRUE(messages.empty());  // nothing to tell
    // The password is read as the tool starts, so the second half needs a new form; the old one is
    // freed first.
    Application->FreeForms();

    ASSERT_EQ(::chmod(qPrintable(user), 0644), 0);
    startTool();
    EXPECT_EQ(Form1->Edit1->Text(), "5281");
    // Told once, in the window, not only on a terminal nobody reads.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Пароль из файла настроек не используется");
    EXPECT_EQ(messages[0].detail, "Файл " + user +
                                      " могут читать другие пользователи, поэтому пароль из него не взят. "
                                      "Сделайте файл доступным только себе: chmod 600 " +
                                      user);
}

// A password longer than the field takes is cut, and the window says so.
TEST_F(PasswordFieldTest, ALongPasswordIsCutAndTheWindowSaysSo) {
    ::setenv("FPLOGO_PASSWORD", "12345678", 1);
    // The variable is needed only while the tool starts. A failed assertion inside startTool
    // returns from startTool alone, so the unsetenv below still runs and later tests don't inherit
    // the value.
    startTool();
    ::unsetenv("FPLOGO_PASSWORD");
    EXPECT_EQ(Form1->Edit1->Text(), "123456");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Пароль длиннее 6 символов");
    EXPECT_EQ(messages[0].detail,
              "Пароль из переменной окружения FPLOGO_PASSWORD длиннее 6 символов: в поле взяты только первые 6.");
}

}  // namespace
