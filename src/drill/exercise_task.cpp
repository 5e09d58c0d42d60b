#include "exercise_task.h"

#include <algorithm>
#include <string>

#include "rtl/exceptions.h"
#include "rtl/random.h"

namespace drill {

const char* const SuccessMessage = "Вы успешно выполнили задание!";

namespace {

constexpr std::size_t kGapLength = 3;

bool IsQuestion(int n) {
  return n >= 1 && n <= QuestionCount;
}

// 1-based position of the first full stop. A word without one gets the
// position just past its end, so the answer is appended to it. Positions and
// list numbers are plain ints: kept in a byte, a gap past the 255th character
// would wrap and the answer would land in the wrong place.
int GapPosition(const Word& word) {
  const std::size_t dot = word.find('.');
  return static_cast<int>(dot == Word::npos ? word.size() : dot) + 1;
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
    const std::size_t gap =
        std::min(static_cast<std::size_t>(task.GapPos[task.Previous] - 1), answered.size());
    answered.erase(gap, kGapLength);  // no more than the word still has
    answered.insert(gap, task.LastAnswer);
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
    if (wordCount < QuestionCount) {
      throw rtl::Exception("В списках слишком мало слов для задания из десяти: найдено " +
                           std::to_string(lists.WordCount));
    }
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
  const int lastTwo = mistakeCount % 100;
  const int last = mistakeCount % 10;
  const char* ending = " ошибок";
  if (last == 1 && lastTwo != 11) {
    ending = " ошибку";
  } else if (last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14)) {
    ending = " ошибки";
  }
  return "Вы допустили " + std::to_string(mistakeCount) + ending;
}

}  // namespace drill
