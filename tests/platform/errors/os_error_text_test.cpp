// Every error number that opening, reading or writing a file or a port can
// end in reads as Russian words with its symbolic name, never as the C
// library's English.
#include "os_error_text.h"
#include "system_errors.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <regex>

namespace {

// Latin words left once the bracketed code is taken away: a word of English.
std::string LatinWordsOf(std::string text) {
    text = std::regex_replace(text, std::regex(R"(\((E[A-Z0-9]+|[0-9]+)\)$)"), "");
    std::smatch word;
    return std::regex_search(text, word, std::regex("[A-Za-z]{2,}")) ? word.str() : std::string();
}

struct ErrorCase {
    int number;
    const char* text;
};

TEST(OsErrorText, SaysTheErrorsOfFilesAndPortsInRussianWithTheirNames) {
    const ErrorCase cases[] = {
        {ENOENT, "нет такого файла или папки (ENOENT)"},
        {EACCES, "доступ запрещён (EACCES)"},
        {EPERM, "операция не позволена (EPERM)"},
        {EBUSY, "устройство или ресурс занят (EBUSY)"},
        {ENOTTY, "устройство не поддерживает эту операцию терминала (ENOTTY)"},
        {EISDIR, "это папка (EISDIR)"},
        {ENAMETOOLONG, "слишком длинное имя файла (ENAMETOOLONG)"},
        {ENXIO, "нет такого устройства или адреса (ENXIO)"},
        {ENODEV, "нет такого устройства (ENODEV)"},
        {EIO, "ошибка ввода-вывода (EIO)"},
        {EAGAIN, "ресурс временно недоступен (EAGAIN)"},
        {ENOSPC, "на устройстве нет места (ENOSPC)"},
        {EROFS, "файловая система только для чтения (EROFS)"},
        {ELOOP, "слишком много уровней символических ссылок (ELOOP)"},
    };
    for (const ErrorCase& c : cases) EXPECT_EQ(errors::OsErrorText(c.number), c.text);
}

TEST(OsErrorText, AnUnknownNumberIsNamedByItsNumber) {
    EXPECT_EQ(errors::OsErrorText(0), "ошибка системы (0)");
    EXPECT_EQ(errors::OsErrorText(-5), "ошибка системы (-5)");
    EXPECT_EQ(errors::OsErrorText(100000), "ошибка системы (100000)");
}

TEST(OsErrorText, NoErrorNumberReadsAsEnglish) {
    for (int number = 0; number < 200; ++number) {
        const std::string text = errors::OsErrorText(number);
        EXPECT_EQ(LatinWordsOf(text), "") << number << ": " << text;
    }
}

// The project's own codes lie above every errno and read from the same table.
TEST(OsErrorText, TheProjectsOwnCodesAreInTheSameTable) {
    for (int number = 0; number < 200; ++number) EXPECT_LT(number, errors::FirstOwnCode);
    EXPECT_GE(errors::OwnTerminal, errors::FirstOwnCode);
    EXPECT_EQ(errors::OsErrorWords(errors::OwnTerminal), "это терминал, в котором работает сама программа");
}

// The words alone, for a sentence, and a Windows code kept beside them.
TEST(OsErrorText, TheWordsStandAloneOrWithTheWindowsNumber) {
    EXPECT_EQ(errors::OsErrorWords(ENOENT), "нет такого файла или папки");
    EXPECT_EQ(errors::OsErrorWords(100000), "ошибка системы");
    EXPECT_EQ(errors::WindowsErrorText(EACCES, 5), "доступ запрещён (ошибка Windows 5)");
    EXPECT_EQ(errors::WindowsErrorText(100000, 1234), "ошибка системы (ошибка Windows 1234)");
}

}  // namespace
