#include "lists/library/text.h"

#include <algorithm>

#include "drill/list_rules.h"
#include "rtl/codepage.h"

namespace lists {

bool DecodeUtf8(std::string_view bytes, std::u32string& text, char32_t bad) {
  text.clear();
  text.reserve(bytes.size());
  bool valid = true;
  std::size_t i = 0;
  while (i < bytes.size()) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    if (lead < 0x80) {
      text.push_back(lead);
      ++i;
      continue;
    }
    // The lead byte tells the length; C0, C1 and F5..FF never lead.
    const std::size_t length = lead >= 0xC2 && lead <= 0xDF   ? 2
                               : lead >= 0xE0 && lead <= 0xEF ? 3
                               : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                              : 0;
    constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    char32_t ch = lead & (0x7F >> length);
    std::size_t taken = 1;
    while (taken < length && i + taken < bytes.size() &&
           (static_cast<unsigned char>(bytes[i + taken]) & 0xC0) == 0x80) {
      ch = (ch << 6) | (static_cast<unsigned char>(bytes[i + taken]) & 0x3F);
      ++taken;
    }
    if (length == 0 || taken != length || ch < kLeast[length] || ch > 0x10FFFF ||
        (ch >= 0xD800 && ch <= 0xDFFF)) {
      // Resynchronise at the next byte, so one bad byte costs one character.
      valid = false;
      text.push_back(bad);
      ++i;
      continue;
    }
    text.push_back(ch);
    i += length;
  }
  return valid;
}

bool LooksLikeUtf8(std::string_view bytes) {
  std::size_t good = 0, bad = 0;
  std::size_t i = 0;
  while (i < bytes.size()) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    if (lead < 0x80) {
      ++i;
      continue;
    }
    std::u32string one;
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    if (DecodeUtf8(bytes.substr(i, length), one) && one.size() == 1) {
      ++good;
      i += length;
    } else {
      ++bad;
      ++i;
    }
  }
  return good > bad;
}

int Utf16Order(std::string_view bytes) {
  if (bytes.size() >= 2) {
    if (bytes[0] == '\xFF' && bytes[1] == '\xFE') return 1;
    if (bytes[0] == '\xFE' && bytes[1] == '\xFF') return 2;
  }
  // Without a mark: zero bytes, all on one side, and not too rare; Cyrillic
  // has none, but every line end has one.
  std::size_t even = 0, odd = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i)
    if (bytes[i] == '\0') ++(i % 2 == 0 ? even : odd);
  if (bytes.size() < 2 || (even + odd) * 32 < bytes.size()) return 0;
  if (even == 0) return 1;
  if (odd == 0) return 2;
  return 0;
}

Encoding GuessEncoding(std::string_view bytes) {
  if (Utf16Order(bytes) != 0) return Encoding::Utf16;
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") return Encoding::Utf8WithMark;
  if (LooksLikeUtf8(bytes)) return Encoding::Utf8;
  return Encoding::Windows1251;
}

std::size_t LatinAmongCyrillic(std::u32string_view text) {
  auto latin = [](char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); };
  auto cyrillic = [](char32_t c) { return c >= 0x400 && c <= 0x4FF; };
  if (std::find_if(text.begin(), text.end(), cyrillic) == text.end()) return std::u32string::npos;
  const auto found = std::find_if(text.begin(), text.end(), latin);
  return found == text.end() ? std::u32string::npos
                             : static_cast<std::size_t>(found - text.begin());
}

void AppendUtf8(std::string& out, char32_t ch) {
  if (ch < 0x80) {
    out.push_back(static_cast<char>(ch));
  } else if (ch < 0x800) {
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
