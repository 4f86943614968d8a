// The JSON request log: the text of a record and its escaping.
#include "request_log.h"

#include <gtest/gtest.h>

namespace emulator {
namespace {

TEST(JsonLine, HasTheFieldsInOrderWithAMillisecondUtcTime) {
    // 2026-01-02T03:04:05.678Z
    std::chrono::system_clock::time_point t{std::chrono::milliseconds(1767323045678LL)};
    EXPECT_EQ(JsonLine(t, 33, 43, "L1", LogVerdict::Ok),
              "{\"time\":\"2026-01-02T03:04:05.678Z\",\"seq\":33,\"cmd\":43,\"data\":\"L1\","
              "\"verdict\":\"ok\"}\n");
}

TEST(JsonText, EscapesControlBytesQuotesAndDecodesWindows1251) {
    struct Case {
        std::string bytes;
        std::string json;
    };
    for (const Case& c : std::vector<Case>{
             {"plain,1,FF", "plain,1,FF"},
             {"a\"b\\c", "a\\\"b\\\\c"},
             {std::string("\x01\x03\x15\x7F", 4), "\\u0001\\u0003\\u0015\\u007F"},
             {std::string("\0", 1), "\\u0000"},
             {"\xCF\xF0\xE8\xE2\xE5\xF2", "Привет"},  // Windows-1251 bytes
             {"\xA8\xB8\xB9", "Ёё№"},
             {"\x98", "\xEF\xBF\xBD"},  // the one unassigned byte
         })
        EXPECT_EQ(JsonText(c.bytes), c.json);
}

}  // namespace
}  // namespace emulator
