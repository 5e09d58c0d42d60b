#include "lists/words/words_from_pair.h"

#include <optional>

#include "drill/list_rules.h"
#include "lists/words/make_lists.h"
#include "rtl/codepage.h"
#include "lists/words/text.h"

namespace lists {

namespace {

// The index of the letter that fills the gap, or -1 when no single letter
// turns the gapped word into the correct one.
int FilledGap(const drill::Word& gapped, const drill::Word& correct) {
  const std::optional<drill::Word> answer = drill::AnswerFor(gapped, correct);
  if (!answer || answer->size() != 1) return -1;
  return static_cast<int>(drill::GapIndex(gapped));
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
