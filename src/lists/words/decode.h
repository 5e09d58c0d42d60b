#pragma once

#include <string>
#include <string_view>

// Turning a teacher's bytes into text: every encoding the tool reads, and
// the guess between them. Everything after this works on text.
namespace lists {

// Stands in decoded text for a byte that its encoding cannot read; no
// character has it.
constexpr char32_t kBadByte = 0x110000;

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

// A teacher's text as the tool reads it; a byte it cannot read is kBadByte.
struct DecodedText {
  std::u32string text;
  const char* encoding = "UTF-8";  // its name, for a message about a bad byte
};

// A words file's bytes in the encoding GuessEncoding finds, its byte-order
// mark left out.
DecodedText DecodeWordsFile(std::string_view bytes);
// The window's own text, which is UTF-8 already: nothing is guessed.
DecodedText DecodeUtf8Text(std::string_view utf8);

// A words file's text for showing: a byte it cannot read stands as U+FFFD.
std::u32string WordsFileText(std::string_view bytes);

}  // namespace lists
