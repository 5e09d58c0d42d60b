#include "drill/list_rules.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using drill::Word;

// The fill is the drill's, and a pair is sound exactly when some answer
// turns the gapped word into the correct one through it.
TEST(ListRules, AnswerIsWhatTheFillNeeds) {
  struct Case {
    Word gapped;
    Word correct;
    std::optional<Word> answer;
  };
  const Case cases[] = {
      {"zh...zn", "zhizn", "i"},
      {"zh...zn", "zhiizn", "ii"},
      {"ab...c", "abc", ""},
      {"ro..", "roa", "a"},  // a short gap at the end takes what is left
      {"ro.", "roa", "a"},
      {"ro", "roa", "a"},  // no gap: the answer is appended
      {"", "a", "a"},
      {"a...b...", "axb...", "x"},  // only the first full stop starts the gap
      {"zh...zn", "zhizm", std::nullopt},
      {"zh...zn", "shizn", std::nullopt},
      {"zh...zn ", "zhizn", std::nullopt},
      {"zh...zn", "zn", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gapped + " / " + c.correct);
    EXPECT_EQ(drill::AnswerFor(c.gapped, c.correct), c.answer);
    if (c.answer) {
      EXPECT_EQ(drill::FillGap(c.gapped, drill::GapIndex(c.gapped), *c.answer), c.correct);
    }
  }
}

TEST(ListRules, MadeGapIsFoundAndFilledBack) {
  const Word correct = "shina";
  const Word gapped = drill::MakeGapped(correct, 2);
  EXPECT_EQ(gapped, "sh...na");
  EXPECT_EQ(drill::GapIndex(gapped), 2u);
  EXPECT_EQ(drill::AnswerFor(gapped, correct), Word("i"));
}

TEST(ListRules, PluralFormFollowsTheCount) {
  struct Case {
    long count;
    const char* form;
  };
  for (const Case& c :
       {Case{0, "many"}, Case{1, "one"}, Case{2, "few"}, Case{4, "few"}, Case{5, "many"},
        Case{11, "many"}, Case{12, "many"}, Case{14, "many"}, Case{21, "one"}, Case{22, "few"},
        Case{101, "one"}, Case{111, "many"}, Case{-3, "few"}}) {
    EXPECT_STREQ(drill::PluralForm(c.count, "one", "few", "many"), c.form) << c.count;
  }
}

}  // namespace
