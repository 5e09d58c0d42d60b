// The exercise task on arbitrary lists and arbitrary presses with arbitrary
// entry texts: no crash, no read outside the lists, Current and Previous in
// 0..11, ten distinct picks within the lists once drawn, a start refused
// exactly when a line it may draw cannot be answered, leaving the task not
// started, passes that ask the pending questions in order, answers put into
// the gap, and Success that stays.
//
// Input:
//   byte 0     bit 0: fill the lists with well-formed word pairs first
//   bytes 1-2  WordCount, signed 16-bit little-endian
//   byte 3     n; then n entries: slot (mod 201), list (bit 0: 1 = correct
//              words), length, that many bytes
//   the rest   presses: a length and that many bytes of entry text; length
//              255 answers the word on show rightly, if it can be
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "check.h"
#include "drill/exercise_task.h"
#include "rtl/exceptions.h"

namespace {

using drill::Evaluated;
using drill::ExerciseTask;
using drill::MaxWords;
using drill::QuestionCount;
using drill::Word;
using drill::WordLists;

class Input {
 public:
  Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool Empty() const { return pos_ == size_; }
  std::uint8_t Byte() { return pos_ < size_ ? data_[pos_++] : 0; }
  std::string Bytes(std::size_t n) {
    n = std::min(n, size_ - pos_);
    std::string s(reinterpret_cast<const char*>(data_ + pos_), n);
    pos_ += n;
    return s;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

constexpr std::size_t kGap = 3;

std::size_t GapIndex(const Word& shown) {
  return std::min(shown.find('.'), shown.size());
}

// The gapped word with its gap (three characters, or what is left of them)
// replaced by the answer.
Word Filled(const Word& shown, const Word& answer) {
  const std::size_t gap = GapIndex(shown);
  const std::size_t cut = std::min(kGap, shown.size() - gap);
  return shown.substr(0, gap) + answer + shown.substr(gap + cut);
}

// The answer that turns the word on show into the correct one, if there is one.
Word RightAnswer(const Word& shown, const Word& correct) {
  const std::size_t gap = GapIndex(shown);
  const std::size_t kept = shown.size() - std::min(kGap, shown.size() - gap);
  if (correct.size() < kept || correct.compare(0, gap, shown, 0, gap) != 0 ||
      correct.compare(correct.size() - (kept - gap), kept - gap, shown, shown.size() - (kept - gap),
                      kept - gap) != 0)
    return "?";
  return correct.substr(gap, correct.size() - kept);
}

int Usable(const WordLists& lists) {
  return std::min<int>(lists.WordCount, MaxWords);
}

void CheckPicks(const ExerciseTask& task, const WordLists& lists) {
  for (int i = 1; i <= QuestionCount; ++i) {
    FUZZ_CHECK(task.Picks[i] >= 1 && task.Picks[i] <= Usable(lists));
    for (int j = 1; j < i; ++j) FUZZ_CHECK(task.Picks[i] != task.Picks[j]);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Input in(data, size);
  // Static, as the program's are: large, and the fuzzer runs many inputs.
  static WordLists lists;
  lists = WordLists{};
  if (in.Byte() & 1) {
    for (int k = 1; k <= MaxWords; ++k) {
      lists.GappedWords[k] = "\xE6...\xF0" + std::to_string(k);    // ж...р<k>
      lists.CorrectWords[k] = "\xE6\xE8\xF0" + std::to_string(k);  // жир<k>
    }
  }
  const std::uint16_t count = static_cast<std::uint16_t>(in.Byte() | (in.Byte() << 8));
  lists.WordCount = static_cast<std::int16_t>(count);
  for (int n = in.Byte(); n > 0; --n) {
    const std::size_t slot = in.Byte() % (MaxWords + 1);
    const bool correct = in.Byte() & 1;
    (correct ? lists.CorrectWords : lists.GappedWords)[slot] = in.Bytes(in.Byte());
  }

  static ExerciseTask task;
  drill::InitTask(task);
  FUZZ_CHECK(task.Current == 0 && task.Previous == 0);
  // A start needs ten lines, and every line it may draw answerable: a correct
  // word and a gapped word with a full stop.
  bool enoughWords = Usable(lists) >= QuestionCount;
  for (int k = 1; enoughWords && k <= Usable(lists); ++k) {
    const auto slot = static_cast<std::size_t>(k);
    enoughWords =
        !lists.CorrectWords[slot].empty() && lists.GappedWords[slot].find('.') != Word::npos;
  }
  // What this pass is to ask, and what it has asked so far.
  std::array<bool, QuestionCount + 1> passPending;
  passPending.fill(true);
  passPending[0] = false;
  std::array<bool, QuestionCount + 1> asked{};
  int lastAsked = 0;
  bool succeeded = false;
  ExerciseTask atSuccess;
  std::array<int, QuestionCount + 1> picks{};

  while (!in.Empty()) {
    const std::uint8_t length = in.Byte();
    Word entry;
    if (length == 255) {
      if (task.Current >= 1 && task.Current <= QuestionCount)
        entry = RightAnswer(task.ShownWord, task.Expected[task.Current]);
    } else {
      entry = in.Bytes(length);
    }
    const bool started = task.Current != 0;
    const int previous = task.Previous;
    drill::PressResult result;
    try {
      result = drill::PressCheck(task, lists, entry);
    } catch (const rtl::Exception&) {
      // Refused only for want of usable words, and then nothing has begun.
      FUZZ_CHECK(!started && !enoughWords);
      FUZZ_CHECK(task.Current == 0 && task.Previous == 0);
      continue;
    }
    FUZZ_CHECK(enoughWords);
    FUZZ_CHECK(task.Current >= 0 && task.Current <= Evaluated);
    FUZZ_CHECK(task.Previous >= 0 && task.Previous <= Evaluated);
    CheckPicks(task, lists);
    // One set of words per run: drawn at the first press, never again.
    if (!started) picks = task.Picks;
    FUZZ_CHECK(task.Picks == picks);

    if (succeeded) {
      FUZZ_CHECK(result.outcome == drill::Outcome::Success);
      FUZZ_CHECK(task.Current == Evaluated && task.Previous == Evaluated);
      FUZZ_CHECK(task.Answered == atSuccess.Answered && task.Expected == atSuccess.Expected);
      continue;
    }
    if (previous >= 1 && previous <= QuestionCount) {
      const Word& gapped = lists.GappedWords[static_cast<std::size_t>(task.Picks[previous])];
      FUZZ_CHECK(task.Answered[previous] == Filled(gapped, entry));
    }
    switch (result.outcome) {
      case drill::Outcome::Question: {
        const int q = task.Current;
        FUZZ_CHECK(q >= 1 && q <= QuestionCount);
        FUZZ_CHECK(q > lastAsked && passPending[q]);
        lastAsked = q;
        asked[q] = true;
        const std::size_t line = static_cast<std::size_t>(task.Picks[q]);
        FUZZ_CHECK(result.ShownWord == lists.GappedWords[line]);
        FUZZ_CHECK(task.ShownWord == lists.GappedWords[line]);
        FUZZ_CHECK(task.Expected[q] == lists.CorrectWords[line]);
        FUZZ_CHECK(task.Answered[q] == task.ShownWord);
        FUZZ_CHECK(task.Previous == q && !task.Pending[q]);
        break;
      }
      case drill::Outcome::Mistakes: {
        FUZZ_CHECK(asked == passPending);  // the whole pass was asked first
        int wrong = 0;
        for (int q = 1; q <= QuestionCount; ++q) {
          FUZZ_CHECK(task.Pending[q] == (task.Answered[q] != task.Expected[q]));
          wrong += task.Pending[q];
        }
        FUZZ_CHECK(result.MistakeCount == wrong && wrong >= 1 && wrong <= QuestionCount);
        FUZZ_CHECK(result.Message == drill::ResultMessage(wrong));
        FUZZ_CHECK(task.Current == 1 && task.Previous == 0);
        passPending = task.Pending;
        asked.fill(false);
        lastAsked = 0;
        break;
      }
      case drill::Outcome::Success:
        FUZZ_CHECK(asked == passPending);
        for (int q = 1; q <= QuestionCount; ++q) {
          FUZZ_CHECK(task.Answered[q] == task.Expected[q]);
          FUZZ_CHECK(!task.Pending[q]);
        }
        FUZZ_CHECK(task.Current == Evaluated && task.Previous == Evaluated);
        succeeded = true;
        atSuccess = task;
        break;
    }
  }
  return 0;
}
