// The widths zhishi-lists reckons for the word box against the real Label1,
// measured by GDI in the font it was given at this density.
#include <algorithm>
#include <vector>

#include "gui_fixture.h"
#include "lists/word_checks.h"
#include "rtl/codepage.h"

namespace {

class WordBoxTest : public ProgramTest {
 protected:
  void SetUp() override {
    WriteTenWords();
    Start();
  }

  int Measured(const std::wstring& text) {
    HDC dc = GetDC(Form1->Handle());
    HGDIOBJ old = SelectObject(dc, Form1->Label1->Font().Handle());
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(dc, old);
    ReleaseDC(Form1->Handle(), dc);
    return size.cx;
  }
};

TEST_F(WordBoxTest, ReckonedWidthsAreThoseGdiMeasuresAndAWordPassedFits) {
  // Correct words and their gaps: narrow, at the edge (737 and 738 at the
  // design size), far too wide, capitals.
  const struct {
    const wchar_t* word;
    int gap;
  } words[] = {
      {L"жираф", 1},        {L"щавель", 1},         {L"агитировавшая", 11},
      {L"ангажирующею", 5}, {L"адресовавшими", 10}, {L"частнопредпринимательский", 1},
      {L"ЧАЩА", 1},         {L"Шиповник", 1},       {L"быстротекущих", 11},
  };
  const int pixels = -Form1->Label1->Font().Height();
  const RECT box = Form1->Label1->BoundsRect();
  for (const auto& w : words) {
    const std::string correct = rtl::WideToCp1251(w.word);
    const std::string gapped =
        correct.substr(0, w.gap) + "..." + correct.substr(static_cast<std::size_t>(w.gap) + 1);
    const int measured = Measured(rtl::Cp1251ToWide(gapped));
    EXPECT_EQ(lists::WordBoxTextWidth(gapped, pixels), measured) << gapped;

    std::vector<lists::Finding> findings;
    lists::CheckWord(correct, w.gap, "words.txt", 1, findings);
    const bool passed = std::none_of(findings.begin(), findings.end(), [](const lists::Finding& f) {
      return f.kind == lists::Kind::TooWide;
    });
    if (passed) EXPECT_LE(measured, box.right - box.left) << gapped;
    if (pixels == lists::kWordBoxFontHeight)
      EXPECT_EQ(passed, measured <= lists::kWordBoxWidth) << gapped;
  }
}

}  // namespace
