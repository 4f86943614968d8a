// fplogo.exe as Windows sees it before it runs: a window program (no console)
// beside the console program fplogo-cli.exe, its version resource read back
// as Explorer reads it, its icon in the sizes Windows asks for, and Qt's
// Russian texts beside it.
#include "fplogo_version.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

const LPCWSTR IconGroup = MAKEINTRESOURCEW(14);  // RT_GROUP_ICON

// The folder of this test program: the build's bin/, beside fplogo.exe.
std::wstring ProgramFolder() {
    wchar_t path[MAX_PATH] = {};
    const DWORD length = ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path, length);
    return folder.substr(0, folder.find_last_of(L"\\/") + 1);
}

std::wstring Beside(const wchar_t* name) { return ProgramFolder() + name; }

// The Subsystem field of a PE file's optional header (2 GUI, 3 console).
int Subsystem(const std::wstring& path) {
    std::ifstream file(std::filesystem::path(path), std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (bytes.size() < 0x40) return -1;
    std::uint32_t pe = 0;
    std::memcpy(&pe, bytes.data() + 0x3c, sizeof pe);
    // Signature (4), file header (20), then the optional header, whose
    // Subsystem is at offset 68 (PE32 and PE32+ alike).
    const std::size_t at = pe + 4 + 20 + 68;
    if (at + 2 > bytes.size() || std::memcmp(bytes.data() + pe, "PE\0\0", 4) != 0) return -1;
    std::uint16_t subsystem = 0;
    std::memcpy(&subsystem, bytes.data() + at, sizeof subsystem);
    return subsystem;
}

struct VersionInfo {
    std::vector<char> data;
    std::wstring String(const wchar_t* name) const {
        // The language and code page of the first translation listed.
        struct Translation {
            WORD language, codePage;
        }* translation = nullptr;
        UINT size = 0;
        if (!::VerQueryValueW(data.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translation),
                              &size) ||
            size < sizeof *translation)
            return L"<no translation>";
        wchar_t key[128];
        swprintf(key, 128, L"\\StringFileInfo\\%04x%04x\\%ls", translation->language, translation->codePage, name);
        wchar_t* value = nullptr;
        if (!::VerQueryValueW(data.data(), key, reinterpret_cast<void**>(&value), &size)) return L"<none>";
        return std::wstring(value);
    }
};

VersionInfo ReadVersionInfo(const std::wstring& path) {
    DWORD ignored = 0;
    const DWORD size = ::GetFileVersionInfoSizeW(path.c_str(), &ignored);
    VersionInfo info;
    if (size == 0) return info;
    info.data.resize(size);
    if (!::GetFileVersionInfoW(path.c_str(), 0, size, info.data.data())) info.data.clear();
    return info;
}

std::wstring Wide(const char* text) {
    std::wstring wide;
    for (const char* c = text; *c; ++c) wide += static_cast<wchar_t>(*c);
    return wide;
}

// The pixel sizes of the first icon group in a program's resources.
std::set<int> IconSizes(const std::wstring& path) {
    std::set<int> sizes;
    const HMODULE module =
        ::LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (!module) return sizes;
    LPWSTR first = nullptr;
    ::EnumResourceNamesW(
        module, IconGroup,
        [](HMODULE, LPCWSTR, LPWSTR name, LONG_PTR found) -> BOOL {
            *reinterpret_cast<LPWSTR*>(found) = IS_INTRESOURCE(name) ? name : _wcsdup(name);
            return FALSE;
        },
        reinterpret_cast<LONG_PTR>(&first));
    if (HRSRC group = first ? ::FindResourceW(module, first, IconGroup) : nullptr) {
        const auto* bytes = static_cast<const unsigned char*>(::LockResource(::LoadResource(module, group)));
        const DWORD length = ::SizeofResource(module, group);
        // GRPICONDIR: reserved, type, count (3 WORDs), then 14-byte entries
        // whose first byte is the width (0 meaning 256).
        const int count = length >= 6 ? bytes[4] | bytes[5] << 8 : 0;
        for (int i = 0; i < count && 6u + 14u * (i + 1) <= length; ++i) {
            const int width = bytes[6 + 14 * i];
            sizes.insert(width == 0 ? 256 : width);
        }
    }
    ::FreeLibrary(module);
    return sizes;
}

TEST(WindowProgram, IsAWindowProgramAndTheCliAConsoleOne) {
    EXPECT_EQ(Subsystem(Beside(L"fplogo.exe")), IMAGE_SUBSYSTEM_WINDOWS_GUI);
    EXPECT_EQ(Subsystem(Beside(L"fplogo-cli.exe")), IMAGE_SUBSYSTEM_WINDOWS_CUI);
}

struct ProgramResource {
    const wchar_t* file;
    const wchar_t* description;
};

class ProgramResourceTest : public testing::TestWithParam<ProgramResource> {};

TEST_P(ProgramResourceTest, VersionResourceNamesTheProgramAndItsVersion) {
    const VersionInfo info = ReadVersionInfo(Beside(GetParam().file));
    ASSERT_FALSE(info.data.empty()) << "no version resource";
    EXPECT_EQ(info.String(L"FileDescription"), GetParam().description);
    EXPECT_EQ(info.String(L"ProductName"), L"fplogo");
    EXPECT_EQ(info.String(L"FileVersion"), Wide(FPLOGO_VERSION));
    EXPECT_EQ(info.String(L"ProductVersion"), Wide(FPLOGO_VERSION));
    EXPECT_EQ(info.String(L"OriginalFilename"), GetParam().file);

    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT size = 0;
    ASSERT_TRUE(::VerQueryValueW(info.data.data(), L"\\", reinterpret_cast<void**>(&fixed), &size));
    wchar_t numbers[64];
    swprintf(numbers, 64, L"%u.%u.%u", HIWORD(fixed->dwFileVersionMS), LOWORD(fixed->dwFileVersionMS),
             HIWORD(fixed->dwFileVersionLS));
    EXPECT_EQ(std::wstring(numbers), Wide(FPLOGO_VERSION));
    EXPECT_EQ(fixed->dwProductVersionMS, fixed->dwFileVersionMS);
    EXPECT_EQ(fixed->dwProductVersionLS, fixed->dwFileVersionLS);
}

TEST_P(ProgramResourceTest, IconHoldsTheSizesWindowsShows) {
    EXPECT_EQ(IconSizes(Beside(GetParam().file)), (std::set<int>{16, 32, 48, 256}));
}

INSTANTIATE_TEST_SUITE_P(Programs, ProgramResourceTest,
                         testing::Values(ProgramResource{L"fplogo.exe", L"Программирование логотипа"},
                                         ProgramResource{L"fplogo-cli.exe",
                                                         L"Программирование логотипа из командной строки"}),
                         [](const auto& info) { return info.index == 0 ? std::string("Window") : std::string("Cli"); });

TEST(WindowProgram, QtRussianTextsLieBesideIt) {
    const DWORD attributes = ::GetFileAttributesW(Beside(L"qtbase_ru.qm").c_str());
    EXPECT_NE(attributes, INVALID_FILE_ATTRIBUTES);
}

}  // namespace
