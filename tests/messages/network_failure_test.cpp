// Why a printer on the network did not open, as the operator reads it, for
// the failures no test may cause for real (no name looked up, no packet off
// this machine): the address lookup and the connect step are replaced, and
// the port is opened through the printer link as the programs open it.
#include "port_failure.h"
#include "printer_link.h"

#include <network_socket.h>
#include <system_errors.h>

#include <gtest/gtest.h>

#include <cerrno>

namespace {

int LookupFails(const char*, uint16_t, comm::net::Address*, int& count) {
    count = 0;
    return errors::AddressNotFound;
}

int LookupGivesOne(const char*, uint16_t, comm::net::Address*, int& count) {
    count = 1;  // the replaced connect never reads it
    return 0;
}

int ConnectResult = 0;
int ConnectFails(const comm::net::Address&, int, comm::net::Socket& socket) {
    socket = comm::net::NoSocket;
    return ConnectResult;
}

struct NetworkCase {
    const char* device;
    comm::net::LookupStep lookup;
    int connectError;
    const char* reads;  // the whole text
};

class NetworkFailure : public ::testing::TestWithParam<NetworkCase> {
protected:
    void TearDown() override { comm::net::ReplaceSteps(nullptr, nullptr); }
};

TEST_P(NetworkFailure, SaysWhyAndWhereToLook) {
    const NetworkCase& c = GetParam();
    ConnectResult = c.connectError;
    comm::net::ReplaceSteps(c.lookup, ConnectFails);
    ASSERT_EQ(OpenDevicePort(c.device, 19200), -1);
    EXPECT_EQ(messages::DeviceFailureReason(QString::fromUtf8(PortDevicePath()), PortOpenError(), PortOpenNativeError())
                  .toStdString(),
              c.reads);
}

INSTANTIATE_TEST_SUITE_P(
    Reasons, NetworkFailure,
    ::testing::Values(NetworkCase{"rfc2217://kassa-2:4001", LookupFails, 0,
                                  "rfc2217://kassa-2:4001: адрес не найден.\n"
                                  "Имя kassa-2 не найдено: проверьте его или укажите IP-адрес сервера."},
                      NetworkCase{"rfc2217://10.0.0.5:4001", LookupGivesOne, ENETUNREACH,
                                  "rfc2217://10.0.0.5:4001: сеть недоступна.\n"
                                  "До 10.0.0.5 нет пути: проверьте подключение к сети (VPN, кабель) и адрес."},
                      NetworkCase{
                          "socket://10.0.0.5:4002", LookupGivesOne, errors::ConnectTimedOut,
                          "socket://10.0.0.5:4002: нет ответа от 10.0.0.5:4002 за 3 с.\n"
                          "Проверьте адрес 10.0.0.5, что преобразователь (сервер) включён и что сеть до него доступна "
                          "(VPN, кабель, сетевой экран)."},
                      NetworkCase{"rfc2217://[fd00::5]:4001", LookupGivesOne, ECONNREFUSED,
                                  "rfc2217://[fd00::5]:4001: соединение отклонено.\n"
                                  "На fd00::5 порт 4001 не принимает соединений: проверьте порт сервера в настройках "
                                  "преобразователя или ser2net и что сервер запущен."}));

// A malformed name in the settings file is refused before any connect.
TEST(NetworkFailureName, AMalformedMappedNameIsNamedWithTheForms) {
    comm::net::ReplaceSteps(LookupFails, ConnectFails);
    ASSERT_EQ(OpenDevicePort("rfc2217://10.0.0.5", 19200), -1);
    comm::net::ReplaceSteps(nullptr, nullptr);
    EXPECT_EQ(PortOpenError(), errors::BadNetworkName);
    EXPECT_EQ(messages::DeviceFailureReason(QStringLiteral("rfc2217://10.0.0.5"), PortOpenError(), 0).toStdString(),
              "rfc2217://10.0.0.5: неверное сетевое имя.\nОжидается rfc2217://ХОСТ:ПОРТ или socket://ХОСТ:ПОРТ, "
              "где ХОСТ — имя, адрес IPv4 или адрес IPv6 в скобках ([::1]), а ПОРТ — число от 1 до 65535.");
}

}  // namespace
