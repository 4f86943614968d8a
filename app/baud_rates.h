// baud_rates.h — the line rates the window offers: the items of ComboBox3, in
// this order, and the rate each item index stands for.
#pragma once

#include <array>
#include <cstdint>

constexpr std::array<int32_t, 4> BaudRates = {9600, 19200, 57600, 115200};
