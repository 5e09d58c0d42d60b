#include "lists/words/check_lists.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "drill/word_lists.h"
#include "fixtures.h"
#include "lists/program/command.h"
#include "rtl/exceptions.h"
#include "support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;
using lists::FindingKind;
using lists_testing::Cp;
using lists_testing::Lines;
using testing_support::ScratchDirTest;
using testing_support::WriteFile;

const std::vector<std::wstring> kWords = {L"жираф",   L"чаща", L"щучий",   L"чудак",
                                          L"площадь", L"шило", L"чайник",  L"щавель",
                                          L"ужин",    L"часы", L"пружина", L"чайка"};
const std::vector<std::wstring> kGappedWords = {L"ж...раф",   L"ч...ща", L"щ...чий",   L"ч...дак",
                                                L"площ...дь", L"ш...ло", L"ч...йник",  L"щ...вель",
                                                L"уж...н",    L"ч...сы", L"пруж...на", L"ч...йка"};

// The sample pair's lines in Windows-1251, the first count of them, with
// line k replaced by a given text where asked.
std::vector<std::string> Words(const std::vector<std::wstring>& words, std::size_t count = 12,
                               std::size_t k = 0, const std::wstring& replacement = L"") {
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < count; ++i)
    lines.push_back(Cp(i + 1 == k ? replacement : words[i % words.size()]));
  return lines;
}
std::vector<std::string> Gapped(std::size_t count = 12, std::size_t k = 0,
                                const std::wstring& replacement = L"") {
  return Words(kGappedWords, count, k, replacement);
}
std::vector<std::string> Correct(std::size_t count = 12, std::size_t k = 0,
                                 const std::wstring& replacement = L"") {
  return Words(kWords, count, k, replacement);
}

std::string Utf8Lines(const std::vector<std::wstring>& words) {
  std::string text;
  for (const std::wstring& word : words) {
    for (wchar_t c : word) {
      if (c < 0x80) {
        text.push_back(static_cast<char>(c));
      } else {
        text.push_back(static_cast<char>(0xC0 | (c >> 6)));
        text.push_back(static_cast<char>(0x80 | (c & 0x3F)));
      }
    }
    text += "\r\n";
  }
  return text;
}

// The first line ends in a byte that is not UTF-8.
std::string Utf8LinesWithAStrayByte() {
  std::string first = Utf8Lines({kWords[0]});
  first.resize(first.size() - 2);
  return first + "\xFF\r\n" + Utf8Lines({kWords.begin() + 1, kWords.end()});
}

// UTF-16 little-endian with its byte-order mark, as Notepad's "Юникод".
std::string Utf16Lines(const std::vector<std::wstring>& words) {
  std::string text = "\xFF\xFE";
  for (const std::wstring& word : words) {
    for (wchar_t c : word + L"\r\n") {
      text.push_back(static_cast<char>(c & 0xFF));
      text.push_back(static_cast<char>(c >> 8));
    }
  }
  return text;
}

// A list file as a case lays it out: bytes, a folder, or nothing at all.
struct ListFileLayout {
  enum { Bytes, Folder, Missing } what = Bytes;
  std::string bytes;
};
ListFileLayout Of(std::string bytes) {
  return {ListFileLayout::Bytes, std::move(bytes)};
}
const ListFileLayout kFolder{ListFileLayout::Folder, ""};
const ListFileLayout kMissing{ListFileLayout::Missing, ""};

struct ExpectedFinding {
  std::string file;
  int line;
  FindingKind kind;
  std::string snippet;  // must appear in the message
};

struct CheckCase {
  const char* what;
  ListFileLayout in1;
  ListFileLayout in2;
  std::vector<ExpectedFinding> findings;
};

void PrintTo(const CheckCase& c, std::ostream* os) {
  *os << c.what;
}

void LayOut(const char* name, const ListFileLayout& layout) {
  if (layout.what == ListFileLayout::Bytes) WriteFile(name, layout.bytes);
  if (layout.what == ListFileLayout::Folder) fs::create_directory(name);
}

class CheckListPairTest : public ScratchDirTest, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(CheckListPairTest, NamesEachFaultAndReadsAsTheDrillDoes) {
  const CheckCase& c = GetParam();
  LayOut("in1.txt", c.in1);
  LayOut("in2.txt", c.in2);
  const lists::CheckResult result = lists::CheckListPair("");

  ASSERT_EQ(result.findings.size(), c.findings.size());
  for (std::size_t i = 0; i < c.findings.size(); ++i) {
    const lists::Finding& found = result.findings[i];
    SCOPED_TRACE(lists::FormatFinding(found));
    EXPECT_EQ(found.file, c.findings[i].file);
    EXPECT_EQ(found.line, c.findings[i].line);
    EXPECT_EQ(found.kind, c.findings[i].kind);
    EXPECT_NE(found.text.find(c.findings[i].snippet), std::string::npos);
  }

  drill::WordLists loaded;
  try {
    drill::LoadWordLists(loaded);
  } catch (const rtl::EInOutError&) {
    // What was read until the failure is what the check must have seen too.
  }
  EXPECT_EQ(result.lists.WordCount, loaded.WordCount);
  EXPECT_EQ(result.lists.GappedWords, loaded.GappedWords);
  EXPECT_EQ(result.lists.CorrectWords, loaded.CorrectWords);
}

std::vector<std::string> Joined(std::vector<std::string> lines, std::size_t k) {
  lines[k - 1] += "\r" + lines[k];
  lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(k));
  return lines;
}

std::string Numbered(const std::wstring& word, int count) {
  std::string text;
  for (int k = 1; k <= count; ++k) text += Cp(word) + std::to_string(k) + "\r\n";
  return text;
}

const std::string kPair = "in1.txt и in2.txt";

INSTANTIATE_TEST_SUITE_P(
    Pairs, CheckListPairTest,
    ::testing::Values(
        CheckCase{"Sound", Of(Lines(Gapped())), Of(Lines(Correct())), {}},
        CheckCase{"SoundWithLfEndsAndAnOldEndOfFileMark",
                  Of(Lines(Gapped(), "\n") + "\x1A"),
                  Of(Lines(Correct())),
                  {}},
        CheckCase{"In1Missing",
                  kMissing,
                  Of(Lines(Correct())),
                  {{"in1.txt", 0, FindingKind::CannotOpen, "не найден"}}},
        CheckCase{"In2IsAFolder",
                  Of(Lines(Gapped())),
                  kFolder,
                  {{"in2.txt", 0, FindingKind::CannotOpen, "не обычный файл"}}},
        CheckCase{"ByteOrderMark",
                  Of(std::string("\xEF\xBB\xBF") + Lines(Gapped())),
                  Of(Lines(Correct())),
                  {{"in1.txt", 1, FindingKind::ByteOrderMark, "BOM"}}},
        CheckCase{"Utf8Text",
                  Of(Lines(Gapped())),
                  Of(Utf8Lines(kWords)),
                  {{"in2.txt", 1, FindingKind::Utf8Text, "UTF-8"}}},
        CheckCase{"Utf8TextWithAStrayByte",
                  Of(Lines(Gapped())),
                  Of(Utf8LinesWithAStrayByte()),
                  {{"in2.txt", 1, FindingKind::Utf8Text, "UTF-8"}}},
        CheckCase{"Utf16Text",
                  Of(Lines(Gapped())),
                  Of(Utf16Lines(kWords)),
                  {{"in2.txt", 0, FindingKind::Utf16Text, "UTF-16"}}},
        CheckCase{"LatinLetterInACyrillicWord",
                  Of(Lines(Gapped())),
                  Of(Lines(Correct(12, 2, L"чaща"))),
                  {{"in2.txt", 2, FindingKind::LatinLetter, "2-й знак — латинская буква «a»"}}},
        // The drill fills a short gap at the end with the answer: right,
        // if odd to look at.
        CheckCase{"ShortGapAtTheEndIsAnsweredRight",
                  Of(Lines(Gapped(12, 2, L"хоч.."))),
                  Of(Lines(Correct(12, 2, L"хочу"))),
                  {{"in1.txt", 2, FindingKind::GapShownOddly, "«..»"}}},
        CheckCase{"CrOnlyLineEnds",
                  Of(Lines(Gapped())),
                  Of(Lines(Joined(Correct(), 5))),
                  {{"in2.txt", 5, FindingKind::CrLineEnds, "2 строки"},
                   {"in1.txt", 0, FindingKind::GappedListLonger, "после 11-й"}}},
        CheckCase{"CtrlZCutsTheListShort",
                  Of(Lines(Gapped(10)) + "\x1A" + Lines({Cp(L"пруж...на"), Cp(L"ч...йка")})),
                  Of(Lines(Correct())),
                  {{"in1.txt", 11, FindingKind::CtrlZ, "Ctrl-Z"},
                   {"in1.txt", 0, FindingKind::GappedListShorter, "после строки 10"}}},
        CheckCase{"FewerThanTen",
                  Of(Lines(Gapped(9))),
                  Of(Lines(Correct(9))),
                  {{"in2.txt", 0, FindingKind::TooFewWords, "9 слов"}}},
        CheckCase{"MoreThanTwoHundred",
                  Of(Numbered(L"ч...ща", 201)),
                  Of(Numbered(L"чаща", 201)),
                  {{"in1.txt", 201, FindingKind::TooManyWords, "201 строка"},
                   {"in2.txt", 201, FindingKind::TooManyWords, "первые 200"}}},
        CheckCase{"In1ShorterThanIn2",
                  Of(Lines(Gapped(11))),
                  Of(Lines(Correct())),
                  {{"in1.txt", 0, FindingKind::GappedListShorter, "после строки 11"}}},
        CheckCase{"In1LongerIsOnlyAWarning",
                  Of(Lines(Gapped(13))),
                  Of(Lines(Correct())),
                  {{"in1.txt", 0, FindingKind::GappedListLonger, "после 12-й"}}},
        CheckCase{"NoFullStop",
                  Of(Lines(Gapped(12, 3, L"щука"))),
                  Of(Lines(Correct())),
                  {{"in1.txt", 3, FindingKind::NoFullStop, "«щука»"}}},
        CheckCase{"GapNotThreeFullStops",
                  Of(Lines(Gapped(12, 7, L"ч..йник"))),
                  Of(Lines(Correct())),
                  {{"in1.txt", 7, FindingKind::GapNotDots, "«..й»"}}},
        CheckCase{"FullStopBeforeTheGap",
                  Of(Lines(Gapped(12, 7, L"т.е.ч...йник"))),
                  Of(Lines(Correct(12, 7, L"т.е.чайник"))),
                  {{"in1.txt", 7, FindingKind::GapNotDots, "точка перед пропуском"}}},
        CheckCase{"TrailingBlank",
                  Of(Lines(Gapped())),
                  Of(Lines(Correct(12, 4, L"чудак "))),
                  {{kPair, 4, FindingKind::DiffersOutsideGap, "пробелами в конце"}}},
        CheckCase{"TrailingBlankAfterAGapAtTheEnd",
                  Of(Lines(Gapped(12, 4, L"карандаш..."))),
                  Of(Lines(Correct(12, 4, L"карандаши "))),
                  {{kPair, 4, FindingKind::DiffersOutsideGap, "пробелами в конце"}}},
        CheckCase{"DiffersOutsideTheGap",
                  Of(Lines(Gapped())),
                  Of(Lines(Correct(12, 5, L"площать"))),
                  {{kPair, 5, FindingKind::DiffersOutsideGap, "не только в пропуске"}}},
        CheckCase{"GapFilledWithTwoLetters",
                  Of(Lines(Gapped())),
                  Of(Lines(Correct(12, 6, L"шиило"))),
                  {{kPair, 6, FindingKind::GapNotOneLetter, "2 знака, «ии»"}}},
        // What no learner types: a control character in a word, or an
        // answer that is no letter.
        CheckCase{"ControlCharacterAsTheAnswer",
                  Of(Lines(Gapped())),
                  Of(Lines(Correct(12, 2, L"ч\x01ща"))),
                  {{"in2.txt", 2, FindingKind::BadCharacter, "управляющий знак U+0001"}}},
        CheckCase{"EscapeInTheCorrectWord",
                  Of(Lines(Gapped())),
                  Of(Lines(Correct(12, 2, L"чаща\x1B"))),
                  {{"in2.txt", 2, FindingKind::BadCharacter, "U+001B"}}},
        CheckCase{"TabAsTheAnswer",
                  Of(Lines(Gapped())),
                  Of(Lines(Correct(12, 2, L"ч\tща"))),
                  {{"in2.txt", 2, FindingKind::BadCharacter, "U+0009"}}},
        CheckCase{"DeleteInTheGappedWord",
                  Of(Lines(Gapped(12, 2, L"ч...\x7Fща"))),
                  Of(Lines(Correct(12, 2, L"ча\x7Fща"))),
                  {{"in1.txt", 2, FindingKind::BadCharacter, "U+007F"},
                   {"in2.txt", 2, FindingKind::BadCharacter, "U+007F"}}},
        CheckCase{"UnassignedByteAsTheAnswer",
                  Of(Lines(Gapped())),
                  Of(Lines(Correct()).replace(Lines(Correct(1)).size() + 1, 1, "\x98")),
                  {{"in2.txt", 2, FindingKind::BadCharacter, "байт 0x98"}}},
        CheckCase{"DigitAsTheAnswer",
                  Of(Lines(Gapped())),
                  Of(Lines(Correct(12, 2, L"ч1ща"))),
                  {{kPair, 2, FindingKind::AnswerNotALetter, "на месте пропуска «1», а не буква"}}},
        CheckCase{"FullStopAsTheAnswer",
                  Of(Lines(Gapped())),
                  Of(Lines(Correct(12, 2, L"ч.ща"))),
                  {{kPair, 2, FindingKind::AnswerNotALetter, "на месте пропуска «.», а не буква"}}},
        CheckCase{
            "BlankAsTheAnswer",
            Of(Lines(Gapped())),
            Of(Lines(Correct(12, 2, L"ч ща"))),
            {{kPair, 2, FindingKind::AnswerNotALetter, "на месте пропуска пробел, а не буква"}}},
        CheckCase{"SoftHyphenAsTheAnswer",
                  Of(Lines(Gapped())),
                  Of(Lines(Correct(12, 2, L"ч\u00ADща"))),
                  {{kPair, 2, FindingKind::AnswerNotALetter, "мягкий перенос, а не буква"}}},
        // As make tells them: a word that stands twice, whatever its case,
        // unless its pair is faulty anyway.
        CheckCase{"RepeatedWord",
                  Of(Lines(Gapped(12, 12, L"Ч...ща"))),
                  Of(Lines(Correct(12, 12, L"Чаща"))),
                  {{"in2.txt", 12, FindingKind::DuplicateWord, "«Чаща» уже есть в строке 2"}}},
        CheckCase{"RepeatInAFaultyPairIsNotTold",
                  Of(Lines(Gapped(12, 12, L"ч...щ"))),
                  Of(Lines(Correct(12, 12, L"чаща"))),
                  {{kPair, 12, FindingKind::DiffersOutsideGap, "не только в пропуске"}}},
        // What the pupil sees beside the word: a comma, a sentence's full
        // stop (after the word, or right after the gap's three), a capital
        // to type.
        CheckCase{"CommaBetweenTwoWords",
                  Of(Lines(Gapped(12, 6, L"ш...ло, жук"))),
                  Of(Lines(Correct(12, 6, L"шило, жук"))),
                  {{kPair, 6, FindingKind::CommaInLine, "«ш...ло, жук»: в строке запятая"}}},
        CheckCase{"FullStopAfterTheWord",
                  Of(Lines(Gapped(12, 9, L"уж...н."))),
                  Of(Lines(Correct(12, 9, L"ужин."))),
                  {{kPair, 9, FindingKind::FullStopAfterWord, "«уж...н.»: после слова"}}},
        CheckCase{"FullStopRightAfterTheGap",
                  Of(Lines(Gapped(12, 4, L"хоч...."))),
                  Of(Lines(Correct(12, 4, L"хочу."))),
                  {{kPair, 4, FindingKind::FullStopAfterWord, "«хоч....»: после пропуска"}}},
        CheckCase{"CapitalInTheGap",
                  Of(Lines(Gapped(12, 2, L"Ч...ЩА"))),
                  Of(Lines(Correct(12, 2, L"ЧАЩА"))),
                  {{kPair, 2, FindingKind::CapitalInGap, "заглавную букву «А»"}}},
        CheckCase{"GapFilledWithNothing",
                  Of(Lines(Gapped())),
                  Of(Lines(Correct(12, 6, L"шло"))),
                  {{kPair, 6, FindingKind::GapNotOneLetter, "нет ни одной буквы"}}}));

TEST(CheckSummary, CountsInRussian) {
  struct Case {
    int pairs, problems, warnings;
    const char* text;
  };
  for (const Case& c : std::vector<Case>{
           {187, 0, 0, "Проверено 187 пар слов: ошибок нет"},
           {1, 1, 0, "Проверена 1 пара слов: 1 ошибка"},
           {22, 3, 0, "Проверено 22 пары слов: 3 ошибки"},
           {11, 11, 0, "Проверено 11 пар слов: 11 ошибок"},
           {21, 112, 1, "Проверена 21 пара слов: 112 ошибок, 1 предупреждение"},
           {0, 0, 4, "Проверено 0 пар слов: ошибок нет, 4 предупреждения"},
       }) {
    EXPECT_EQ(lists::CheckSummary(c.pairs, c.problems, c.warnings), c.text);
  }
}

}  // namespace
