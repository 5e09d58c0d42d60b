#include "lists/text.h"

#include <gtest/gtest.h>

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

}  // namespace
