#include "rtl/codepage.h"

#include <gtest/gtest.h>

#include <string>

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

std::string AllBytes() {
  std::string bytes;
  for (int b = 0; b < 256; ++b) bytes.push_back(static_cast<char>(b));
  return bytes;
}

TEST(Codepage, KnownCharacters) {
  const struct {
    unsigned char byte;
    char32_t ch;
  } cases[] = {
      {0x00, 0x0000}, {'A', U'A'},    {0x7F, 0x007F}, {0x80, U'Ђ'},   {0x88, U'€'}, {0x96, U'–'},
      {0x97, U'—'},   {0x98, 0x0098}, {0x99, U'™'},   {0xA0, 0x00A0}, {0xA5, U'Ґ'}, {0xA8, U'Ё'},
      {0xAD, 0x00AD}, {0xB2, U'І'},   {0xB4, U'ґ'},   {0xB8, U'ё'},   {0xB9, U'№'}, {0xBF, U'ї'},
      {0xC0, U'А'},   {0xDF, U'Я'},   {0xE0, U'а'},   {0xE6, U'ж'},   {0xF7, U'ч'}, {0xF8, U'ш'},
      {0xF9, U'щ'},   {0xFF, U'я'},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.byte));
    EXPECT_EQ(rtl::Cp1251ToUnicode(c.byte), c.ch);
    char back = 0;
    ASSERT_TRUE(rtl::UnicodeToCp1251(c.ch, back));
    EXPECT_EQ(static_cast<unsigned char>(back), c.byte);
  }
}

TEST(Codepage, EveryByteConvertsToItsOwnCharacterAndBack) {
  const std::wstring wide = rtl::Cp1251ToWide(AllBytes());
  ASSERT_EQ(wide.size(), 256u);
  EXPECT_EQ(rtl::WideToCp1251(wide), AllBytes());
}

TEST(Codepage, CharactersWithoutAByteBecomeOneQuestionMarkEach) {
  EXPECT_EQ(rtl::WideToCp1251(L"ж\u00E9\u4E2D\U0001F600ы"), "\xE6???\xFB");
  char byte = 'x';
  EXPECT_FALSE(rtl::UnicodeToCp1251(U'é', byte));
  EXPECT_FALSE(rtl::UnicodeToCp1251(0x0450, byte));  // ѐ: between the Cyrillic blocks it covers
}

// Russian letters change case as their Unicode characters do; Ukrainian,
// Serbian and other letters of the code page, and every other byte, stay.
TEST(Codepage, CaseOfRussianLettersOnly) {
  for (int b = 0; b < 256; ++b) {
    SCOPED_TRACE(b);
    const char byte = static_cast<char>(b);
    const char32_t ch = rtl::Cp1251ToUnicode(static_cast<unsigned char>(b));
    char32_t lower = ch, upper = ch;
    if (ch >= U'А' && ch <= U'Я') lower = ch + (U'а' - U'А');
    if (ch >= U'а' && ch <= U'я') upper = ch - (U'а' - U'А');
    if (ch == U'Ё') lower = U'ё';
    if (ch == U'ё') upper = U'Ё';
    EXPECT_EQ(rtl::Cp1251ToUnicode(static_cast<unsigned char>(rtl::Cp1251Lower(byte))), lower);
    EXPECT_EQ(rtl::Cp1251ToUnicode(static_cast<unsigned char>(rtl::Cp1251Upper(byte))), upper);
  }
}

TEST(Codepage, RussianLettersAndTheCyrillicBlock) {
  for (int b = 0; b < 256; ++b) {
    const char32_t ch = rtl::Cp1251ToUnicode(static_cast<unsigned char>(b));
    const bool russian = (ch >= U'А' && ch <= U'я') || ch == U'Ё' || ch == U'ё';
    EXPECT_EQ(rtl::IsCp1251Letter(static_cast<char>(b)), russian) << b;
  }
  struct Case {
    char32_t ch, lower;
    bool cyrillic, latin;
  };
  for (const Case& c :
       {Case{U'Ж', U'ж', true, false}, Case{U'ж', U'ж', true, false}, Case{U'Ё', U'ё', true, false},
        Case{U'Я', U'я', true, false}, Case{0x406, 0x456, true, false},  // І, Ukrainian
        Case{U'Q', U'q', false, true}, Case{U'z', U'z', false, true},
        Case{U'1', U'1', false, false}, Case{0x3A3, 0x3A3, false, false}}) {
    EXPECT_EQ(rtl::ToLower(c.ch), c.lower) << static_cast<unsigned>(c.ch);
    EXPECT_EQ(rtl::IsCyrillic(c.ch), c.cyrillic) << static_cast<unsigned>(c.ch);
    EXPECT_EQ(rtl::IsLatinLetter(c.ch), c.latin) << static_cast<unsigned>(c.ch);
  }
}

#ifdef _WIN32
TEST(Codepage, AgreesWithTheSystemTable) {
  const std::string bytes = AllBytes();
  wchar_t system[256];
  ASSERT_EQ(MultiByteToWideChar(1251, 0, bytes.data(), 256, system, 256), 256);
  const std::wstring ours = rtl::Cp1251ToWide(bytes);
  for (int b = 0; b < 256; ++b) {
    EXPECT_EQ(static_cast<unsigned>(ours[static_cast<std::size_t>(b)]),
              static_cast<unsigned>(system[b]))
        << "byte " << b;
  }
}
#endif

}  // namespace
