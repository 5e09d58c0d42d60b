#include "exercise_task.h"

#include <algorithm>
#include <string>

#include "rtl/codepage.h"
#include "rtl/exceptions.h"
#include "rtl/random.h"

namespace drill {

const char* const SuccessMessage = "Вы успешно выполнили задание!";

namespace {

bool IsQuestion(int n) {
  return n >= 1 && n <= QuestionCount;
}

// Positions and list numbers are plain ints: kept in a byte, a gap past the
// 255th character would wrap and the answer would land in the wrong place.
int GapPosition(const Word& word) {
  return static_cast<int>(GapIndex(word)) + 1;
}

// Why the lines a task may draw cannot all be answered right, or "" when
// they can: each needs a correct word and a gapped word with its gap. An
// entry that is empty up to the count came from a file that was shorter or
// could not be read at all.
std::string PairFault(const WordLists& lists, int wordCount) {
  auto missing = [&](const std::array<Word, MaxWords + 1>& words, int from) {
    for (int k = from; k <= wordCount; ++k)
      if (!words[static_cast<std::size_t>(k)].empty()) return false;
    return true;
  };
  for (int k = 1; k <= wordCount; ++k) {
    const auto slot = static_cast<std::size_t>(k);
    const std::string line = std::to_string(k);
    std::string fault;
    if (lists.CorrectWords[slot].empty()) {
      fault = missing(lists.CorrectWords, k) ? "в in2.txt нет строки " + line
                                             : "в in2.txt строка " + line + " пустая";
    } else if (lists.GappedWords[slot].empty()) {
      fault = missing(lists.GappedWords, k) ? "в in1.txt нет строки " + line
                                            : "в in1.txt строка " + line + " пустая";
    } else if (lists.GappedWords[slot].find('.') == Word::npos) {
      fault = "в in1.txt в строке " + line + " нет пропуска (точки)";
    }
    if (!fault.empty()) return "Списки слов не подходят друг к другу: " + fault;
  }
  return {};
}

// A list saved as UTF-8, as Notepad saves by default: it begins with the
// byte-order mark, or every byte above 127 in it belongs to a well-formed
// UTF-8 sequence and some of them are Cyrillic letters. Windows-1251 words
// are not: a Cyrillic letter is a byte from C0 up, which only a byte from 80
// to BF may follow in UTF-8, so two letters in a row never do (unless the
// second is ё or Ё), nor a letter before a gap's full stop.
bool SavedAsUtf8(const std::array<Word, MaxWords + 1>& words) {
  if (words[1].starts_with("\xEF\xBB\xBF")) return true;
  bool cyrillic = false;
  for (std::size_t k = 1; k <= MaxWords; ++k) {
    const Word& word = words[k];
    for (std::size_t p = 0; p < word.size();) {
      if (static_cast<unsigned char>(word[p]) < 0x80) {
        ++p;
        continue;
      }
      char32_t code = 0;
      const std::size_t length = rtl::Utf8Sequence(word, p, code);
      if (length == 0) return false;
      cyrillic = cyrillic || (code >= 0x400 && code <= 0x4FF);
      p += length;
    }
  }
  return cyrillic;
}

std::string Utf8Fault(const WordLists& lists) {
  const char* file = SavedAsUtf8(lists.GappedWords)    ? GappedListName
                     : SavedAsUtf8(lists.CorrectWords) ? CorrectListName
                                                       : nullptr;
  if (!file) return {};
  return std::string("Список ") + file +
         " сохранён в кодировке UTF-8, а тренажёр понимает только ANSI (Windows-1251) и не "
         "узнает в нём ни одного слова: откройте файл в Блокноте, выберите «Сохранить как» и "
         "кодировку ANSI или сделайте списки программой zhishi-lists";
}

void PrepareQuestion(ExerciseTask& task, const WordLists& lists) {
  if (IsQuestion(task.Current)) {
    const int line = task.Picks[task.Current];
    task.ShownWord = lists.GappedWords[line];
    task.Expected[task.Current] = lists.CorrectWords[line];
    // A fresh copy: an earlier wrong answer to this question is dropped.
    task.Answered[task.Current] = task.ShownWord;
    task.GapPos[task.Current] = GapPosition(task.ShownWord);
  }
  if (IsQuestion(task.Previous)) {
    Word& answered = task.Answered[task.Previous];
    answered = FillGap(std::move(answered),
                       static_cast<std::size_t>(task.GapPos[task.Previous] - 1), task.LastAnswer);
  }
  task.Previous = task.Current;
}

}  // namespace

void InitTask(ExerciseTask& task) {
  task = ExerciseTask{};
  task.Pending.fill(true);
}

void PickWords(ExerciseTask& task, int wordCount) {
  rtl::Randomize();
  for (int i = 1; i <= QuestionCount; ++i) {
    int pick;
    do {
      pick = rtl::Random(wordCount) + 1;
    } while (std::find(task.Picks.begin() + 1, task.Picks.begin() + i, pick) !=
             task.Picks.begin() + i);
    task.Picks[i] = pick;
  }
}

int EvaluateTask(ExerciseTask& task) {
  task.Pending.fill(false);
  int mistakes = 0;
  for (int k = 1; k <= QuestionCount; ++k) {
    if (task.Answered[k] != task.Expected[k]) {
      ++mistakes;
      task.Pending[k] = true;
    }
  }
  if (mistakes > 0) {
    // The next press starts a repeat pass of the pending questions.
    task.Current = 1;
    task.Previous = 0;
  }
  return mistakes;
}

PressResult PressCheck(ExerciseTask& task, const WordLists& lists, const Word& entryText) {
  if (task.Current == 0) {
    // Ten distinct lines cannot be drawn from fewer: refuse before drawing,
    // so the task stays not started and every press says the same. The
    // lists never hold more than MaxWords, whatever the count claims.
    const int wordCount = std::min<int>(lists.WordCount, MaxWords);
    // Words in another encoding never equal what the learner types.
    if (const std::string fault = Utf8Fault(lists); !fault.empty()) throw rtl::Exception(fault);
    if (wordCount < QuestionCount) {
      throw rtl::Exception("В списках слишком мало слов для задания из десяти: найдено " +
                           std::to_string(lists.WordCount));
    }
    // A line no answer can get right would fail the learner pass after pass.
    if (const std::string fault = PairFault(lists, wordCount); !fault.empty())
      throw rtl::Exception(fault);
    PickWords(task, wordCount);
  }
  while (task.Current < Evaluated && !(IsQuestion(task.Current) && task.Pending[task.Current])) {
    ++task.Current;
  }
  if (IsQuestion(task.Current)) task.Pending[task.Current] = false;
  task.LastAnswer = entryText;
  PrepareQuestion(task, lists);

  PressResult result;
  if (IsQuestion(task.Current)) {
    result.outcome = Outcome::Question;
    result.ShownWord = task.ShownWord;
    return result;
  }
  const int mistakes = EvaluateTask(task);
  if (mistakes > 0) {
    result.outcome = Outcome::Mistakes;
    result.MistakeCount = mistakes;
    result.Message = ResultMessage(mistakes);
  } else {
    result.outcome = Outcome::Success;
  }
  return result;
}

std::string ResultMessage(int mistakeCount) {
  return "Вы допустили " + std::to_string(mistakeCount) +
         PluralForm(mistakeCount, " ошибку", " ошибки", " ошибок");
}

}  // namespace drill
