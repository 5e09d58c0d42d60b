/*
 * Turns raw file bytes into UTF-32 text, judging the encoding from the bytes alone.
 * DecodeWordsFile runs the decoder GuessEncoding picks; UTF-16 is tried first, and Windows-1251
 * takes what is left. An unreadable byte does not stop decoding: a marker stands in its place, so
 * callers can still find the spot.
 */
#include "lists/words/decode.h"

#include <algorithm>

#include "rtl/codepage.h"

namespace lists {

namespace {

// Appends to text without clearing it. A lone surrogate becomes one kBadByte for its two bytes.
void DecodeUtf16(std::string_view bytes, bool bigEndian, std::u32string& text) {
  auto unit = [&](std::size_t i) -> char32_t {
    const auto first = static_cast<unsigned char>(bytes[i]);
    const auto second = static_cast<unsigned char>(bytes[i + 1]);
    return bigEndian ? (first << 8 | second) : (second << 8 | first);
  };
  std::size_t i = 0;
  // The mark reads as FEFF only in the right byte order, so this also works for text without one.
  if (bytes.size() >= 2 && unit(0) == 0xFEFF) i = 2;
  for (; i + 1 < bytes.size(); i += 2) {
    const char32_t u = unit(i);
    if (u >= 0xD800 && u <= 0xDBFF && i + 3 < bytes.size()) {
      const char32_t low = unit(i + 2);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        // For D83D DE00: 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        text.push_back(0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
        // With the loop's own step this passes all four bytes of the pair.
        i += 2;
        continue;
      }
    }
    text.push_back(u >= 0xD800 && u <= 0xDFFF ? kBadByte : u);
  }
  if (i < bytes.size()) text.push_back(kBadByte);  // an odd byte at the end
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
    const std::size_t length = rtl::Utf8Sequence(bytes, i, ch);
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
    if (const std::size_t length = rtl::Utf8Sequence(bytes, i, ch)) {
      ++good;
      i += length;
    } else {
      ++bad;
      ++i;
    }
  }
  // Plain ASCII gives 0 > 0, so false; it then goes to Windows-1251, which reads ASCII the same.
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
  // At least one byte in 32 must be zero: 64 bytes need two. Text without zero bytes stops here,
  // so the tests below never see both counts at 0.
  if (bytes.size() < 2 || (even + odd) * 32 < bytes.size()) return 0;
  // Zeros only at odd offsets are high bytes coming second, as in 41 00 for A: little-endian.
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
  // kBadByte lies beyond U+10FFFF and is no character, so it must not reach text meant for
  // showing.
  std::replace(text.begin(), text.end(), kBadByte, char32_t{0xFFFD});
  return text;
}

}  // namespace lists
