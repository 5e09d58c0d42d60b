#include "rtl/utf16.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::string_literals;

// Well-formed text converts both ways unchanged.
TEST(Utf16, WellFormedTextRoundTrips) {
  const struct {
    std::string utf8;
    std::wstring wide;
  } cases[] = {
      {"", L""},
      {"in1.txt", L"in1.txt"},
      {"Жи-ши «ё»", L"\u0416\u0438-\u0448\u0438 \u00ab\u0451\u00bb"},
      {"\xF0\x9F\x98\x80", L"\xD83D\xDE00"},  // beyond the BMP: a surrogate pair
      {"a\0b"s, L"a\0b"s},                    // the length counts, not a terminator
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.utf8);
    EXPECT_EQ(rtl::Utf8ToWide(c.utf8), c.wide);
    std::wstring exact = L"stale";
    EXPECT_TRUE(rtl::Utf8ToWideExact(c.utf8, exact));
    EXPECT_EQ(exact, c.wide);
    EXPECT_EQ(rtl::WideToUtf8(c.wide), c.utf8);
  }
}

TEST(Utf16, IllFormedTextBecomesReplacementCharactersOrFails) {
  const struct {
    std::string utf8;
    std::wstring replaced;
  } cases[] = {
      {"a\xFF", L"a\uFFFD"},          // a byte that never occurs in UTF-8
      {"\xD0", L"\uFFFD"},            // a sequence cut short
      {"\xC0\xAF", L"\uFFFD\uFFFD"},  // an overlong "/"
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.utf8);
    EXPECT_EQ(rtl::Utf8ToWide(c.utf8), c.replaced);
    std::wstring exact = L"stale";
    EXPECT_FALSE(rtl::Utf8ToWideExact(c.utf8, exact));
    EXPECT_EQ(exact, L"");
  }
  EXPECT_EQ(rtl::WideToUtf8(L"x\xD800y"), "x\xEF\xBF\xBDy");  // a lone surrogate
}

}  // namespace
