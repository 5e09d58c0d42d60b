#include "drill/exercise_task.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "rtl/codepage.h"
#include "rtl/exceptions.h"

namespace {

using drill::ExerciseTask;
using drill::Outcome;
using drill::PressCheck;
using drill::PressResult;
using drill::Word;
using drill::WordLists;

Word Cp1251(const wchar_t* text) {
  return rtl::WideToCp1251(text);
}

// Ten lines, each with its own answer, so that an answer put into the wrong
// question shows: line k is "Lk...x" with the answer letter 'a' + k.
WordLists TenLines() {
  WordLists lists;
  for (int k = 1; k <= 10; ++k) {
    std::string stem = "L";
    stem += std::to_string(k);
    lists.GappedWords[static_cast<std::size_t>(k)] = stem + "...x";
    lists.CorrectWords[static_cast<std::size_t>(k)] = stem + static_cast<char>('a' + k) + "x";
  }
  lists.WordCount = 10;
  return lists;
}

Word RightAnswer(const ExerciseTask& task, int question) {
  return Word(1, static_cast<char>('a' + task.Picks[static_cast<std::size_t>(question)]));
}

ExerciseTask NewTask() {
  ExerciseTask task;
  drill::InitTask(task);
  return task;
}

enum class Entry { Junk, Right, Wrong };  // Right and Wrong: for the question on show

struct Press {
  int number;
  Entry entry;
  Outcome outcome;
  int current;
  int previous;
  int mistakes;
};

TEST(ExerciseTask, PressByPressWithThreeMistakesThenRight) {
  const Press presses[] = {
      {1, Entry::Junk, Outcome::Question, 1, 1, 0},
      {2, Entry::Right, Outcome::Question, 2, 2, 0},
      {3, Entry::Wrong, Outcome::Question, 3, 3, 0},  // question 2
      {4, Entry::Right, Outcome::Question, 4, 4, 0},
      {5, Entry::Right, Outcome::Question, 5, 5, 0},
      {6, Entry::Wrong, Outcome::Question, 6, 6, 0},  // question 5
      {7, Entry::Right, Outcome::Question, 7, 7, 0},
      {8, Entry::Right, Outcome::Question, 8, 8, 0},
      {9, Entry::Right, Outcome::Question, 9, 9, 0},
      {10, Entry::Wrong, Outcome::Question, 10, 10, 0},  // question 9
      {11, Entry::Right, Outcome::Mistakes, 1, 0, 3},
      {12, Entry::Junk, Outcome::Question, 2, 2, 0},
      {13, Entry::Right, Outcome::Question, 5, 5, 0},
      {14, Entry::Right, Outcome::Question, 9, 9, 0},
      {15, Entry::Right, Outcome::Success, 11, 11, 0},
      {16, Entry::Junk, Outcome::Success, 11, 11, 0},
      {17, Entry::Junk, Outcome::Success, 11, 11, 0},
  };
  const WordLists lists = TenLines();
  ExerciseTask task = NewTask();
  for (const Press& p : presses) {
    SCOPED_TRACE("press " + std::to_string(p.number));
    Word entry = "junk";
    if (p.entry != Entry::Junk && task.Current >= 1 && task.Current <= 10) {
      entry = p.entry == Entry::Right ? RightAnswer(task, task.Current) : "?";
    }
    const ExerciseTask before = task;
    const PressResult result = PressCheck(task, lists, entry);

    ASSERT_EQ(result.outcome, p.outcome);
    EXPECT_EQ(task.Current, p.current);
    EXPECT_EQ(task.Previous, p.previous);
    EXPECT_EQ(task.LastAnswer, entry);
    if (p.outcome == Outcome::Question) {
      const Word& gapped = lists.GappedWords[static_cast<std::size_t>(task.Picks[p.current])];
      EXPECT_EQ(result.ShownWord, gapped);
      EXPECT_EQ(task.ShownWord, gapped);
      EXPECT_EQ(task.Answered[p.current], gapped);  // shown afresh
      EXPECT_FALSE(task.Pending[p.current]);
    }
    if (p.outcome == Outcome::Mistakes) {
      EXPECT_EQ(result.MistakeCount, p.mistakes);
      EXPECT_EQ(result.Message, "Вы допустили 3 ошибки");
      for (int q = 1; q <= 10; ++q) EXPECT_EQ(task.Pending[q], q == 2 || q == 5 || q == 9) << q;
    }
    if (p.number == 1) {
      std::set<int> picks(task.Picks.begin() + 1, task.Picks.end());
      EXPECT_EQ(picks, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    } else {
      EXPECT_EQ(task.Picks, before.Picks);  // drawn once only
    }
    if (p.number >= 15) {
      EXPECT_EQ(task.Answered, task.Expected);
      if (p.number > 15) {
        EXPECT_EQ(task.Answered, before.Answered);
        EXPECT_EQ(task.Expected, before.Expected);
      }
    }
  }
}

// Answers each question of one pass with right or wrong by question number;
// returns the questions shown, in order, and the evaluating press's result.
PressResult RunPass(ExerciseTask& task, const WordLists& lists, const std::set<int>& wrong,
                    std::vector<int>& shown) {
  PressResult result = PressCheck(task, lists, "junk");
  while (result.outcome == Outcome::Question) {
    shown.push_back(task.Current);
    const Word entry = wrong.count(task.Current) ? "?" : RightAnswer(task, task.Current);
    result = PressCheck(task, lists, entry);
  }
  return result;
}

TEST(ExerciseTask, RepeatPassesAskOnlyWhatIsStillWrong) {
  const WordLists lists = TenLines();
  ExerciseTask task = NewTask();
  std::vector<int> shown;

  PressResult result = RunPass(task, lists, {1, 4, 10}, shown);
  EXPECT_EQ(shown, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  ASSERT_EQ(result.outcome, Outcome::Mistakes);
  EXPECT_EQ(result.MistakeCount, 3);

  shown.clear();
  result = RunPass(task, lists, {4, 10}, shown);
  EXPECT_EQ(shown, (std::vector<int>{1, 4, 10}));
  ASSERT_EQ(result.outcome, Outcome::Mistakes);
  EXPECT_EQ(result.MistakeCount, 2);
  EXPECT_EQ(result.Message, "Вы допустили 2 ошибки");

  shown.clear();
  result = RunPass(task, lists, {10}, shown);
  EXPECT_EQ(shown, (std::vector<int>{4, 10}));
  ASSERT_EQ(result.outcome, Outcome::Mistakes);
  EXPECT_EQ(result.Message, "Вы допустили 1 ошибку");

  shown.clear();
  result = RunPass(task, lists, {}, shown);
  EXPECT_EQ(shown, (std::vector<int>{10}));
  EXPECT_EQ(result.outcome, Outcome::Success);
}

TEST(ExerciseTask, ResultSentenceForEachCount) {
  const char* const sentences[] = {
      "Вы допустили 1 ошибку",  "Вы допустили 2 ошибки", "Вы допустили 3 ошибки",
      "Вы допустили 4 ошибки",  "Вы допустили 5 ошибок", "Вы допустили 6 ошибок",
      "Вы допустили 7 ошибок",  "Вы допустили 8 ошибок", "Вы допустили 9 ошибок",
      "Вы допустили 10 ошибок",
  };
  for (int count = 1; count <= 10; ++count) {
    EXPECT_EQ(drill::ResultMessage(count), sentences[count - 1]);
  }
  EXPECT_STREQ(drill::SuccessMessage, "Вы успешно выполнили задание!");
}

struct AnswerCase {
  const char* what;
  Word gapped;
  Word correct;
  Word answer;
  Word answered;  // the completed word
  bool right;
};

// Every line holds the same word, so every question gets the same answer and
// the pass ends with ten mistakes or none.
TEST(ExerciseTask, AnswerGoesIntoTheGap) {
  const Word longStem(300, 'x');
  const AnswerCase cases[] = {
      {"one letter", Cp1251(L"ж...знь"), Cp1251(L"жизнь"), Cp1251(L"и"), Cp1251(L"жизнь"), true},
      {"the wrong letter", Cp1251(L"ж...знь"), Cp1251(L"жизнь"), Cp1251(L"ы"), Cp1251(L"жызнь"),
       false},
      {"two letters for one", Cp1251(L"ж...знь"), Cp1251(L"жизнь"), Cp1251(L"ии"),
       Cp1251(L"жиизнь"), false},
      {"several letters that fit", Cp1251(L"ш..."), Cp1251(L"шина"), Cp1251(L"ина"),
       Cp1251(L"шина"), true},
      {"empty", Cp1251(L"ж...знь"), Cp1251(L"жизнь"), "", Cp1251(L"жзнь"), false},
      {"empty where nothing was left out", "ab...c", "abc", "", "abc", true},
      {"capital letter", Cp1251(L"ж...знь"), Cp1251(L"жизнь"), Cp1251(L"И"), Cp1251(L"жИзнь"),
       false},
      {"blank kept", Cp1251(L"ж...знь"), Cp1251(L"жизнь"), Cp1251(L" и"), Cp1251(L"ж изнь"), false},
      {"only the first full stop starts the gap", Cp1251(L"ж...знь..."), Cp1251(L"жизнь..."),
       Cp1251(L"и"), Cp1251(L"жизнь..."), true},
      {"gap of two at the end", Cp1251(L"рощ.."), Cp1251(L"роща"), Cp1251(L"а"), Cp1251(L"роща"),
       true},
      {"gap of one at the end", Cp1251(L"рощ."), Cp1251(L"роща"), Cp1251(L"а"), Cp1251(L"роща"),
       true},
      {"gap beyond the 255th character", longStem + "...y", longStem + "zy", "z", longStem + "zy",
       true},
      {"full stop at 256", Word(255, 'x') + "...y", Word(255, 'x') + "zy", "z",
       Word(255, 'x') + "zy", true},
  };
  for (const AnswerCase& c : cases) {
    SCOPED_TRACE(c.what);
    WordLists lists;
    for (int k = 1; k <= 10; ++k) {
      lists.GappedWords[static_cast<std::size_t>(k)] = c.gapped;
      lists.CorrectWords[static_cast<std::size_t>(k)] = c.correct;
    }
    lists.WordCount = 10;
    ExerciseTask task = NewTask();
    PressResult result = PressCheck(task, lists, c.answer);  // not applied: nothing on show
    for (int press = 0; press < 10; ++press) result = PressCheck(task, lists, c.answer);
    for (int q = 1; q <= 10; ++q) EXPECT_EQ(task.Answered[q], c.answered) << q;
    if (c.right) {
      EXPECT_EQ(result.outcome, Outcome::Success);
    } else {
      ASSERT_EQ(result.outcome, Outcome::Mistakes);
      EXPECT_EQ(result.MistakeCount, 10);
      EXPECT_EQ(result.Message, "Вы допустили 10 ошибок");
    }
  }
}

// Lists that no learner could get through: the start press refuses them the
// same way every time, and the task stays not started.
TEST(ExerciseTask, UnusableListsRefuseEveryPressAndDrawNothing) {
  struct Case {
    const char* what;
    void (*spoil)(WordLists&);
    std::string message;
  };
  const std::string mismatch = "Списки слов не подходят друг к другу: ";
  const Case cases[] = {
      {"no words", [](WordLists& l) { l.WordCount = 0; },
       "В списках слишком мало слов для задания из десяти: найдено 0"},
      {"nine words", [](WordLists& l) { l.WordCount = 9; },
       "В списках слишком мало слов для задания из десяти: найдено 9"},
      {"in2.txt not read", [](WordLists& l) { l.CorrectWords = {}; },
       mismatch + "в in2.txt нет строки 1"},
      {"an empty line in in2.txt", [](WordLists& l) { l.CorrectWords[4].clear(); },
       mismatch + "в in2.txt строка 4 пустая"},
      {"in1.txt shorter than in2.txt",
       [](WordLists& l) {
         for (std::size_t k = 8; k <= 10; ++k) l.GappedWords[k].clear();
       },
       mismatch + "в in1.txt нет строки 8"},
      {"an empty line in in1.txt", [](WordLists& l) { l.GappedWords[2].clear(); },
       mismatch + "в in1.txt строка 2 пустая"},
      {"a gapped word without its gap", [](WordLists& l) { l.GappedWords[7] = "L7ax"; },
       mismatch + "в in1.txt в строке 7 нет пропуска (точки)"},
      {"the first fault is named",
       [](WordLists& l) {
         l.GappedWords[9] = "L9";
         l.CorrectWords[3].clear();
       },
       mismatch + "в in2.txt строка 3 пустая"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WordLists lists = TenLines();
    c.spoil(lists);
    ExerciseTask task = NewTask();
    const ExerciseTask initial = task;
    for (int press = 0; press < 3; ++press) {
      try {
        PressCheck(task, lists, "x");
        ADD_FAILURE() << "no exception";
      } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.Message(), c.message);
      }
      EXPECT_EQ(task.Current, 0);
      EXPECT_EQ(task.Previous, 0);
      EXPECT_EQ(task.Picks, initial.Picks);
      EXPECT_EQ(task.Pending, initial.Pending);
    }
  }
}

// Lines past the count are never drawn, so whatever they hold is no fault.
TEST(ExerciseTask, LinesPastTheCountAreNotChecked) {
  WordLists lists = TenLines();
  lists.GappedWords[11] = "no gap";
  ExerciseTask task = NewTask();
  EXPECT_EQ(PressCheck(task, lists, "").outcome, Outcome::Question);
}

TEST(ExerciseTask, PicksAreDistinctAndInRange) {
  for (int wordCount : {10, 11, 200}) {
    SCOPED_TRACE(wordCount);
    for (int round = 0; round < 50; ++round) {
      ExerciseTask task = NewTask();
      drill::PickWords(task, wordCount);
      const std::set<int> picks(task.Picks.begin() + 1, task.Picks.end());
      ASSERT_EQ(picks.size(), 10u);
      EXPECT_GE(*picks.begin(), 1);
      EXPECT_LE(*picks.rbegin(), wordCount);
    }
  }
}

TEST(ExerciseTask, InitialState) {
  ExerciseTask task;
  task.Current = 5;
  task.Previous = 4;
  task.ShownWord = "w";
  task.Answered[3] = "a";
  task.Pending[2] = false;
  drill::InitTask(task);
  EXPECT_EQ(task.Current, 0);
  EXPECT_EQ(task.Previous, 0);
  EXPECT_EQ(task.ShownWord, "");
  EXPECT_EQ(task.Answered[3], "");
  for (int q = 1; q <= 10; ++q) EXPECT_TRUE(task.Pending[q]) << q;
}

}  // namespace

namespace {

// Windows-1251 bytes as UTF-8.
std::string Utf8(const std::string& cp1251) {
  std::string text;
  for (const char b : cp1251) {
    const char32_t c = rtl::Cp1251ToUnicode(static_cast<unsigned char>(b));
    if (c < 0x80) {
      text += static_cast<char>(c);
    } else if (c < 0x800) {
      text += static_cast<char>(0xC0 | (c >> 6));
      text += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      text += static_cast<char>(0xE0 | (c >> 12));
      text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      text += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return text;
}

// Ten words of the rule with their gaps, in Windows-1251 or, as Notepad
// saves them by default, in UTF-8.
WordLists RuleWords(bool gappedUtf8, bool correctUtf8, bool marks = false) {
  const wchar_t* gapped[] = {L"ж...раф", L"маш...на", L"ч...ща", L"щ...ка",   L"ч...до",
                             L"Ж...знь", L"ЧАЩ...",   L"ш...ло", L"щ...вель", L"кож..."};
  const wchar_t* correct[] = {L"жираф", L"машина", L"чаща", L"щука",   L"чудо",
                              L"Жизнь", L"ЧАЩА",   L"шило", L"щавель", L"кожа"};
  WordLists lists;
  for (std::size_t k = 1; k <= 10; ++k) {
    const std::string g = rtl::WideToCp1251(gapped[k - 1]), c = rtl::WideToCp1251(correct[k - 1]);
    lists.GappedWords[k] = gappedUtf8 ? Utf8(g) : g;
    lists.CorrectWords[k] = correctUtf8 ? Utf8(c) : c;
  }
  if (marks && gappedUtf8) lists.GappedWords[1].insert(0, "\xEF\xBB\xBF");
  if (marks && correctUtf8) lists.CorrectWords[1].insert(0, "\xEF\xBB\xBF");
  lists.WordCount = 10;
  return lists;
}

}  // namespace

// Lists saved as UTF-8, with the byte-order mark or without, are refused at
// the start press, naming the file and the way out; lists in Windows-1251
// never are, whatever their letters.
TEST(ExerciseTask, ListsSavedAsUtf8AreRefusedAtTheStartPress) {
  const std::string refusal =
      " сохранён в кодировке UTF-8, а тренажёр понимает только ANSI (Windows-1251) и не узнает в "
      "нём ни одного слова: откройте файл в Блокноте, выберите «Сохранить как» и кодировку ANSI "
      "или сделайте списки программой zhishi-lists";
  struct Case {
    const char* what;
    WordLists lists;
    const char* file;  // the one named, nullptr when the lists are taken
  };
  WordLists markOnly = RuleWords(false, false);
  markOnly.CorrectWords[1].insert(0, "\xEF\xBB\xBF");
  WordLists rareLetters = TenLines();
  rareLetters.CorrectWords[3] = rtl::WideToCp1251(L"Сё");  // D1 B8: U+0478 in UTF-8
  WordLists latinOnly = TenLines();
  const Case cases[] = {
      {"in1.txt in UTF-8", RuleWords(true, false), "in1.txt"},
      {"in2.txt in UTF-8", RuleWords(false, true), "in2.txt"},
      {"both, with marks", RuleWords(true, true, true), "in1.txt"},
      {"in2.txt with a mark", RuleWords(false, true, true), "in2.txt"},
      {"a mark before words in Windows-1251", markOnly, "in2.txt"},
      {"both in Windows-1251", RuleWords(false, false), nullptr},
      {"Latin letters only", latinOnly, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ExerciseTask task = NewTask();
    try {
      EXPECT_EQ(PressCheck(task, c.lists, "").outcome, Outcome::Question);
      EXPECT_EQ(c.file, nullptr) << "taken";
    } catch (const rtl::Exception& e) {
      ASSERT_NE(c.file, nullptr) << e.Message();
      EXPECT_EQ(e.Message(), std::string("Список ") + c.file + refusal);
      EXPECT_EQ(task.Current, 0);
    }
  }
  // Two Windows-1251 letters in a row are never a UTF-8 sequence, but for ё
  // or Ё after one, and a word of the rule always has them, or a letter
  // before its gap's full stop.
  std::string letters;
  for (int b = 0xC0; b <= 0xFF; ++b) letters += static_cast<char>(b);
  for (const char a : letters + "\xA8\xB8") {
    for (const char b : letters) {
      WordLists lists = TenLines();
      lists.CorrectWords[5] = std::string{a, b};
      lists.GappedWords[6] = std::string{a} + "...";
      ExerciseTask task = NewTask();
      ASSERT_NO_THROW(PressCheck(task, lists, "")) << static_cast<int>(a) << " " << int(b);
    }
  }
  // A rare word whose bytes happen to read as UTF-8, among Latin ones only:
  // no list of the rule is like it, but it shows where the line is drawn.
  ExerciseTask task = NewTask();
  EXPECT_THROW(PressCheck(task, rareLetters, ""), rtl::Exception);
}
