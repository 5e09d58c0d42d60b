#pragma once

#include <string>
#include <string_view>

namespace rtl {

// Windows-1251, by our own table, so that Cyrillic converts the same whatever
// the system's ANSI code page is, and natively too.
char32_t Cp1251ToUnicode(unsigned char byte);
// False when the character has no Windows-1251 byte.
bool UnicodeToCp1251(char32_t ch, char& byte);

// The case of a Russian letter (А..Я, Ё) in Windows-1251; every other byte is
// returned as it is.
char Cp1251Lower(char byte);
char Cp1251Upper(char byte);

// One wchar_t per byte.
std::wstring Cp1251ToWide(std::string_view bytes);
// A character without a Windows-1251 byte becomes "?".
std::string WideToCp1251(std::wstring_view text);

}  // namespace rtl
