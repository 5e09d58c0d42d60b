#include "lists/words/decode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Whether a source list is UTF-8 or Windows-1251 rests on this.
TEST(DecodeUtf8, AcceptsWellFormedTextOnly) {
  struct Case {
    std::string bytes;
    bool valid;
    std::u32string text;
  };
  for (const Case& c : std::vector<Case>{
           {"", true, U""},
           {"\xD0\xB6\xD0\xB8", true, U"жи"},
           {"a\xE2\x82\xAC\xF0\x9F\x98\x80", true, U"a€😀"},
           {"\xE6\xE8\xF0\xE0", false, U"\uFFFD\uFFFD\uFFFD\uFFFD"},  // "жира" in Windows-1251
           {"\xC0\xAF", false, U"\uFFFD\uFFFD"},                      // overlong "/"
           {"\xED\xA0\x80", false, U"\uFFFD\uFFFD\uFFFD"},            // a surrogate
           {"\xF4\x90\x80\x80", false, U"\uFFFD\uFFFD\uFFFD\uFFFD"},  // past U+10FFFF
           {"\xD0", false, U"\uFFFD"},                                // cut short
           {"\xD0\x61", false, U"\uFFFDa"},  // "a" where a continuation belongs
       }) {
    std::u32string text;
    EXPECT_EQ(lists::DecodeUtf8(c.bytes, text), c.valid) << c.bytes;
    EXPECT_EQ(text, c.text) << c.bytes;
  }
}

// Which encoding a file is taken to be: make decodes by it, and check tells
// the teacher by it that the drill will not read the file.
TEST(GuessEncoding, TellsTheEncodingsATeacherSavesIn) {
  using lists::Encoding;
  struct Case {
    const char* what;
    std::string bytes;
    Encoding encoding;
  };
  for (const Case& c : std::vector<Case>{
           {"Windows-1251", "\xE6\xE8\xF0\xE0\xF4\r\n\xF7\xE0\xF9\xE0\r\n", Encoding::Windows1251},
           // "ЖЁЛТЫЙ": its ЖЁ is a well-formed UTF-8 pair, the rest is not.
           {"Windows-1251 capitals", "\xC6\xA8\xCB\xD2\xDB\xC9\r\n", Encoding::Windows1251},
           {"plain ASCII", "abc\r\n", Encoding::Windows1251},
           {"UTF-8", "\xD0\xB6\xD0\xB8\xD1\x80\xD0\xB0\xD1\x84\n", Encoding::Utf8},
           {"UTF-8 with a stray byte", "\xD0\xB6\xD0\xB8\xFF\xD1\x80\xD0\xB0\xD1\x84\n",
            Encoding::Utf8},
           {"UTF-8 with its mark",
            "\xEF\xBB\xBF"
            "abc",
            Encoding::Utf8WithMark},
           {"UTF-16 LE with its mark", std::string("\xFF\xFE\x36\x04", 4), Encoding::Utf16},
           {"UTF-16 BE with its mark", std::string("\xFE\xFF\x04\x36", 4), Encoding::Utf16},
           {"UTF-16 LE without a mark",
            std::string("\x36\x04\x38\x04\x40\x04\x30\x04\x44\x04\r\0\n\0", 14), Encoding::Utf16},
       }) {
    EXPECT_EQ(lists::GuessEncoding(c.bytes), c.encoding) << c.what;
  }
}

// The text with each # standing for a byte that could not be read.
std::u32string WithBad(std::u32string text) {
  std::replace(text.begin(), text.end(), U'#', lists::kBadByte);
  return text;
}

// Every encoding a teacher saves in gives the same text, and the name that
// a message about a bad byte uses.
TEST(DecodeWordsFile, ReadsEachEncodingAsItsBytesTell) {
  struct Case {
    const char* what;
    std::string bytes;
    std::u32string text;
    std::string encoding;
  };
  for (const Case& c : std::vector<Case>{
           {"UTF-8", "\xD0\xB6\xD0\xB8\n", U"жи\n", "UTF-8"},
           {"UTF-8, its mark left out", "\xEF\xBB\xBF\xD0\xB6\xD0\xB8", U"жи", "UTF-8"},
           {"UTF-8 with a stray byte", "\xD0\xB6\xD0\xB8\xFF\xD1\x88\xD0\xB8", WithBad(U"жи#ши"),
            "UTF-8"},
           {"Windows-1251", "\xE6\xE8\r\n\xF8\xE8", U"жи\r\nши", "Windows-1251"},
           {"UTF-16 LE, its mark left out", std::string("\xFF\xFE\x36\x04\x38\x04\n\0", 8), U"жи\n",
            "UTF-16"},
           {"UTF-16 BE", std::string("\xFE\xFF\x04\x36\x04\x38", 6), U"жи", "UTF-16"},
           {"UTF-16 LE without a mark", std::string("\x36\x04\x38\x04\r\0\n\0", 8), U"жи\r\n",
            "UTF-16"},
           {"UTF-16 with a pair of surrogates", std::string("\xFF\xFE\x3D\xD8\x00\xDE", 6),
            U"\U0001F600", "UTF-16"},
           {"UTF-16 with a lone surrogate and an odd last byte",
            std::string("\xFF\xFE\x00\xD8\x36\x04\x38", 7), WithBad(U"#ж#"), "UTF-16"},
       }) {
    const lists::DecodedText decoded = lists::DecodeWordsFile(c.bytes);
    EXPECT_EQ(decoded.text, c.text) << c.what;
    EXPECT_EQ(decoded.encoding, c.encoding) << c.what;
  }
  // For showing, a bad byte is the replacement character.
  EXPECT_EQ(lists::WordsFileText("\xD0\xB6\xD0\xB8\xFF"), U"жи\uFFFD");
}

// The window's text is UTF-8 already: nothing is guessed, so bytes of
// another encoding are bad bytes rather than letters read another way.
TEST(DecodeUtf8Text, TakesTheTextAsUtf8Always) {
  const std::string cp1251 = "\xE6\xE8\xF0\xE0\xF4";  // "жираф" in Windows-1251
  EXPECT_EQ(lists::DecodeWordsFile(cp1251).text, U"жираф");
  EXPECT_EQ(lists::DecodeUtf8Text(cp1251).text, std::u32string(5, lists::kBadByte));
  // A text that opens with what would be a UTF-16 mark, and zero-free.
  EXPECT_EQ(lists::DecodeUtf8Text("\xD0\xB6\xD0\xB8").text, U"жи");
  EXPECT_EQ(lists::DecodeUtf8Text("\xEF\xBB\xBFжи").text, U"\uFEFFжи");
}

}  // namespace
