// The one number space on Windows: every Windows code the file readers and
// writers and the serial port turn into it reads as Russian words, with the
// Windows number kept for the operator; a code no one mapped is a system error
// of its own, never one that means "the device has gone".
#include <os_error_text.h>
#include <system_errors.h>

#include <gtest/gtest.h>
#include <windows.h>

#include <cerrno>
#include <string>

namespace {

TEST(WindowsErrors, EveryMappedCodeHasRussianWordsAndKeepsItsNumber) {
    std::size_t count = 0;
    const errors::WindowsCode* codes = errors::WindowsCodes(count);
    ASSERT_GT(count, 20u);
    for (std::size_t i = 0; i < count; ++i) {
        const errors::WindowsCode& code = codes[i];
        EXPECT_EQ(errors::FromWindows(code.code), code.error) << code.code;
        EXPECT_NE(errors::OsErrorWords(code.error), "ошибка системы") << code.code << " -> " << code.error;
        const std::string text = errors::WindowsErrorText(code.error, code.code);
        EXPECT_NE(text.find("(ошибка Windows " + std::to_string(code.code) + ")"), std::string::npos) << text;
    }
}

struct Meaning {
    DWORD code;
    int error;
    const char* text;
};

TEST(WindowsErrors, TheCodesAnOperatorMeetsMostSayWhatHappened) {
    const Meaning meanings[] = {
        {ERROR_FILE_NOT_FOUND, ENOENT, "нет такого файла или папки (ошибка Windows 2)"},
        {ERROR_ACCESS_DENIED, EACCES, "доступ запрещён (ошибка Windows 5)"},
        {ERROR_SHARING_VIOLATION, EBUSY, "устройство или ресурс занят (ошибка Windows 32)"},
        {ERROR_DISK_FULL, ENOSPC, "на устройстве нет места (ошибка Windows 112)"},
        {ERROR_BAD_DEVICE, ENOTTY, "устройство не поддерживает эту операцию терминала (ошибка Windows 1200)"},
        {ERROR_DEVICE_REMOVED, ENODEV, "нет такого устройства (ошибка Windows 1617)"},
    };
    for (const Meaning& m : meanings) {
        EXPECT_EQ(errors::FromWindows(m.code), m.error) << m.code;
        EXPECT_EQ(errors::WindowsErrorText(errors::FromWindows(m.code), m.code), m.text);
    }
}

TEST(WindowsErrors, ACodeNoOneMappedIsASystemErrorWithItsNumber) {
    for (const DWORD code : {DWORD{ERROR_CRC}, DWORD{ERROR_READ_FAULT}, DWORD{ERROR_WRITE_FAULT}}) {
        const int error = errors::FromWindows(code);
        EXPECT_EQ(error, errors::OtherWindowsError) << code;
        EXPECT_NE(error, EIO) << code;
    }
    EXPECT_EQ(errors::WindowsErrorText(errors::FromWindows(ERROR_CRC), ERROR_CRC),
              "ошибка системы (ошибка Windows 23)");
}

}  // namespace
