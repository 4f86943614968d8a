// The command catalogue and the two logo commands, on a real pseudo-terminal.
#include "iconv_text.h"
#include "link_on_pty.h"

#include <link_state.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using namespace link_internal;

namespace {

// ToWindows1251 turns each expected text into Windows-1251 bytes and whole strings are compared,
// so even the double space in the text of 52 has to match.
TEST(CommandCatalogue, NamesCommandsInWindows1251) {
    const struct {
        int32_t code;
        const char* text;
    } cases[] = {
        {33, "Очистка дисплея"},
        {43, "Установить Header, Footer и опции печати"},
        {52, "Регистрация продажи  и вывод на дисплей"},
        {83, "Установить множитель, запятую, валюту и количество групп налогов"},
        {115, "Загрузка логотипа"},
        {119, "Обнулить операторские пароли"},
    };
    for (const auto& c : cases) EXPECT_EQ(std::string(CommandName(c.code)), ToWindows1251(c.text)) << c.code;
}

// 32 and 120 lie just outside the named codes 33 and 119, the extremes of int32_t guard the
// lookup's range check, and the codes from 34 to 117 are gaps between named ones.
TEST(CommandCatalogue, CodesWithoutDescriptionGetTheDefault) {
    const std::string invalid = ToWindows1251("Неверная команда");
    for (int32_t code : {32, 0,  -1, 120, 1000, INT32_MIN, INT32_MAX, 34, 36, 37, 40, 41, 46,  49,  55, 59,
                         60, 66, 75, 77,  78,   81,        82,        86, 87, 88, 93, 96, 108, 116, 117})
        EXPECT_EQ(std::string(CommandName(code)), invalid) << code;
}

class LogoCommands : public LinkOnPty {
protected:
    // The next request must be command with this data; the peer answers it.
    void ExpectRequest(uint8_t command, const std::string& data) {
        // Script the peer before the command is called. The reply carries sequence byte 21h
        // whatever the request's was, so a second request, sent as 22h, still succeeds with it.
        peer_.Expect(EncodeRequest(static_cast<uint8_t>(0x20 + ++sent_), command, data))
            .Send(EncodeReply(0x21, command, ""))
            .Start();
    }

    // Requests expected so far, kept in step with the link's own counter: the first goes out as
    // 21h. A refused command must not advance it.
    int sent_ = 0;
};

// Options 0 to 7 go out as the digits '0' to '7', others as the character with that code: 76 with
// "1" becomes "L1". The longest value is 188 characters, which with the option character makes
// 189.
TEST_F(LogoCommands, PrintOptionSendsOptionCharacterAndValue) {
    const std::string longest(188, 'v');
    const struct {
        int32_t option;
        const char* value;
        std::string data;
    } cases[] = {{76, "1", "L1"}, {76, "0", "L0"}, {0, "", "0"},        {7, "xyz", "7xyz"},
                 {67, "C", "CC"}, {73, "", "I"},   {74, "1,2", "J1,2"}, {0, longest.c_str(), "0" + longest}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.data);
        ExpectRequest(43, c.data);
        EXPECT_EQ(SetPrintOption(nullptr, RecordResult, 3, c.option, c.value), 0);
        EXPECT_EQ(peer_.Finish(), "");
        ASSERT_FALSE(Recorded.empty());
        EXPECT_EQ(Recorded.back().Command, 43);
        EXPECT_EQ(Recorded.back().Tag, 3);
        EXPECT_EQ(Recorded.back().SentData, c.data);
    }
}

// The three arguments are joined by commas. Rows 0 and 95 are the accepted ends, and an empty
// password or empty pixels still leave their comma in place.
TEST_F(LogoCommands, LogoRowSendsPasswordRowAndPixels) {
    const struct {
        const char* password;
        int32_t row;
        const char* pixels;
        const char* data;
    } cases[] = {{"000000", 7, "FF00A5", "000000,7,FF00A5"},
                 {"123", 0, "00", "123,0,00"},
                 {"123", 95, "", "123,95,"},
                 {"", 3, "AB", ",3,AB"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.data);
        ExpectRequest(115, c.data);
        EXPECT_EQ(LoadLogoRow(nullptr, RecordResult, 0, c.password, c.row, c.pixels), 0);
        EXPECT_EQ(peer_.Finish(), "");
        ASSERT_FALSE(Recorded.empty());
        EXPECT_EQ(Recorded.back().Command, 115);
    }
}

TEST_F(LogoCommands, LongestLogoRowFitsOneFrame) {
    // The prefix takes 10 characters, which leaves 179 for pixels within the 189 of data.
    const std::string pixels(189 - std::strlen("123456,95,"), 'F');
    ExpectRequest(115, "123456,95," + pixels);
    EXPECT_EQ(LoadLogoRow(nullptr, RecordResult, 0, "123456", 95, pixels.c_str()), 0);
    EXPECT_EQ(peer_.Finish(), "");
}

// Refused arguments send nothing and deliver nothing: the next accepted
// command still goes out as the first request.
TEST_F(LogoCommands, RefusedArgumentsSendNothing) {
    // 48 is the code of '0', yet only the number 0 selects that option. 'L' + 256 would pass as
    // 'L' if it were cut to one byte before the check.
    for (int32_t option : {8, -1, 48, 99, 75, 'L' + 256})
        EXPECT_EQ(SetPrintOption(nullptr, RecordResult, 0, option, "1"), -1) << option;
    const std::string tooLong(189, 'v');
    EXPECT_EQ(SetPrintOption(nullptr, RecordResult, 0, 76, tooLong.c_str()), -1);
    for (int32_t row : {-1, 96, INT32_MIN})
        EXPECT_EQ(LoadLogoRow(nullptr, RecordResult, 0, "000000", row, "FF"), -1) << row;
    // One pixel character more than the longest accepted row: 10 + 180 = 190.
    const std::string pixels(190 - std::strlen("123456,95,"), 'F');
    EXPECT_EQ(LoadLogoRow(nullptr, RecordResult, 0, "123456", 95, pixels.c_str()), -1);
    EXPECT_TRUE(Recorded.empty());
    EXPECT_EQ(SeqCounter, 0);

    ExpectRequest(43, "L1");
    EXPECT_EQ(SetPrintOption(nullptr, RecordResult, 0, 76, "1"), 0);
    EXPECT_EQ(peer_.Finish(), "");
}

// These arguments are accepted when a port is open, so the missing port alone causes the refusal.
// Recorded is cleared here because this test has no fixture.
TEST(LogoCommandsWithoutPort, RefusedBeforeOpenPort) {
    Recorded.clear();
    EXPECT_EQ(SetPrintOption(nullptr, RecordResult, 0, 76, "1"), -1);
    EXPECT_EQ(LoadLogoRow(nullptr, RecordResult, 0, "000000", 0, "FF"), -1);
    EXPECT_TRUE(Recorded.empty());
    EXPECT_EQ(SeqCounter, 0);
}

}  // namespace
