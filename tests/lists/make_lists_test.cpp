#include "lists/words/make_lists.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "fixtures.h"
#include "lists/program/command.h"
#include "lists/words/decode.h"
#include "lists/words/file_errors.h"
#include "lists/words/text.h"
#include "support/scratch_dir.h"
#include "support/file_error.h"

namespace {

namespace fs = std::filesystem;
using lists::FindingKind;
using lists_testing::Cp;
using lists_testing::FolderContents;
using lists_testing::Lines;
using lists_testing::ReadBytes;
using testing_support::ScratchDirTest;
using testing_support::WriteFile;

// A teacher's list: a comment, a blank line, blanks around a word, a marked
// letter the rule would not pick (it would take чашечка's first а), a word with
// two candidates (чаща), mixed line ends and none after the last word.
const std::string kSource =
    "# мой список\r\n\r\n  жираф \r\nчаш[е]чка\nчаща\rчудак\nплощадь\nшило\nчайник\n"
    "щавель\n\tужин\nчасы";
const std::string kGapped =
    Lines({Cp(L"ж...раф"), Cp(L"чаш...чка"), Cp(L"ч...ща"), Cp(L"ч...дак"), Cp(L"площ...дь"),
           Cp(L"ш...ло"), Cp(L"ч...йник"), Cp(L"щ...вель"), Cp(L"уж...н"), Cp(L"ч...сы")});
const std::string kCorrect =
    Lines({Cp(L"жираф"), Cp(L"чашечка"), Cp(L"чаща"), Cp(L"чудак"), Cp(L"площадь"), Cp(L"шило"),
           Cp(L"чайник"), Cp(L"щавель"), Cp(L"ужин"), Cp(L"часы")});

std::string Numbered(int count) {
  std::string text;
  for (int k = 1; k <= count; ++k) text += "чаща" + std::to_string(k) + "\n";
  return text;
}

// The text as Notepad's "Юникод" saves it: UTF-16 with its byte-order mark.
std::string Utf16(const std::string& utf8, bool bigEndian) {
  std::u32string text;
  lists::DecodeUtf8(utf8, text);
  std::string bytes;
  auto unit = [&](char32_t u) {
    const char high = static_cast<char>(u >> 8), low = static_cast<char>(u & 0xFF);
    bytes += bigEndian ? std::string{high, low} : std::string{low, high};
  };
  unit(0xFEFF);
  for (char32_t c : text) unit(c);
  return bytes;
}

struct Expected {
  int line;
  FindingKind kind;
  std::string snippet;  // must appear in the message
};

struct MakeCase {
  const char* what;
  std::string source;
  std::vector<Expected> findings;
  bool made;  // the pair is the sample one, with extra appended
  std::string extraGapped = "";
  std::string extraCorrect = "";
  // For made-up letter runs, which the dictionary rightly questions too (and,
  // in capitals, the letter in the gap).
  bool onlyFormat = false;
};

void PrintTo(const MakeCase& c, std::ostream* os) {
  *os << c.what;
}

class MakeListsTest : public ::testing::TestWithParam<MakeCase> {};

TEST_P(MakeListsTest, MakesThePairOrSaysWhyNot) {
  const MakeCase& c = GetParam();
  lists::MadeLists made = lists::MakeLists(c.source, "words.txt");
  if (c.onlyFormat) {
    std::erase_if(made.findings, [](const lists::Finding& f) {
      return f.kind == FindingKind::AmbiguousGap || f.kind == FindingKind::NotInDictionary ||
             f.kind == FindingKind::MistypedGap || f.kind == FindingKind::CapitalInGap;
    });
  }
  ASSERT_EQ(made.findings.size(), c.findings.size());
  for (std::size_t i = 0; i < c.findings.size(); ++i) {
    SCOPED_TRACE(lists::FormatFinding(made.findings[i]));
    EXPECT_EQ(made.findings[i].file, "words.txt");
    EXPECT_EQ(made.findings[i].line, c.findings[i].line);
    EXPECT_EQ(made.findings[i].kind, c.findings[i].kind);
    EXPECT_NE(made.findings[i].text.find(c.findings[i].snippet), std::string::npos);
  }
  if (c.made) {
    EXPECT_EQ(made.gapped, kGapped + c.extraGapped);
    EXPECT_EQ(made.correct, kCorrect + c.extraCorrect);
  } else {
    EXPECT_EQ(made.gapped, "");
    EXPECT_EQ(made.correct, "");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Sources, MakeListsTest,
    ::testing::Values(
        MakeCase{"Utf8", kSource, {}, true},
        MakeCase{"Utf8WithByteOrderMark", "\xEF\xBB\xBF" + kSource, {}, true},
        MakeCase{"Windows1251",
                 Cp(L"# мой список\r\n\r\n  жираф \r\nчаш[е]чка\nчаща\rчудак\n"
                    L"площадь\nшило\nчайник\nщавель\n\tужин\nчасы"),
                 {},
                 true},
        MakeCase{"Utf16LittleEndian", Utf16(kSource, false), {}, true},
        MakeCase{"Utf16BigEndian", Utf16(kSource, true), {}, true},
        // One stray byte names its own line only; the rest is still UTF-8.
        MakeCase{"Utf8WithOneBadByte",
                 kSource + "\nча\xFFща\nшалаш",
                 {{13, FindingKind::BadUtf8, "UTF-8"}},
                 false},
        // A capital in the gap must be typed as one.
        MakeCase{"CapitalsFindTheGapAsLowerCaseDoes",
                 kSource + "\nЩупальце\nЖИЗНЬ",
                 {{14, FindingKind::CapitalInGap, "заглавную букву «И»"}},
                 true,
                 Cp(L"Щ...пальце\r\nЖ...ЗНЬ\r\n"),
                 Cp(L"Щупальце\r\nЖИЗНЬ\r\n")},
        MakeCase{"DuplicateIsAWarning",
                 kSource + "\nчаща",
                 {{13, FindingKind::DuplicateWord, "строке 5"}},
                 true,
                 Cp(L"ч...ща\r\n"),
                 Cp(L"чаща\r\n")},
        MakeCase{"DuplicateWhateverTheCase",
                 kSource + "\nЧаща",
                 {{13, FindingKind::DuplicateWord, "«Чаща» уже есть в строке 5"}},
                 true,
                 Cp(L"Ч...ща\r\n"),
                 Cp(L"Чаща\r\n")},
        // The pupil sees the line whole: two words, or a sentence's end.
        MakeCase{"CommaBetweenTwoWords",
                 kSource + "\nшило, жук",
                 {{13, FindingKind::CommaInLine, "«ш...ло, жук»: в строке запятая"}},
                 true,
                 Cp(L"ш...ло, жук\r\n"),
                 Cp(L"шило, жук\r\n")},
        MakeCase{"FullStopAfterTheWord",
                 kSource + "\nужин.",
                 {{13, FindingKind::FullStopAfterWord, "«уж...н.»: после слова стоит точка"}},
                 true,
                 Cp(L"уж...н.\r\n"),
                 Cp(L"ужин.\r\n")},
        MakeCase{"FullStopRightAfterTheGap",
                 kSource + "\nхоч[у].",
                 {{13, FindingKind::FullStopAfterWord, "«хоч....»: после пропуска стоит точка"}},
                 true,
                 Cp(L"хоч....\r\n"),
                 Cp(L"хочу.\r\n")},
        MakeCase{"LatinLetterInACyrillicWord",
                 kSource + "\nчaща",
                 {{13, FindingKind::LatinLetter, "2-й знак — латинская буква «a»"}},
                 false},
        MakeCase{"NoLetterToPractise",
                 kSource + "\nдом",
                 {{13, FindingKind::NoGapLetter, "«дом»"}},
                 false},
        // No gap letter because the word breaks the very rule: it is named.
        MakeCase{"RuleBrokenWhereTheGapWouldBe",
                 kSource + "\nшыло",
                 {{13, FindingKind::RuleBroken,
                   "«шыло»: после «ш» пишется «и», а не «ы» — вероятно, имелось в виду «шило»"}},
                 false},
        MakeCase{"RuleBrokenTwiceInAPhraseInCapitals",
                 kSource + "\nгустая ЧЯЩЯ",
                 {{13, FindingKind::RuleBroken, "имелось в виду «густая ЧАЩА»"}},
                 false},
        // Exceptions to the rule are words: no gap, nothing to mend.
        MakeCase{"AnExceptionNeedsItsGapMarked",
                 kSource + "\nжюри",
                 {{13, FindingKind::NoGapLetter, "отметьте букву скобками"}},
                 false},
        MakeCase{"StressMarkNotInWindows1251",
                 kSource + "\nжи\u0301вот",
                 {{13, FindingKind::BadCharacter, "U+0301"}},
                 false},
        MakeCase{"ControlCharacterInAWord",
                 kSource + "\nчу\x1A"
                           "до",
                 {{13, FindingKind::BadCharacter, "U+001A"}},
                 false},
        MakeCase{"FullStopBeforeTheGap",
                 kSource + "\nт.е.чаща",
                 {{13, FindingKind::FullStopBeforeGap, "«т.е.чаща»"}},
                 false},
        MakeCase{"MarkOfTwoLetters",
                 kSource + "\nмаш[ин]а",
                 {{13, FindingKind::BadMark, "маш[и]на"}},
                 false},
        MakeCase{
            "UnclosedMark", kSource + "\nмаш[ина", {{13, FindingKind::BadMark, "маш[и]на"}}, false},
        MakeCase{"FewerThanTen",
                 "жираф\nчаща\nщучий\nчудак\nшило\nчайник\nщавель\nужин\nчасы\n",
                 {{0, FindingKind::TooFewWords, "9 слов"}},
                 false},
        MakeCase{"MoreThanTwoHundred",
                 "# 201\n" + Numbered(201),
                 {{202, FindingKind::TooManyWords, "201"}},
                 false},
        // Windows-1251 bytes that read as UTF-8 too ("ЖЁ" is C6 A8): check
        // would take the made files for UTF-8.
        MakeCase{"MadeFilesThatWouldReadAsUtf8",
                 "Ж[Ё]\nЖ[Ё]Ж\nЖ[Ё]ЖЁ\nЖ[Ё]ЖЁЖЁ\nШ[Ё]\nШ[Ё]Ш\nЧ[Ё]\nЧ[Ё]Ч\nЩ[Ё]\nЩ[Ё]Щ",
                 {{0, FindingKind::BadCharacter, "UTF-8"}},
                 false,
                 "",
                 "",
                 true}));

// Each word line is kept with what was made of it, faulty ones too, so that a
// window can show the gapped form beside the findings.
TEST(MakeLists, RecordsEveryWordLine) {
  const lists::MadeLists made = lists::MakeLists("# список\nшило\n\nдом\nмаш[и]на\nчaща", "w.txt");
  struct Word {
    int line;
    std::string correct, gapped;
    int gap;
  };
  const Word expected[] = {{2, Cp(L"шило"), Cp(L"ш...ло"), 1},
                           {4, Cp(L"дом"), "", -1},
                           {5, Cp(L"машина"), Cp(L"маш...на"), 3},
                           {6, Cp(L"ч") + "a" + Cp(L"ща"), "", -1}};
  ASSERT_EQ(made.words.size(), std::size(expected));
  for (std::size_t i = 0; i < made.words.size(); ++i) {
    SCOPED_TRACE(expected[i].line);
    EXPECT_EQ(made.words[i].line, expected[i].line);
    EXPECT_EQ(made.words[i].correct, expected[i].correct);
    EXPECT_EQ(made.words[i].gapped, expected[i].gapped);
    EXPECT_EQ(made.words[i].gap, expected[i].gap);
  }
}

// make never writes a word that check would refuse: a control character in
// the word or as the marked letter, or a mark that is no letter.
TEST(MakeLists, NeverWritesAControlCharacterOrAnAnswerThatIsNoLetter) {
  struct Case {
    std::string line;  // UTF-8
    FindingKind kind;
  };
  const Case cases[] = {
      {"ч\x01ща", FindingKind::BadCharacter},
      {"ча\x1Bща", FindingKind::BadCharacter},
      {"ча\tща", FindingKind::BadCharacter},
      {"ча\x7Fща", FindingKind::BadCharacter},
      {"ча\xC2\x98ща", FindingKind::BadCharacter},
      {"ч[\x01]ща", FindingKind::BadMark},
      {"ч[1]ща", FindingKind::BadMark},
      {"ч[.]ща", FindingKind::BadMark},
      {"ч[ ]ща", FindingKind::BadMark},
      {"ч[\xC2\xAD]ща", FindingKind::BadMark},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.line));
    std::string source;
    for (int k = 1; k <= 10; ++k) source += "щука " + std::to_string(k) + "\r\n";
    source += c.line + "\r\n";
    const lists::MadeLists made = lists::MakeLists(source, "w.txt");
    const std::vector<lists::Finding> errors = lists::ErrorsOnly(made.findings);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].kind, c.kind) << errors[0].text;
    EXPECT_EQ(errors[0].line, 11);
    EXPECT_EQ(made.gapped, "");
  }
}

TEST(MakeLists, UsualGapIsTheFirstPractisedVowelAfterASibilant) {
  for (const auto& [word, gap] : std::vector<std::pair<std::u32string, int>>{{U"чаща", 1},
                                                                             {U"ЧАЩА", 1},
                                                                             {U"площадь", 4},
                                                                             {U"ужин", 2},
                                                                             {U"Щука", 1},
                                                                             {U"жёлудь", -1},
                                                                             {U"дом", -1},
                                                                             {U"", -1},
                                                                             {U"ж", -1}}) {
    EXPECT_EQ(lists::UsualGap(word), gap) << lists::ToUtf8(word);
  }
}

// The all-or-nothing write, run through the command as a teacher would.
class WriteListPairTest : public ScratchDirTest {
 protected:
  void SetUp() override {
    ScratchDirTest::SetUp();
    WriteFile("words.txt", kSource);
  }
  int Make(std::vector<std::string> args) {
    args.insert(args.begin(), {"make", "words.txt"});
    lists::program::CommandOutput output;
    const int code = lists::program::RunCommand(args, output);
    out_ = output.out + output.err;
    return code;
  }
  std::string out_;
};

TEST_F(WriteListPairTest, WritesBothIntoTheFolderAndNothingElse) {
  fs::create_directory("lists");
  ASSERT_EQ(Make({"lists"}), lists::program::kSound) << out_;
  EXPECT_EQ(ReadBytes("lists/in1.txt"), kGapped);
  EXPECT_EQ(ReadBytes("lists/in2.txt"), kCorrect);
  EXPECT_EQ(std::distance(fs::directory_iterator("lists"), fs::directory_iterator()), 2);
  EXPECT_NE(out_.find("10 слов"), std::string::npos) << out_;
}

TEST_F(WriteListPairTest, NeverReplacesAnExistingFileUnasked) {
  WriteFile("in2.txt", "old");
  EXPECT_EQ(Make({}), lists::program::kProblems);
  EXPECT_NE(out_.find("in2.txt: ошибка: файл уже есть"), std::string::npos) << out_;
  EXPECT_EQ(ReadBytes("in2.txt"), "old");
  EXPECT_EQ(FolderContents(), (std::set<std::string>{"words.txt", "in2.txt"}));

  ASSERT_EQ(Make({"--force"}), lists::program::kSound) << out_;
  EXPECT_EQ(ReadBytes("in1.txt"), kGapped);
  EXPECT_EQ(ReadBytes("in2.txt"), kCorrect);
  EXPECT_EQ(FolderContents(), (std::set<std::string>{"words.txt", "in1.txt", "in2.txt"}));
}

TEST_F(WriteListPairTest, FailedSecondFileLeavesTheFirstAsItWas) {
  WriteFile("in1.txt", "old");
  fs::create_directory("in2.txt");
  EXPECT_EQ(Make({"--force"}), lists::program::kProblems);
  EXPECT_NE(out_.find("in2.txt: ошибка: не удалось записать файл: доступ запрещён"),
            std::string::npos)
      << out_;
  EXPECT_NE(out_.find("файлы in1.txt и in2.txt остались как были"), std::string::npos) << out_;
  EXPECT_EQ(out_.find(".zhishi-"), std::string::npos) << out_;
  EXPECT_EQ(ReadBytes("in1.txt"), "old");
  EXPECT_TRUE(fs::is_directory("in2.txt"));
  EXPECT_TRUE(fs::is_empty("in2.txt"));
  EXPECT_EQ(FolderContents(), (std::set<std::string>{"words.txt", "in1.txt", "in2.txt"}));

  fs::remove("in1.txt");
  EXPECT_EQ(Make({"--force"}), lists::program::kProblems);
  EXPECT_NE(out_.find("остались как были"), std::string::npos) << out_;
  EXPECT_EQ(FolderContents(), (std::set<std::string>{"words.txt", "in2.txt"}));
}

TEST_F(WriteListPairTest, FailedFirstFileLeavesBothAsTheyWere) {
  fs::create_directory("in1.txt");
  WriteFile("in2.txt", "old");
  EXPECT_EQ(Make({"--force"}), lists::program::kProblems);
  EXPECT_NE(out_.find("in1.txt: ошибка: не удалось записать файл: доступ запрещён"),
            std::string::npos)
      << out_;
  EXPECT_NE(out_.find("остались как были"), std::string::npos) << out_;
  EXPECT_TRUE(fs::is_empty("in1.txt"));
  EXPECT_EQ(ReadBytes("in2.txt"), "old");
  EXPECT_EQ(FolderContents(), (std::set<std::string>{"words.txt", "in1.txt", "in2.txt"}));
}

// A list a scanner holds for a moment as its new one is renamed into place,
// the first or the second, is waited for as any replaced file is.
TEST_F(WriteListPairTest, AListHeldForAMomentIsWaitedFor) {
  const lists::MadeLists made = lists::MakeLists(kSource, "words.txt");
  for (const char* held : {"in1.txt", "in2.txt"}) {
    SCOPED_TRACE(held);
    WriteFile("in1.txt", "old1");
    WriteFile("in2.txt", "old2");
    const lists::FileOps system = lists::FileOps::System();
    lists::FileOps ops = system;
    int refused = 0;
    ops.rename = [&](const std::string& from, const std::string& to, lists::files::FileError& error,
                     bool& busy) {
      if (fs::path(to).filename() == held && refused < 2) {
        ++refused;
        busy = true;
        error = testing_support::SystemFailure(lists::kSharingViolation);
        return false;
      }
      return system.rename(from, to, error, busy);
    };
    EXPECT_TRUE(lists::WriteListPair("", made, true, ops).empty());
    EXPECT_EQ(refused, 2);
    EXPECT_EQ(ReadBytes("in1.txt"), kGapped);
    EXPECT_EQ(ReadBytes("in2.txt"), made.correct);
    EXPECT_EQ(FolderContents(), (std::set<std::string>{"words.txt", "in1.txt", "in2.txt"}));
  }
}

// A journal the start cannot read now is not taken for done: it stays, and so
// does the new list it names, for a later start.
TEST_F(WriteListPairTest, AJournalThatCannotBeReadStaysWithTheListItNames) {
  WriteFile("in~pair.tmp", std::string(lists::files::kMaxInputSize + 1, '#'));
  WriteFile("in2~123.tmp", "new2");
  EXPECT_FALSE(lists::FinishListPair(""));
  EXPECT_EQ(FolderContents(), (std::set<std::string>{"words.txt", "in~pair.tmp", "in2~123.tmp"}));
}

// Each step of the pair failing, and the undoing failing too: the finding
// says what is now where; what the undoing could not do, the next start does.
struct FailureCase {
  const char* what;
  bool oldFiles;                     // in1.txt and in2.txt are there before
  std::vector<std::string> failing;  // "write tmp1", "rename tmp2>in2", "rename tmp1>in1#2"...
  std::string in1;                   // what in1.txt holds afterwards; "" none, "new"
  std::string file;                  // the finding's file
  std::vector<std::string> says;
};

void PrintTo(const FailureCase& c, std::ostream* os) {
  *os << c.what;
}

// The step an operation is, named by the files it touches: in1 and in2 for
// the lists, tmp1 and tmp2 for their side files, journal for the pair's.
std::string Role(const std::string& path) {
  const std::string name = fs::path(path).filename().string();
  if (name.starts_with("in~pair")) return "journal";
  const std::string list = name.substr(0, 3) == "in1" ? "1" : "2";
  if (name.size() > 4 && name.substr(name.size() - 4) == ".tmp") return "tmp" + list;
  return "in" + list;
}

class WriteFailureTest : public ScratchDirTest,
                         public ::testing::WithParamInterface<FailureCase> {};

TEST_P(WriteFailureTest, SaysWhatIsLeftWhere) {
  const FailureCase& c = GetParam();
  if (c.oldFiles) {
    WriteFile("in1.txt", "old1");
    WriteFile("in2.txt", "old2");
  }
  std::map<std::string, int> times;
  auto fails = [&](const std::string& step) {
    const std::string nth = step + "#" + std::to_string(++times[step]);
    return std::find(c.failing.begin(), c.failing.end(), step) != c.failing.end() ||
           std::find(c.failing.begin(), c.failing.end(), nth) != c.failing.end();
  };
  const lists::FileOps system = lists::FileOps::System();
  const lists::files::FileError denied = testing_support::SystemFailure(lists::kAccessDenied);
  lists::FileOps ops = system;
  ops.writeNewFile = [&](const std::string& path, std::string_view bytes, bool flush,
                         lists::files::FileError& error) {
    if (fails("write " + Role(path))) return error = denied, false;
    return system.writeNewFile(path, bytes, flush, error);
  };
  ops.rename = [&](const std::string& from, const std::string& to, lists::files::FileError& error,
                   bool& busy) {
    busy = false;
    if (fails("rename " + Role(from) + ">" + Role(to))) return error = denied, false;
    return system.rename(from, to, error, busy);
  };
  ops.remove = [&](const std::string& path) {
    return !fails("remove " + Role(path)) && system.remove(path);
  };
  const lists::MadeLists made = lists::MakeLists(kSource, "words.txt");
  const std::vector<lists::Finding> findings = lists::WriteListPair("", made, true, ops);

  ASSERT_EQ(findings.size(), 1u);
  const std::string& text = findings[0].text;
  EXPECT_EQ(findings[0].kind, FindingKind::CannotWrite);
  EXPECT_EQ(findings[0].file, c.file);
  EXPECT_EQ(
      text.rfind("не удалось записать файл: " + lists::SystemErrorText(lists::kAccessDenied) + "; ",
                 0),
      0u)
      << text;
  for (const std::string& part : c.says) EXPECT_NE(text.find(part), std::string::npos) << part;

  // What is on disk.
  const std::string in1 = c.in1 == "new" ? kGapped : c.in1;
  EXPECT_EQ(fs::exists("in1.txt") ? ReadBytes("in1.txt") : "", in1);
  EXPECT_EQ(fs::exists("in2.txt") ? ReadBytes("in2.txt") : "", c.oldFiles ? "old2" : "");
  std::set<std::string> others = FolderContents();
  others.erase("in1.txt");
  others.erase("in2.txt");
  if (c.in1 != "new") {
    EXPECT_TRUE(others.empty()) << *others.begin();
    return;
  }
  // A pair that does not match is left with its journal, which the next
  // start follows to one pair: the old one, the new one, or none.
  EXPECT_TRUE(others.contains("in~pair.tmp"));
  EXPECT_TRUE(lists::FinishListPair(""));
  const std::string in1After = fs::exists("in1.txt") ? ReadBytes("in1.txt") : "";
  const std::string in2After = fs::exists("in2.txt") ? ReadBytes("in2.txt") : "";
  const bool oldPair =
      in1After == (c.oldFiles ? "old1" : "") && in2After == (c.oldFiles ? "old2" : "");
  EXPECT_TRUE(oldPair || (in1After == kGapped && in2After == made.correct)) << in1After;
  std::set<std::string> lists;
  for (const char* name : {"in1.txt", "in2.txt"})
    if (fs::exists(name)) lists.insert(name);
  EXPECT_EQ(FolderContents(), lists);
}

const std::string kAsTheyWere = "файлы in1.txt и in2.txt остались как были";

INSTANTIATE_TEST_SUITE_P(
    Steps, WriteFailureTest,
    ::testing::Values(
        FailureCase{"NewFirstNotWritten", true, {"write tmp1"}, "old1", "in1.txt", {kAsTheyWere}},
        FailureCase{"NewSecondNotWritten", true, {"write tmp2"}, "old1", "in2.txt", {kAsTheyWere}},
        FailureCase{"JournalNotWritten", true, {"write journal"}, "old1", "in1.txt", {kAsTheyWere}},
        FailureCase{"JournalNotPutInPlace",
                    true,
                    {"rename journal>journal"},
                    "old1",
                    "in1.txt",
                    {kAsTheyWere}},
        FailureCase{
            "NewFirstNotPutInPlace", true, {"rename tmp1>in1"}, "old1", "in1.txt", {kAsTheyWere}},
        FailureCase{
            "NewSecondNotPutInPlace", true, {"rename tmp2>in2"}, "old1", "in2.txt", {kAsTheyWere}},
        FailureCase{"NewSecondNotPutInPlaceNorTheOldFirstBack",
                    true,
                    {"rename tmp2>in2", "rename tmp1>in1#2"},
                    "new",
                    "in2.txt",
                    {"новый in1.txt уже на месте, а in2.txt остался прежним"}},
        FailureCase{"NewSecondNotPutInPlaceNorTheWayBackWritten",
                    true,
                    {"rename tmp2>in2", "write tmp1#2"},
                    "new",
                    "in2.txt",
                    {"новый in1.txt уже на месте, а in2.txt остался прежним"}},
        FailureCase{"NoOldListsAndTheSecondNotPutInPlace",
                    false,
                    {"rename tmp2>in2"},
                    "",
                    "in2.txt",
                    {kAsTheyWere}},
        FailureCase{"NoOldListsAndTheNewFirstStuck",
                    false,
                    {"rename tmp2>in2", "remove in1#1"},
                    "new",
                    "in2.txt",
                    {"новый in1.txt уже на месте, а in2.txt нет",
                     "удалите in1.txt или сделайте списки снова"}}));

TEST_F(WriteListPairTest, RefusedSourceWritesNothing) {
  WriteFile("words.txt", kSource + "\nдом");
  EXPECT_EQ(Make({}), lists::program::kProblems);
  EXPECT_NE(out_.find("words.txt, строка 13: ошибка: «дом»"), std::string::npos) << out_;
  EXPECT_NE(out_.find("Файлы не записаны: 1 ошибка"), std::string::npos) << out_;
  fs::remove("words.txt");
  EXPECT_EQ(Make({}), lists::program::kProblems);
  EXPECT_NE(out_.find("words.txt: ошибка: не удалось прочитать файл: файл не найден"),
            std::string::npos)
      << out_;
  EXPECT_TRUE(FolderContents().empty());
}

}  // namespace
