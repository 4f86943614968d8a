/*
 * Lists serial ports by enumerating a registry key: each string value's data becomes a UTF-8 name,
 * in registry order, unsorted.
 */
#include "device_map.h"

#include <wide_text.h>

#include <windows.h>

namespace devicemap {

std::vector<std::string> SerialPortNames() {
    std::vector<std::string> ports;
    HKEY key;
    // A key that cannot be opened reads as no ports.
    if (::RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"HARDWARE\\DEVICEMAP\\SERIALCOMM", 0, KEY_READ, &key) != ERROR_SUCCESS)
        return ports;
    for (DWORD index = 0;; ++index) {
        wchar_t name[256];
        DWORD nameLength = 256;
        wchar_t data[256];
        // Registry strings may lack a terminator, so one wchar_t is held back: 510 bytes at most,
        // ending at data[255].
        DWORD dataBytes = sizeof data - sizeof(wchar_t);
        DWORD type = 0;
        const LONG result =
            ::RegEnumValueW(key, index, name, &nameLength, nullptr, &type, reinterpret_cast<BYTE*>(data), &dataBytes);
        if (result == ERROR_NO_MORE_ITEMS) break;
        if (result != ERROR_SUCCESS || type != REG_SZ) continue;
        data[dataBytes / sizeof(wchar_t)] = L'\0';
        ports.push_back(text::Utf8(data));
    }
    ::RegCloseKey(key);
    return ports;
}

}  // namespace devicemap
