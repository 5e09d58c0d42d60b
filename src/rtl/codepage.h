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
// A Russian letter (А..я, Ё, ё) as a Windows-1251 byte.
bool IsCp1251Letter(char byte);

// A character of the Cyrillic block, Russian or not.
constexpr bool IsCyrillic(char32_t ch) {
  return ch >= 0x400 && ch <= 0x4FF;
}
constexpr bool IsLatinLetter(char32_t ch) {
  return (ch >= U'a' && ch <= U'z') || (ch >= U'A' && ch <= U'Z');
}
// Lower case of a Latin or a basic Cyrillic capital (А..Я, Ѐ..Џ, Ё among
// them); any other character as it is.
constexpr char32_t ToLower(char32_t ch) {
  if ((ch >= U'A' && ch <= U'Z') || (ch >= 0x410 && ch <= 0x42F)) return ch + 0x20;
  if (ch >= 0x400 && ch <= 0x40F) return ch + 0x50;
  return ch;
}

// The character of the UTF-8 sequence of several bytes that starts at
// bytes[i] and its length; 0 when it is no well-formed UTF-8.
std::size_t Utf8Sequence(std::string_view bytes, std::size_t i, char32_t& ch);

// One wchar_t per byte.
std::wstring Cp1251ToWide(std::string_view bytes);
// A character without a Windows-1251 byte becomes "?".
std::string WideToCp1251(std::wstring_view text);

}  // namespace rtl
