// The widths zhishi-lists reckons for the word box against the real Label1,
// measured by GDI in the font it was given at this density.
#include <algorithm>
#include <vector>

#include "drill/word_box.h"
#include "gui_fixture.h"
#include "lists/words/word_checks.h"
#include "rtl/codepage.h"

namespace {

class WordBoxTest : public ProgramTest {
 protected:
  void SetUp() override {
    WriteTenWords();
    Start();
  }

  int Measured(const std::string& cp1251) {
    const std::wstring text = rtl::Cp1251ToWide(cp1251);
    HDC dc = GetDC(Form1->Handle());
    HGDIOBJ old = SelectObject(dc, Form1->Label1->Font().Handle());
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(dc, old);
    ReleaseDC(Form1->Handle(), dc);
    return size.cx;
  }

  int Pixels() const { return -Form1->Label1->Font().Height(); }
  bool DesignSize() const { return Pixels() == drill::WordBoxFontHeight; }
};

TEST_F(WordBoxTest, EveryLetterIsAsWideAsReckoned) {
  std::string letters = "...\xA8\xB8";  // the gap, Ё, ё
  for (int b = 0xC0; b <= 0xFF; ++b) letters += static_cast<char>(b);
  for (const char c : letters) {
    const std::string one(1, c);
    const int measured = Measured(one);
    SCOPED_TRACE("byte " + std::to_string(static_cast<unsigned char>(c)));
    if (DesignSize()) {
      EXPECT_EQ(measured, lists::WordBoxTextWidth(one, Pixels()));
    } else {
      EXPECT_LE(measured, lists::WordBoxTextWidthBound(one, Pixels()));
    }
  }
}

TEST_F(WordBoxTest, AWordThatPassesFitsTheBox) {
  // Correct words and their gaps: narrow, near the edge (733 and 737 pixels at
  // the design size, the second too close to it for other densities), just
  // and far too wide, capitals.
  const struct {
    const wchar_t* word;
    int gap;
  } words[] = {
      {L"жираф", 1},          {L"щавель", 1},         {L"радиожурналах", 6},
      {L"агитировавшая", 11}, {L"адресовавшими", 10}, {L"частнопредпринимательский", 1},
      {L"ЧАЩА", 1},           {L"Шиповник", 1},
  };
  const RECT box = Form1->Label1->BoundsRect();
  for (const auto& w : words) {
    const std::string correct = rtl::WideToCp1251(w.word);
    const std::string gapped =
        correct.substr(0, w.gap) + "..." + correct.substr(static_cast<std::size_t>(w.gap) + 1);
    SCOPED_TRACE(gapped);
    const int measured = Measured(gapped);
    std::vector<lists::Finding> findings;
    lists::CheckWord(correct, w.gap, "words.txt", 1, findings);
    const bool passed = std::none_of(findings.begin(), findings.end(), [](const lists::Finding& f) {
      return f.kind == lists::FindingKind::TooWide;
    });
    if (passed) {
      EXPECT_LE(measured, box.right - box.left);
    }
    if (DesignSize()) {
      EXPECT_EQ(measured, lists::WordBoxTextWidth(gapped, Pixels()));
      if (measured > drill::WordBoxWidth) {
        EXPECT_FALSE(passed);
      }
    }
  }
}

}  // namespace
