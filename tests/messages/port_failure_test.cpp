// Why a port did not open, as the window and fplogo-cli both tell it: the
// device tried, the system's reason in Russian, and the hint each kind of
// failure calls for.
#include "port_failure.h"
#include "temporary_folder.h"

#include <port_names.h>
#include <settings.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <string>

namespace {

constexpr char Device[] = "/dev/ttyUSB7";

// What the operator reads when DEVICE did not open with ERROR: as COM<PORT>'s
// device, or named by its path when PORT is 0.
QString ReasonFor(int port, int error) {
    const QString device = QString::fromLatin1(Device);
    return port == 0 ? messages::DeviceFailureReason(device, error, error)
                     : messages::PortFailureReason(port, device, error, error);
}

struct ReasonCase {
    const char* name;
    int port;  // 0: a device named by its path
    int error;
    const char* says;  // the system's reason
    const char* hint;  // what the hint must say; "" for none
};

void PrintTo(const ReasonCase& c, std::ostream* os) { *os << c.name; }

class PortFailure : public ::testing::TestWithParam<ReasonCase> {};

TEST_P(PortFailure, NamesTheDeviceTheReasonAndTheHint) {
    const ReasonCase& c = GetParam();
    const QString device = QString::fromLatin1(Device);
    const QString text = ReasonFor(c.port, c.error);
    const QString where = c.port == 0 ? device : QStringLiteral("COM%1 (%2)").arg(c.port).arg(device);
    EXPECT_TRUE(text.startsWith(where + QStringLiteral(": "))) << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromUtf8(c.says))) << text.toStdString();
    if (c.hint[0] == '\0')
        EXPECT_FALSE(text.contains(QLatin1Char('\n'))) << text.toStdString();
    else
        EXPECT_TRUE(text.section(QLatin1Char('\n'), 1).contains(QString::fromUtf8(c.hint))) << text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Reasons, PortFailure,
    ::testing::Values(
        ReasonCase{"NoRights", 1, EACCES, "доступ запрещён (EACCES)", "группу dialout"},
        ReasonCase{"NotPermitted", 1, EPERM, "операция не позволена (EPERM)", "группу dialout"},
        ReasonCase{"Busy", 2, EBUSY, "устройство или ресурс занят (EBUSY)", "Порт занят другой программой"},
        ReasonCase{"Locked", 2, EWOULDBLOCK, "ресурс временно недоступен", "Порт занят другой программой"},
        ReasonCase{"MissingPort", 3, ENOENT, "нет такого файла или папки (ENOENT)", "строкой COM3=/dev/..."},
        ReasonCase{"NoDevice", 4, ENODEV, "нет такого устройства (ENODEV)", "FPLOGO_COM4"},
        ReasonCase{"MissingPath", 0, ENXIO, "нет такого устройства или адреса (ENXIO)", "путь к устройству"},
        ReasonCase{"NotATerminal", 5, ENOTTY, "(ENOTTY)", "Это не последовательный порт."},
        ReasonCase{"AFolder", 0, EISDIR, "это папка (EISDIR)", "Это не последовательный порт."},
        ReasonCase{"OwnTerminal", 0, comm::OwnTerminalError, "терминал, в котором работает сама программа",
                   "Укажите устройство принтера."},
        ReasonCase{"AnyOther", 6, EIO, "ошибка ввода-вывода (EIO)", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The whole text, as the window's message and fplogo-cli's error show it, for
// the failures a technician must tell apart: each sends them somewhere else
// (the group, the other program, the cable or the mapping, the path).
struct WholeTextCase {
    const char* name;
    int port;  // 0: a device named by its path
    int error;
    const char* text;
};

void PrintTo(const WholeTextCase& c, std::ostream* os) { *os << c.name; }

class PortFailureText : public ::testing::TestWithParam<WholeTextCase> {};

// {settings} stands for the settings file by its path on this machine.
TEST_P(PortFailureText, IsWhatTheOperatorReads) {
    std::string text = GetParam().text;
    if (const std::size_t at = text.find("{settings}"); at != std::string::npos)
        text.replace(at, 10, settings::UserFilePath());
    EXPECT_EQ(ReasonFor(GetParam().port, GetParam().error).toStdString(), text);
}

INSTANTIATE_TEST_SUITE_P(
    Operator, PortFailureText,
    ::testing::Values(
        WholeTextCase{"AccessDenied", 1, EACCES,
                      "COM1 (/dev/ttyUSB7): доступ запрещён (EACCES).\n"
                      "Нет прав на порт: добавьте пользователя в группу dialout (sudo usermod -aG dialout $USER) "
                      "и войдите в систему заново."},
        WholeTextCase{"Busy", 2, EBUSY,
                      "COM2 (/dev/ttyUSB7): устройство или ресурс занят (EBUSY).\n"
                      "Порт занят другой программой: закройте её и подключитесь снова."},
        WholeTextCase{"NoSuchPort", 3, ENOENT,
                      "COM3 (/dev/ttyUSB7): нет такого файла или папки (ENOENT).\n"
                      "Устройство не найдено: проверьте кабель или укажите устройство порта в переменной "
                      "FPLOGO_COM3 или строкой COM3=/dev/... в {settings}."},
        WholeTextCase{"NoSuchPath", 0, ENOENT,
                      "/dev/ttyUSB7: нет такого файла или папки (ENOENT).\n"
                      "Устройство не найдено: проверьте кабель и путь к устройству."},
        WholeTextCase{"OtherErrorWithoutHint", 4, EIO, "COM4 (/dev/ttyUSB7): ошибка ввода-вывода (EIO)."}),
    [](const auto& info) { return std::string(info.param.name); });

// A settings file that cannot be read maps no port: the operator is sent to
// the file, not told to choose a port or check a cable.
TEST(PortFailureReason, AnUnreadableSettingsFileIsNamed) {
    const TemporaryFolder folder;
    folder.write("fplogo/fplogo.conf/COM3", "");  // the file is a folder
    ::setenv("XDG_CONFIG_HOME", folder.path().c_str(), 1);
    ::unsetenv("FPLOGO_COM3");
    EXPECT_EQ(messages::PortFailureReason(3, QString(), ENOENT, ENOENT).toStdString(),
              "COM3 не сопоставлен устройству: файл настроек " + folder.file("fplogo/fplogo.conf") +
                  " не читается: это папка, а не файл.\n"
                  "Исправьте или удалите файл, или задайте устройство переменной FPLOGO_COM3.");
}

TEST(PortFailureReason, APortThatMapsToNoDeviceIsNotChosen) {
    ::setenv("XDG_CONFIG_HOME", "/nonexistent-fplogo-test", 1);
    EXPECT_EQ(messages::PortFailureReason(0, QString(), 0, 0),
              QStringLiteral("Порт не выбран: выберите COM1–COM8 из списка."));
    EXPECT_EQ(messages::PortFailureReason(3, QString(), ENODEV, ENODEV),
              QStringLiteral("Порт не выбран: выберите COM1–COM8 из списка."));
}

}  // namespace
