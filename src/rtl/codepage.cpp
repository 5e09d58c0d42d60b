#include "codepage.h"

#include <array>

namespace rtl {

namespace {

// Bytes 0x80..0xBF; 0xC0..0xFF are U+0410..U+044F in order. 0x98 has no
// character in the code page and passes through as the C1 control U+0098, as
// Windows does.
constexpr std::array<char16_t, 64> kUpperTable = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,  // 88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,  // 98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,  // A0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,  // A8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,  // B8
};

constexpr char32_t kCyrillicA = 0x0410;   // byte 0xC0
constexpr char32_t kCyrillicYa = 0x044F;  // byte 0xFF
constexpr unsigned char kYo = 0xB8, kCapitalYo = 0xA8;

}  // namespace

char32_t Cp1251ToUnicode(unsigned char byte) {
  if (byte < 0x80) return byte;
  if (byte >= 0xC0) return kCyrillicA + (byte - 0xC0);
  return kUpperTable[byte - 0x80];
}

bool UnicodeToCp1251(char32_t ch, char& byte) {
  if (ch < 0x80) {
    byte = static_cast<char>(ch);
    return true;
  }
  if (ch >= kCyrillicA && ch <= kCyrillicYa) {
    byte = static_cast<char>(0xC0 + (ch - kCyrillicA));
    return true;
  }
  for (std::size_t i = 0; i < kUpperTable.size(); ++i) {
    if (kUpperTable[i] == ch) {
      byte = static_cast<char>(0x80 + i);
      return true;
    }
  }
  return false;
}

char Cp1251Lower(char byte) {
  const auto b = static_cast<unsigned char>(byte);
  if (b >= 0xC0 && b <= 0xDF) return static_cast<char>(b + 0x20);
  return b == kCapitalYo ? static_cast<char>(kYo) : byte;
}

bool IsCp1251Letter(char byte) {
  const auto b = static_cast<unsigned char>(byte);
  return b >= 0xC0 || b == kYo || b == kCapitalYo;
}

char Cp1251Upper(char byte) {
  const auto b = static_cast<unsigned char>(byte);
  if (b >= 0xE0) return static_cast<char>(b - 0x20);
  return b == kYo ? static_cast<char>(kCapitalYo) : byte;
}

std::wstring Cp1251ToWide(std::string_view bytes) {
  std::wstring text;
  text.reserve(bytes.size());
  for (char b : bytes)
    text.push_back(static_cast<wchar_t>(Cp1251ToUnicode(static_cast<unsigned char>(b))));
  return text;
}

std::string WideToCp1251(std::wstring_view text) {
  std::string bytes;
  bytes.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t ch = static_cast<char32_t>(text[i]);
    // With 16-bit wchar_t a character beyond the BMP comes as a surrogate
    // pair; it has no byte either way, and must give one "?", not two.
    if (sizeof(wchar_t) == 2 && ch >= 0xD800 && ch <= 0xDBFF && i + 1 < text.size() &&
        static_cast<char32_t>(text[i + 1]) >= 0xDC00 &&
        static_cast<char32_t>(text[i + 1]) <= 0xDFFF) {
      ++i;
      bytes.push_back('?');
      continue;
    }
    char byte;
    bytes.push_back(UnicodeToCp1251(ch, byte) ? byte : '?');
  }
  return bytes;
}

// The character of the sequence of several bytes that starts at bytes[i]
// and its length; 0 when it is no well-formed UTF-8 (a stray or missing
// continuation byte, an overlong form, a surrogate, a code beyond U+10FFFF).
std::size_t Utf8Sequence(std::string_view bytes, std::size_t i, char32_t& ch) {
  const auto lead = static_cast<unsigned char>(bytes[i]);
  // The lead byte tells the length; C0, C1 and F5..FF never lead.
  const std::size_t length = lead >= 0xC2 && lead <= 0xDF   ? 2
                             : lead >= 0xE0 && lead <= 0xEF ? 3
                             : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                            : 0;
  constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
  ch = lead & (0x7F >> length);
  std::size_t taken = 1;
  while (taken < length && i + taken < bytes.size() &&
         (static_cast<unsigned char>(bytes[i + taken]) & 0xC0) == 0x80) {
    ch = (ch << 6) | (static_cast<unsigned char>(bytes[i + taken]) & 0x3F);
    ++taken;
  }
  if (length == 0 || taken != length || ch < kLeast[length] || ch > 0x10FFFF ||
      (ch >= 0xD800 && ch <= 0xDFFF))
    return 0;
  return length;
}

}  // namespace rtl
