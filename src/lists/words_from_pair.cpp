#include "words_from_pair.h"

#include "make_lists.h"
#include "rtl/codepage.h"
#include "text.h"

namespace lists {

namespace {

// The index of the letter that fills the gap, or -1 when the pair is not the
// gapped word with one letter in place of its "...".
int FilledGap(const drill::Word& gapped, const drill::Word& correct) {
  const std::size_t dot = gapped.find('.');
  if (dot == drill::Word::npos || gapped.compare(dot, 3, "...") != 0 ||
      correct.size() + 2 != gapped.size() || correct.compare(0, dot, gapped, 0, dot) != 0 ||
      correct.compare(dot + 1, drill::Word::npos, gapped, dot + 3) != 0)
    return -1;
  return static_cast<int>(dot);
}

}  // namespace

std::string WordsFromPair(const drill::WordLists& lists) {
  std::string text;
  for (int k = 1; k <= lists.WordCount && k <= drill::MaxWords; ++k) {
    const drill::Word& correct = lists.CorrectWords[static_cast<std::size_t>(k)];
    if (correct.empty()) continue;
    std::u32string word;
    for (char b : correct) word.push_back(rtl::Cp1251ToUnicode(static_cast<unsigned char>(b)));
    const int gap = FilledGap(lists.GappedWords[static_cast<std::size_t>(k)], correct);
    if (gap >= 0 && gap != UsualGap(word)) {
      const auto at = static_cast<std::size_t>(gap);
      word = word.substr(0, at) + U'[' + word[at] + U']' + word.substr(at + 1);
    }
    text += ToUtf8(word) + "\r\n";
  }
  return text;
}

}  // namespace lists
