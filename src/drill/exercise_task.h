#pragma once

#include <array>
#include <string>

#include "word_lists.h"

namespace drill {

constexpr int Evaluated = QuestionCount + 1;  // Current once the evaluation is reached

// The one task of ten words. Arrays are indexed by question 1..10; slot 0 is unused.
struct ExerciseTask {
  std::array<int, QuestionCount + 1> Picks{};     // list line of each question
  std::array<bool, QuestionCount + 1> Pending{};  // still to be asked in this pass
  int Current = 0;                                // 0 not started, 1..10 on show, 11 evaluated
  int Previous = 0;  // question whose answer the next press applies; 0 none
  Word ShownWord;
  std::array<Word, QuestionCount + 1> Expected;
  std::array<Word, QuestionCount + 1> Answered;
  std::array<int, QuestionCount + 1> GapPos{};  // 1-based; full width, so long words work
  Word LastAnswer;
};

enum class Outcome { Question, Mistakes, Success };

struct PressResult {
  Outcome outcome = Outcome::Question;
  Word ShownWord;        // Question: the gapped word to show (Windows-1251)
  int MistakeCount = 0;  // Mistakes: 1..10
  std::string Message;   // Mistakes: the sentence (UTF-8)
};

void InitTask(ExerciseTask& task);
// Ten distinct list numbers, each uniform in 1..wordCount. wordCount >= 10.
void PickWords(ExerciseTask& task, int wordCount);
// One press of the start/check button with the entry field's text (Windows-1251).
// Throws rtl::Exception, leaving the task not started, when the lists hold
// fewer than ten words, a line that no answer can get right (no correct
// word, or a gapped word without a gap), or words saved as UTF-8.
PressResult PressCheck(ExerciseTask& task, const WordLists& lists, const Word& entryText);
int EvaluateTask(ExerciseTask& task);
// The sentence for 1..10 mistakes, UTF-8.
std::string ResultMessage(int mistakeCount);
// The sentence for no mistakes, UTF-8.
extern const char* const SuccessMessage;

}  // namespace drill
