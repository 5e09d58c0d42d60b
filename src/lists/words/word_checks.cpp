#include "lists/words/word_checks.h"

#include "drill/list_rules.h"
#include "drill/word_box.h"
#include "lists/words/dictionary.h"
#include "lists/words/glyph_widths.h"
#include "lists/words/text.h"
#include "rtl/codepage.h"

namespace lists {

namespace {

constexpr char kYo = '\xB8', kIe = '\xE5';

using rtl::IsCp1251Letter;

// As written, or in lower case: a word may begin a sentence or be all in
// capitals. A name in lower case is not a known word.
bool IsKnown(const std::string& word) {
  if (InDictionary(word)) return true;
  std::string lower = word;
  for (char& c : lower) c = rtl::Cp1251Lower(c);
  return lower != word && InDictionary(lower);
}

int TextWidth(std::string_view text, int pixels, int rounding) {
  int width = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '&' && ++i == text.size()) break;  // "&x" shows x underlined, "&&" one "&"
    const int advance = kGlyphAdvance[static_cast<unsigned char>(text[i])];
    width += (advance * pixels + rounding) / kGlyphUnitsPerEm;
  }
  return width;
}

// Other densities a word must fit at, up to 192 pixels per inch; the box
// scales with its character height.
constexpr int kOtherDensities[] = {96, 144, 192};

int BoxWidthAt(int pixels) {
  return drill::WordBoxWidth * pixels / drill::WordBoxFontHeight;
}

// ы я ю, and the rule's letters in their places.
constexpr std::string_view kBroken = "\xFB\xFF\xFE", kRule = "\xE8\xE0\xF3";

// The word with each ы, я, ю after ж, ш, ч, щ put right, when the dictionary
// knows it so and not as written; жюри and брошюра are words as they stand.
std::optional<std::string> Mended(const std::string& word) {
  std::string fixed = word;
  for (std::size_t at = 1; at < word.size(); ++at) {
    const char lower = rtl::Cp1251Lower(word[at]);
    const std::size_t which = kBroken.find(lower);
    if (which != std::string_view::npos &&
        drill::IsHushingConsonant(rtl::Cp1251Lower(word[at - 1])))
      fixed[at] = lower == word[at] ? kRule[which] : rtl::Cp1251Upper(kRule[which]);
  }
  if (fixed == word || !DictionaryCovers(word) || IsKnown(word) || !IsKnown(fixed))
    return std::nullopt;
  return fixed;
}

// shown and fixed differ first where the rule was broken.
std::string RuleBrokenText(const std::string& shown, const std::string& fixed) {
  std::size_t at = 0;
  while (at < shown.size() && shown[at] == fixed[at]) ++at;
  const auto letter = [](char c) { return Cp1251ToUtf8(std::string(1, rtl::Cp1251Lower(c))); };
  return say::RuleBroken(Cp1251ToUtf8(shown), Cp1251ToUtf8(fixed), letter(shown[at - 1]),
                         letter(shown[at]), letter(fixed[at]));
}

// Which other vowels in the gap make a word. A learner who writes one of
// them is marked wrong: the teacher may keep the word, and is told. When the
// word as written is no word while another is, the letter is most likely a
// slip, which the drill would teach.
void CheckGap(const std::string& word, std::size_t at, const std::string& gapped,
              const std::string& file, int line, std::vector<Finding>& out) {
  char own = rtl::Cp1251Lower(word[at]);
  const bool capital = own != word[at];
  if (own == kYo) own = kIe;
  std::vector<std::string> others;
  // ё is е to the dictionary: it is tried as е.
  for (const char vowel : drill::Vowels) {
    if (vowel == own || vowel == kYo) continue;
    std::string other = word;
    other[at] = capital ? rtl::Cp1251Upper(vowel) : vowel;
    if (IsKnown(other)) others.push_back(Cp1251ToUtf8(other));
  }
  const bool unknown = DictionaryCovers(word) && !IsKnown(word);
  if (unknown && !others.empty()) {
    out.push_back({file, line, FindingKind::MistypedGap,
                   say::MistypedGap(Cp1251ToUtf8(gapped), Cp1251ToUtf8(word), others)});
  } else if (!others.empty()) {
    out.push_back(
        {file, line, FindingKind::AmbiguousGap,
         say::AmbiguousGap(Cp1251ToUtf8(gapped), others, Cp1251ToUtf8(std::string(1, word[at])))});
  } else if (const std::optional<std::string> fixed = unknown ? Mended(word) : std::nullopt) {
    out.push_back({file, line, FindingKind::RuleBroken, RuleBrokenText(word, *fixed)});
  } else if (unknown) {
    out.push_back(
        {file, line, FindingKind::NotInDictionary, say::NotInDictionary(Cp1251ToUtf8(word))});
  }
}

void CheckWidth(const std::string& gapped, const std::string& file, int line,
                std::vector<Finding>& out) {
  const int width = WordBoxTextWidth(gapped, drill::WordBoxFontHeight);
  bool fits = width <= drill::WordBoxWidth;
  for (const int dpi : kOtherDensities) {
    const int pixels = drill::WordBoxFontHeight * dpi / drill::WordBoxDpi;
    fits = fits && WordBoxTextWidthBound(gapped, pixels) <= BoxWidthAt(pixels);
  }
  if (fits) return;
  out.push_back({file, line, FindingKind::TooWide,
                 say::TooWide(Cp1251ToUtf8(gapped), width, drill::WordBoxWidth,
                              width <= drill::WordBoxWidth)});
}

}  // namespace

std::optional<std::string> RuleBroken(const drill::Word& line) {
  for (std::size_t begin = 0; begin < line.size();) {
    std::size_t end = begin;
    while (end < line.size() && IsCp1251Letter(line[end])) ++end;
    if (const std::optional<std::string> fixed = Mended(line.substr(begin, end - begin)))
      return RuleBrokenText(line, line.substr(0, begin) + *fixed + line.substr(end));
    begin = end + 1;
  }
  return std::nullopt;
}

int WordBoxTextWidth(std::string_view text, int pixels) {
  return TextWidth(text, pixels, kGlyphUnitsPerEm / 2);
}

int WordBoxTextWidthBound(std::string_view text, int pixels) {
  return TextWidth(text, pixels, kGlyphUnitsPerEm - 1);
}

void CheckWord(const drill::Word& correct, int gap, const std::string& file, int line,
               std::vector<Finding>& out) {
  if (gap < 0 || static_cast<std::size_t>(gap) >= correct.size()) return;
  const auto at = static_cast<std::size_t>(gap);
  const std::string gapped = drill::MakeGapped(correct, at);

  // The dictionary judges the word that holds the gap: a list line may be
  // "чаща 2" or a phrase.
  std::size_t begin = at, end = at;
  while (begin > 0 && IsCp1251Letter(correct[begin - 1])) --begin;
  while (end < correct.size() && IsCp1251Letter(correct[end])) ++end;
  const std::string word = correct.substr(begin, end - begin);
  const std::size_t inWord = at - begin;
  if (IsCp1251Letter(correct[at])) CheckGap(word, inWord, gapped, file, line, out);
  // The drill compares byte for byte: a capital in the gap is answered with
  // a capital only.
  if (rtl::Cp1251Lower(correct[at]) != correct[at]) {
    out.push_back({file, line, FindingKind::CapitalInGap,
                   say::CapitalInGap(Cp1251ToUtf8(gapped), Cp1251ToUtf8(correct.substr(at, 1)),
                                     Cp1251ToUtf8(std::string(1, rtl::Cp1251Lower(correct[at]))))});
  }
  // Two words typed on one line, or a sentence's full stop: the pupil sees
  // them in the word box. A full stop before the gap would be the gap itself.
  if (correct.find(',') != drill::Word::npos)
    out.push_back({file, line, FindingKind::CommaInLine, say::CommaInLine(Cp1251ToUtf8(gapped))});
  if (const std::size_t stop = correct.find('.', at + 1); stop != drill::Word::npos) {
    out.push_back({file, line, FindingKind::FullStopAfterWord,
                   say::FullStopAfterWord(Cp1251ToUtf8(gapped), stop == at + 1)});
  }
  CheckWidth(gapped, file, line, out);
}

}  // namespace lists
