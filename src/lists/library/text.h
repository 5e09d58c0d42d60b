#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace lists {

// Decodes UTF-8 into text. Returns false when the bytes are not well-formed
// UTF-8 (a stray or missing continuation byte, an overlong form, a surrogate,
// a code beyond U+10FFFF); each bad byte then stands as bad.
bool DecodeUtf8(std::string_view bytes, std::u32string& text, char32_t bad = 0xFFFD);

// Whether bytes without a byte-order mark are UTF-8 rather than Windows-1251:
// they hold UTF-8 sequences of several bytes, and more of them than bytes
// that break UTF-8. Russian in Windows-1251 is almost all bad sequences (its
// letters are bytes of 0xC0 and up, which UTF-8 never lets follow one
// another), while a UTF-8 file with a stray byte has far more good ones.
bool LooksLikeUtf8(std::string_view bytes);

// UTF-16 by its byte-order mark, or without one by its zero bytes, the half
// of every Latin letter, digit and line end: 0 none, 1 little-endian, 2 big.
int Utf16Order(std::string_view bytes);

enum class Encoding { Windows1251, Utf8WithMark, Utf8, Utf16 };
// What a text file was saved in, as far as its bytes tell; Windows-1251 is
// what is left when they are none of the others.
Encoding GuessEncoding(std::string_view bytes);

// 0-based index of the first Latin letter in a text that also holds Cyrillic
// ones ("чaща" typed with a Latin a), or npos. A learner cannot type it.
std::size_t LatinAmongCyrillic(std::u32string_view text);

void AppendUtf8(std::string& out, char32_t ch);
std::string ToUtf8(std::u32string_view text);
// For showing list words, which are Windows-1251 bytes, in messages.
std::string Cp1251ToUtf8(std::string_view bytes);

// "5 ошибок": the count and its noun form (drill::PluralForm).
std::string CountOf(long count, const char* one, const char* few, const char* many);

}  // namespace lists
