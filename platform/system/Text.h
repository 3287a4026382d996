#pragma once

#include <string>
#include <string_view>

namespace plat {

// The program keeps text as wchar_t strings. These are the only places where
// text changes encoding: UTF-8 where a path or a message reaches the
// operating system, UTF-16 where our text files are read and written.
std::string ToUtf8(std::wstring_view text);
std::wstring FromUtf8(std::string_view text);

// Characters outside the Basic Multilingual Plane become surrogate pairs.
std::u16string ToUtf16(std::wstring_view text);
// Unpaired surrogates become U+FFFD.
std::wstring FromUtf16(std::u16string_view text);

// Case-insensitive comparison of wide strings (ASCII and Latin-1 letters),
// the way the program compares keys and file names.
int CompareNoCase(std::wstring_view a, std::wstring_view b);
bool EqualNoCase(std::wstring_view a, std::wstring_view b);
bool EqualNoCase(std::string_view a, std::string_view b);

}  // namespace plat
