// The window's word on a password file others may read, on Windows: what the
// check asks there (a file in the user's own profile), not a Linux command.
#include "default_password.h"
#include "tool_fixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class WindowsPasswordHintTest : public ToolTest {
protected:
    void TearDown() override {
        SetPasswordSources(std::nullopt);
        ToolTest::TearDown();
    }

    // Sets the per-user file to one holding a password, at PATH.
    void userFileAt(const QString& path) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("password=2222\r\n");
        file.close();
        SetPasswordSources(settings::PasswordSources{
            QDir::toNativeSeparators(path).toUtf8().toStdString(),
            (QCoreApplication::applicationDirPath() + "/fplogo-defaults.conf").toUtf8().toStdString(), ""});
    }
};

TEST_F(WindowsPasswordHintTest, AFileInTheProfileIsUsed) {
    userFileAt(folder.filePath("fplogo.conf"));  // the temporary folder lies in the profile
    startTool();
    EXPECT_EQ(Form1->Edit1->Text(), "2222");
    EXPECT_TRUE(messages.empty()) << qPrintable(messageTexts().join(" | "));
}

TEST_F(WindowsPasswordHintTest, AFileOutsideTheProfileIsNamedWithWhatToDoOnWindows) {
    QTemporaryDir outside(QStringLiteral("C:/fplogo-shared-XXXXXX"));
    ASSERT_TRUE(outside.isValid());
    const QString user = QDir::toNativeSeparators(outside.filePath("fplogo.conf"));
    userFileAt(user);
    startTool();
    EXPECT_EQ(Form1->Edit1->Text(), "5281");
    ASSERT_EQ(messages.size(), 1u) << qPrintable(messageTexts().join(" | "));
    EXPECT_EQ(messages[0].text, "Пароль из файла настроек не используется");
    EXPECT_EQ(messages[0].detail,
              "Файл " + user + " лежит не в папке вашего профиля (" + QDir::toNativeSeparators(QDir::homePath()) +
                  "), где только вы можете его читать, поэтому пароль из него не взят. Пароль берётся только из "
                  "файла в папке профиля; иначе задайте его переменной окружения FPLOGO_PASSWORD.");
    EXPECT_FALSE(messages[0].detail.contains("chmod"));
}

}  // namespace
