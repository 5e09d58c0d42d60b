#include "lists/words/decode.h"

#include <algorithm>

#include "rtl/codepage.h"

namespace lists {

namespace {

void DecodeUtf16(std::string_view bytes, bool bigEndian, std::u32string& text) {
  auto unit = [&](std::size_t i) -> char32_t {
    const auto first = static_cast<unsigned char>(bytes[i]);
    const auto second = static_cast<unsigned char>(bytes[i + 1]);
    return bigEndian ? (first << 8 | second) : (second << 8 | first);
  };
  std::size_t i = 0;
  if (bytes.size() >= 2 && unit(0) == 0xFEFF) i = 2;
  for (; i + 1 < bytes.size(); i += 2) {
    const char32_t u = unit(i);
    if (u >= 0xD800 && u <= 0xDBFF && i + 3 < bytes.size()) {
      const char32_t low = unit(i + 2);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        text.push_back(0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
        i += 2;
        continue;
      }
    }
    text.push_back(u >= 0xD800 && u <= 0xDFFF ? kBadByte : u);
  }
  if (i < bytes.size()) text.push_back(kBadByte);  // an odd byte at the end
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

}  // namespace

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
    char32_t ch;
    const std::size_t length = Utf8Sequence(bytes, i, ch);
    if (length == 0) {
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
    if (static_cast<unsigned char>(bytes[i]) < 0x80) {
      ++i;
      continue;
    }
    char32_t ch;
    if (const std::size_t length = Utf8Sequence(bytes, i, ch)) {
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

DecodedText DecodeWordsFile(std::string_view bytes) {
  DecodedText decoded;
  switch (GuessEncoding(bytes)) {
    case Encoding::Utf16:
      DecodeUtf16(bytes, Utf16Order(bytes) == 2, decoded.text);
      decoded.encoding = "UTF-16";
      break;
    case Encoding::Utf8WithMark:
      bytes.remove_prefix(3);
      [[fallthrough]];
    case Encoding::Utf8:
      DecodeUtf8(bytes, decoded.text, kBadByte);
      decoded.encoding = "UTF-8";
      break;
    case Encoding::Windows1251:
      for (char b : bytes)
        decoded.text.push_back(rtl::Cp1251ToUnicode(static_cast<unsigned char>(b)));
      decoded.encoding = "Windows-1251";
      break;
  }
  return decoded;
}

DecodedText DecodeUtf8Text(std::string_view utf8) {
  DecodedText decoded;
  DecodeUtf8(utf8, decoded.text, kBadByte);
  return decoded;
}

std::u32string WordsFileText(std::string_view bytes) {
  std::u32string text = DecodeWordsFile(bytes).text;
  std::replace(text.begin(), text.end(), kBadByte, char32_t{0xFFFD});
  return text;
}

}  // namespace lists
