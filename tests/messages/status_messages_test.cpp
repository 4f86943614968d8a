// The printer's status flags as the operator reads them, in the window and
// in fplogo-cli alike: which flag speaks first, and which never makes an error.
#include "status_messages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

struct FlagCase {
    uint32_t status;
    const char* message;  // nullptr: no error
};

TEST(StatusMessage, SaysTheFirstFlagThatHasAMessage) {
    const FlagCase cases[] = {
        {0x00000000, nullptr},
        {0x00000001, "Синтаксическая ошибка"},
        {0x00000200, "Нет бумаги"},
        {0x04000000, "Таймаут"},
        {0x02000000, "Ошибка приема команды"},
        {0x01000000, "Ошибка протокола"},
        // Tested in the table's order: the lower flag first ...
        {0x00000201, "Синтаксическая ошибка"},
        // ... except that fiscal memory almost full comes before its writing errors.
        {0x00110000, "В фиск. памяти мало места"},
        {0x00010000, "Ошибка записи в фиск. память"},
        // Flags without a message never make an error, alone or beside one.
        {0x00000080, nullptr},
        {0x00000400, nullptr},
        {0x00000480, nullptr},
        {0x00000480 | 0x00000008, "Ошибка печати"},
    };
    for (const FlagCase& c : cases) {
        const char* said = messages::StatusMessage(c.status);
        if (c.message == nullptr)
            EXPECT_EQ(said, nullptr) << std::hex << c.status << ": " << said;
        else
            EXPECT_EQ(said == nullptr ? std::string("(none)") : std::string(said), c.message) << std::hex << c.status;
    }
}

}  // namespace
