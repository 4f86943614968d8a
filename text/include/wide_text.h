// wide_text.h — UTF-8, the text of fplogo's own strings and files, and UTF-16,
// the text of the Windows API: the one conversion for every Windows file.
#pragma once

#include <string>
#include <string_view>

namespace text {

// What cannot be converted (a broken UTF-8 or UTF-16 sequence) becomes
// U+FFFD, as the system converts it.
std::wstring Wide(std::string_view utf8);
std::string Utf8(std::wstring_view wide);

// For the readers that must not allocate (the serial layer opens its port
// through them): the zero-terminated UTF8 into INTO, of room for CAPACITY
// wide characters with the terminating zero; broken UTF-8 is refused.
enum class WideInto { Done, TooLong, NotUtf8 };
WideInto ToWide(const char* utf8, wchar_t* into, int capacity);

}  // namespace text
