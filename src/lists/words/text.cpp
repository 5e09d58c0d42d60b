/*
 * Turns code points or Windows-1251 bytes into UTF-8, one character at a time through AppendUtf8,
 * which adds to the caller's string. The search for Latin letters and the counted noun stand apart
 * from that path.
 */
#include "lists/words/text.h"

#include <algorithm>

#include "drill/list_rules.h"
#include "rtl/codepage.h"

namespace lists {

std::size_t LatinAmongCyrillic(std::u32string_view text) {
  // Without a Cyrillic letter the answer is npos, so a wholly Latin text is not reported.
  if (std::find_if(text.begin(), text.end(), rtl::IsCyrillic) == text.end())
    return std::u32string::npos;
  const auto found = std::find_if(text.begin(), text.end(), rtl::IsLatinLetter);
  return found == text.end() ? std::u32string::npos
                             : static_cast<std::size_t>(found - text.begin());
}

void AppendUtf8(std::string& out, char32_t ch) {
  if (ch < 0x80) {
    out.push_back(static_cast<char>(ch));
  } else if (ch < 0x800) {
    // For ж, U+0436, the high bits 0x10 give D0 and the low six bits 0x36 give B6.
    out.push_back(static_cast<char>(0xC0 | (ch >> 6)));
    out.push_back(static_cast<char>(0x80 | (ch & 0x3F)));
  } else if (ch < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (ch >> 12)));
    out.push_back(static_cast<char>(0x80 | ((ch >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (ch & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (ch >> 18)));
    out.push_back(static_cast<char>(0x80 | ((ch >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((ch >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (ch & 0x3F)));
  }
}

std::string ToUtf8(std::u32string_view text) {
  std::string out;
  // Two bytes hold a Cyrillic letter; a longer character such as № only makes the string grow.
  out.reserve(text.size() * 2);
  for (char32_t ch : text) AppendUtf8(out, ch);
  return out;
}

std::string Cp1251ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() * 2);
  for (char b : bytes) AppendUtf8(out, rtl::Cp1251ToUnicode(static_cast<unsigned char>(b)));
  return out;
}

std::string CountOf(long count, const char* one, const char* few, const char* many) {
  return std::to_string(count) + " " + drill::PluralForm(count, one, few, many);
}

}  // namespace lists
