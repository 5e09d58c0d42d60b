// What the teachers' window shows of a words text, and the words text it
// rebuilds from a pair of lists.
#include "lists/session/word_sheet.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "fixtures.h"
#include "lists/words/make_lists.h"
#include "lists/words/text.h"
#include "lists/words/words_from_pair.h"
#include "support/sample_words.h"

namespace {

using lists::Severity;
using lists_testing::Cp;
using lists_testing::Lines;

TEST(SheetSummary, CountsInTheirRussianForms) {
  struct Case {
    int words, errors, warnings;
    const char* summary;
  };
  const Case cases[] = {
      {168, 0, 0, "168 слов, ошибок нет"},
      {21, 0, 0, "21 слово, ошибок нет"},
      {22, 0, 1, "22 слова, ошибок нет, 1 предупреждение"},
      {30, 3, 2, "3 ошибки, 2 предупреждения"},
      {30, 1, 5, "1 ошибка, 5 предупреждений"},
      {30, 11, 0, "11 ошибок"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(lists::SheetSummary(c.words, c.errors, c.warnings), c.summary)
        << c.words << " " << c.errors << " " << c.warnings;
}

// Ten sound words around a comment, a line with no letter for a gap, a
// repeated word and a marked letter.
const std::string kText =
    "# класс 2\r\nжираф\r\nчаш[и]\r\nкот\r\nчаща\r\nчудо\r\nшило\r\nчашка\r\nжираф\r\n"
    "щавель\r\nужин\r\nчасы\r\n";

TEST(ReviewWords, EveryWordLineShowsItsGappedFormAndItsFindings) {
  const lists::WordSheet sheet = lists::ReviewWords(kText, "слова");
  // Gapped form by line, as the learner will see it.
  std::vector<std::pair<int, std::string>> gapped;
  for (const lists::SheetRow& row : sheet.rows)
    if (!row.gapped.empty()) gapped.emplace_back(row.line, row.gapped);
  const std::vector<std::pair<int, std::string>> expected{
      {2, "ж...раф"}, {3, "чаш..."},  {5, "ч...ща"},    {6, "ч...до"},  {7, "ш...ло"},
      {8, "ч...шка"}, {9, "ж...раф"}, {10, "щ...вель"}, {11, "уж...н"}, {12, "ч...сы"}};
  EXPECT_EQ(gapped, expected);

  // "кот" has no letter for a gap: an error on its line, and no gapped form.
  bool kotError = false, repeatWarning = false;
  for (const lists::SheetRow& row : sheet.rows) {
    EXPECT_NE(row.line, 1) << "the comment is no word";
    if (row.line == 4) {
      kotError = row.severity == Severity::Error && row.gapped.empty() &&
                 row.remark.rfind("Ошибка: ", 0) == 0;
    }
    if (row.line == 9 && row.severity == Severity::Warning)
      repeatWarning = row.remark.rfind("Предупреждение: ", 0) == 0 &&
                      row.remark.find("строке 2") != std::string::npos;
  }
  EXPECT_TRUE(kotError);
  EXPECT_TRUE(repeatWarning);

  // The counts and the summary come from the findings of "make".
  int errors = 0, warnings = 0;
  for (const lists::Finding& f : sheet.made.findings)
    (lists::IsWarning(f.kind) ? warnings : errors)++;
  EXPECT_EQ(sheet.errors, errors);
  EXPECT_EQ(sheet.warnings, warnings);
  EXPECT_GE(errors, 1);
  EXPECT_EQ(sheet.summary, lists::SheetSummary(sheet.made.wordCount, errors, warnings));
}

// The window's text is reviewed as the UTF-8 it is: a word in another
// encoding is a bad byte on its own line, never a reason to read the whole
// text otherwise.
TEST(ReviewWords, TakesTheWindowsTextAsUtf8) {
  std::string text;
  for (const char* word :
       {"жираф", "чаща", "щука", "чудак", "шило", "чайник", "щавель", "ужин", "часы", "шуба"})
    text += std::string(word) + "\r\n";
  text += Cp(L"жизнь") + "\r\n";
  const lists::WordSheet sheet = lists::ReviewWords(text, "слова");
  ASSERT_EQ(sheet.errors, 1) << sheet.summary;
  for (const lists::SheetRow& row : sheet.rows) {
    if (row.severity == Severity::Error) {
      EXPECT_EQ(row.line, 11);
      EXPECT_NE(row.remark.find("в кодировке UTF-8"), std::string::npos) << row.remark;
    }
  }
}

TEST(ReviewWords, RowsGoByLineWithTheWholeListFirstAndOneRowPerFinding) {
  // Three words only, one of them with a bad mark: "too few" concerns the list.
  const lists::WordSheet sheet = lists::ReviewWords("чаща\r\nма[шы\r\nщука\r\n", "слова");
  ASSERT_FALSE(sheet.rows.empty());
  EXPECT_EQ(sheet.rows.front().line, 0);
  EXPECT_EQ(sheet.rows.front().severity, Severity::Error);
  for (size_t i = 1; i < sheet.rows.size(); ++i)
    EXPECT_LE(sheet.rows[i - 1].line, sheet.rows[i].line);
  // Each finding is a row; each word line without one is a row too.
  size_t findingRows = 0;
  for (const lists::SheetRow& row : sheet.rows) findingRows += row.severity != Severity::None;
  EXPECT_EQ(findingRows, sheet.made.findings.size());
  EXPECT_EQ(sheet.summary.find("ошибок нет"), std::string::npos);
}

// A sheet as a user reads it, and what make would write of it.
std::string Shown(const lists::WordSheet& sheet) {
  std::string out = sheet.summary + "\n" + std::to_string(sheet.made.wordCount) + "\n";
  for (const lists::SheetRow& row : sheet.rows)
    out += std::to_string(row.line) + "|" + row.gapped + "|" + row.remark + "|" +
           std::to_string(static_cast<int>(row.severity)) + "\n";
  for (const lists::Finding& f : sheet.made.findings)
    out += f.file + ":" + std::to_string(f.line) + ":" + std::to_string(static_cast<int>(f.kind)) +
           ":" + f.text + "\n";
  return out + sheet.made.gapped + "/" + sheet.made.correct;
}

// Words "чаща N" for N in [from, to), one a line.
std::string Numbered(int from, int to) {
  std::string text;
  for (int n = from; n < to; ++n) text += "чаща " + std::to_string(n) + "\r\n";
  return text;
}

// Edits in turn, each from the text before: the lines judged once and kept
// must give what a review of the whole text gives. An edit past the examined
// words that leaves every line a word line or not, as it was, keeps the sheet.
TEST(LineReview, EveryEditShowsWhatAWholeReviewShows) {
  struct Case {
    const char* what;
    std::string text;
    const char* name = "слова";
    bool kept = false;
  };
  const Case cases[] = {
      {"the first words", kText},
      {"a word fixed",
       "# класс 2\r\nжираф\r\nчаш[и]\r\nчудак\r\nчаща\r\nчудо\r\nшило\r\n"
       "чашка\r\nжираф\r\nщавель\r\nужин\r\nчасы\r\n"},
      {"a repeat typed above its first",
       "чудо\r\n# класс 2\r\nжираф\r\nчаш[и]\r\nчудак\r\n"
       "чаща\r\nчудо\r\nшило\r\nчашка\r\nжираф\r\nщавель\r\n"
       "ужин\r\nчасы\r\n"},
      {"a line taken out, the repeat with it",
       "чудо\r\n# класс 2\r\nжираф\r\nчаш[и]\r\n"
       "чудак\r\nчаща\r\nшило\r\nчашка\r\nжираф\r\n"
       "щавель\r\nужин\r\nчасы\r\n"},
      {"two lines joined",
       "чудо\r\n# класс 2\r\nжираф\r\nчаш[и]чудак\r\nчаща\r\nшило\r\n"
       "чашка\r\nжираф\r\nщавель\r\nужин\r\nчасы\r\n"},
      {"LF and CR alone",
       "чудо\n# класс 2\rжираф\r\nчаш[и]чудак\r\nчаща\r\nшило\r\n"
       "чашка\r\nжираф\r\nщавель\r\nужин\r\nчасы"},
      {"a bad byte and a blank line",
       "чудо\n# класс 2\rжираф\xD0\r\n\r\n  чаща \r\nшило\r\n"
       "чашка\r\nжираф\r\nщавель\r\nужин\r\nчасы"},
      {"saved under a name",
       "чудо\n# класс 2\rжираф\xD0\r\n\r\n  чаща \r\nшило\r\n"
       "чашка\r\nжираф\r\nщавель\r\nужин\r\nчасы",
       "урок.txt"},
      {"too sound to fault", Numbered(1, 21)},
      {"past the words the drill takes", Numbered(1, 1006)},
      {"a word past the examined changed", Numbered(1, 1005) + "чаща 1005а\r\n", "слова", true},
      {"a word past the examined blanked", Numbered(1, 1005) + " \r\n"},
      {"past the examined typed again", Numbered(1, 1006)},
      {"lines once past the examined brought within them", Numbered(11, 1006)},
      {"a word past them changed", Numbered(11, 1005) + "ч[у]до\r\n"},
      {"all gone", ""},
      {"typed anew", "жираф"},
  };
  lists::LineReview review;
  std::string before;
  bool first = true;
  lists::WordSheet sheet;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::optional<lists::WordSheet> revised =
        first ? review.Review(c.text, c.name) : review.Revise(before, c.text, c.name);
    EXPECT_EQ(!revised, c.kept);
    if (revised) sheet = std::move(*revised);
    EXPECT_EQ(Shown(sheet), Shown(lists::ReviewWords(c.text, c.name)));
    before = c.text;
    first = false;
  }
}

drill::WordLists PairOf(const std::vector<std::pair<std::wstring, std::wstring>>& pairs) {
  drill::WordLists lists;
  for (const auto& [gapped, correct] : pairs) {
    ++lists.WordCount;
    lists.GappedWords[static_cast<size_t>(lists.WordCount)] = Cp(gapped);
    lists.CorrectWords[static_cast<size_t>(lists.WordCount)] = Cp(correct);
  }
  return lists;
}

TEST(WordsFromPair, MarksOnlyTheLettersTheUsualRuleWouldNotPick) {
  const drill::WordLists pair = PairOf({
      {L"\u0436...\u0440\u0430\u0444", L"\u0436\u0438\u0440\u0430\u0444"},  // ж...раф жираф
      {L"\u0447\u0430\u0448...", L"\u0447\u0430\u0448\u0438"},              // чаш... чаши
      {L"\u0447...\u0449\u0430", L"\u0447\u0430\u0449\u0430"},              // ч...ща чаща
      {L"\u0447\u0430\u0449...", L"\u0447\u0430\u0449\u0430"},              // чащ... чаща
      {L"\u043c\u0430\u0448..\u043d\u0430", L"\u043c\u0430\u0448\u0438\u043d\u0430"},  // broken
  });
  EXPECT_EQ(lists::WordsFromPair(pair), "жираф\r\nчаш[и]\r\nчаща\r\nчащ[а]\r\nмашина\r\n");
}

TEST(WordsFromPair, MakingListsFromItsTextGivesTheSamePairBack) {
  // Sound words, and two with a letter the usual rule would not pick.
  std::string text;
  for (const std::wstring& word : testing_support::Spelled(testing_support::TenMarkedWords()))
    text += lists::Cp1251ToUtf8(Cp(word)) + "\n";
  const lists::MadeLists first = lists::MakeLists(text + "жасм[и]н\nшал[а]ш\n", "слова");
  // Load the made pair as the drill holds it.
  drill::WordLists loaded;
  auto fill = [&](const std::string& bytes, std::array<drill::Word, drill::MaxWords + 1>& words) {
    int k = 0;
    for (size_t at = 0; at < bytes.size();) {
      const size_t end = bytes.find("\r\n", at);
      words[static_cast<size_t>(++k)] = bytes.substr(at, end - at);
      at = end + 2;
    }
    loaded.WordCount = k;
  };
  ASSERT_FALSE(first.gapped.empty());
  fill(first.gapped, loaded.GappedWords);
  fill(first.correct, loaded.CorrectWords);
  const lists::MadeLists again = lists::MakeLists(lists::WordsFromPair(loaded), "слова");
  EXPECT_EQ(again.gapped, first.gapped);
  EXPECT_EQ(again.correct, first.correct);
}

// Which rows a change of the words changed, row by row, for the window to
// repaint only those.
TEST(ChangedRows, OnlyTheRowsThatDifferAreReported) {
  const auto sheet = [](std::vector<lists::SheetRow> rows) {
    lists::WordSheet s;
    s.rows = std::move(rows);
    return s;
  };
  const lists::SheetRow a{1, "ж_раф", "", Severity::None};
  const lists::SheetRow b{2, "ч_ща", "", Severity::None};
  const lists::SheetRow c{3, "щ_ка", "", Severity::None};
  lists::SheetRow warned = b;
  warned.remark = "повтор";
  warned.severity = Severity::Warning;
  lists::SheetRow moved = c;
  moved.line = 4;
  struct Case {
    const char* what;
    lists::WordSheet before, after;
    bool wasBlank, blank;
    bool all;
    std::vector<int> rows;
    int movedFrom = 0, movedBy = 0;
  };
  const Case cases[] = {
      {"nothing", sheet({a, b, c}), sheet({a, b, c}), false, false, false, {}},
      {"one row's finding", sheet({a, b, c}), sheet({a, warned, c}), false, false, false, {1}},
      {"a row's line", sheet({a, b, c}), sheet({a, b, moved}), false, false, false, {2}},
      {"the first and the last, not the one between",
       sheet({a, b, c}),
       sheet({warned, b, moved}),
       false,
       false,
       false,
       {0, 2}},
      {"a row more", sheet({a, b}), sheet({a, b, c}), false, false, false, {2}},
      {"a row less moves those after it",
       sheet({a, b, c}),
       sheet({a, c}),
       false,
       false,
       false,
       {1, 2},
       1,
       -1},
      {"a row more at the top",
       sheet({b, c}),
       sheet({a, b, c}),
       false,
       false,
       false,
       {0, 1, 2},
       1,
       1},
      {"a row more, the last changed too",
       sheet({a, b}),
       sheet({a, c, moved}),
       false,
       false,
       false,
       {1, 2}},
      {"the first words typed", sheet({}), sheet({}), true, false, true, {}},
      {"the words all gone", sheet({a}), sheet({a}), false, true, true, {}},
  };
  for (const Case& x : cases) {
    SCOPED_TRACE(x.what);
    const lists::SheetChange change = lists::ChangedRows(x.before, x.wasBlank, x.after, x.blank);
    EXPECT_EQ(change.all, x.all);
    if (!x.all) {
      EXPECT_EQ(change.rows, x.rows);
      EXPECT_EQ(change.movedFrom, x.movedFrom);
      EXPECT_EQ(change.movedBy, x.movedBy);
    }
  }
}

}  // namespace
