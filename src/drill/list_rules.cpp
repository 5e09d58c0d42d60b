#include "list_rules.h"

#include <algorithm>

namespace drill {

std::size_t GapIndex(const Word& gapped) {
  return std::min(gapped.find('.'), gapped.size());
}

Word FillGap(Word word, std::size_t gap, const Word& answer) {
  gap = std::min(gap, word.size());
  word.erase(gap, GapLength);
  word.insert(gap, answer);
  return word;
}

std::optional<Word> AnswerFor(const Word& gapped, const Word& correct) {
  // FillGap keeps what stands before the gap and what stands after its three
  // characters; the answer is whatever the correct word has between those.
  const std::size_t gap = GapIndex(gapped);
  const std::size_t after = std::min(gap + GapLength, gapped.size());
  const std::size_t suffix = gapped.size() - after;
  if (correct.size() < gap + suffix) return std::nullopt;
  if (correct.compare(0, gap, gapped, 0, gap) != 0) return std::nullopt;
  if (correct.compare(correct.size() - suffix, suffix, gapped, after, suffix) != 0)
    return std::nullopt;
  return correct.substr(gap, correct.size() - suffix - gap);
}

Word MakeGapped(const Word& correct, std::size_t letter) {
  Word gapped = correct;
  gapped.replace(letter, 1, GapLength, '.');
  return gapped;
}

const char* PluralForm(long count, const char* one, const char* few, const char* many) {
  const long n = (count < 0 ? -count : count) % 100;
  if (n >= 11 && n <= 14) return many;
  if (n % 10 == 1) return one;
  if (n % 10 >= 2 && n % 10 <= 4) return few;
  return many;
}

}  // namespace drill
