// The cards to print, read as RTF source: what goes on them, the variants'
// orders, that no text can add markup, and writing the file. The document as
// readers show it is tested by cards_reader_test.
#include "lists/words/cards.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "fixtures.h"
#include "lists/words/make_lists.h"
#include "lists/words/text.h"
#include "lists/program/command.h"
#include "support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;
using lists_testing::Cp;
using lists_testing::FolderContents;
using lists_testing::Lines;
using lists_testing::ReadBytes;
using testing_support::ScratchDirTest;
using testing_support::WriteFile;

// What an RTF reader makes of a text: the control words, with any number
// they take ("fs32", "u-3"), the groups opened and closed, and the text.
struct Tokens {
  std::vector<std::string> words;
  int opened = 0, closed = 0;
  bool unbalanced = false;  // a group closed that was not open
  std::u32string text;      // \u characters and literal ASCII; fallbacks skipped
};

Tokens Tokenize(const std::string& rtf) {
  Tokens t;
  int depth = 0;
  for (std::size_t i = 0; i < rtf.size();) {
    const char c = rtf[i];
    if (c == '{' || c == '}') {
      (c == '{' ? t.opened : t.closed)++;
      depth += c == '{' ? 1 : -1;
      t.unbalanced = t.unbalanced || depth < 0;
      ++i;
    } else if (c == '\\' && i + 1 < rtf.size()) {
      const char next = rtf[i + 1];
      if (next == '\\' || next == '{' || next == '}') {
        t.text.push_back(static_cast<unsigned char>(next));
        i += 2;
      } else if (next == '\'') {
        t.words.push_back("'");
        i += 4;
      } else {
        std::size_t end = i + 1;
        while (end < rtf.size() && std::isalpha(static_cast<unsigned char>(rtf[end]))) ++end;
        if (end < rtf.size() && rtf[end] == '-') ++end;
        while (end < rtf.size() && std::isdigit(static_cast<unsigned char>(rtf[end]))) ++end;
        const std::string word = rtf.substr(i + 1, end - i - 1);
        t.words.push_back(word.empty() ? rtf.substr(i + 1, 1) : word);
        if (end < rtf.size() && rtf[end] == ' ') ++end;
        i = std::max(end, i + 2);
        if (word.size() > 1 && word[0] == 'u' && (word[1] == '-' || std::isdigit(word[1]))) {
          const int n = std::stoi(word.substr(1));
          t.text.push_back(static_cast<char32_t>(n < 0 ? n + 0x10000 : n));
          i += rtf[i] == '\\' ? 4 : 1;  // the fallback: \'xx or one character
        }
      }
    } else {
      if (c != '\n' && c != '\r') t.text.push_back(static_cast<unsigned char>(c));
      ++i;
    }
  }
  return t;
}

// The control words by name, without their numbers ("fs32" is "fs").
std::set<std::string> WordKinds(const Tokens& t) {
  std::set<std::string> kinds;
  for (const std::string& w : t.words) kinds.insert(w.substr(0, w.find_first_of("-0123456789")));
  return kinds;
}

const char* const kHostile[] = {
    "{\\field{\\*\\fldinst DDEAUTO c:\\\\windows\\\\system32\\\\cmd.exe \"/k calc\"}}",
    "{\\field{\\*\\fldinst HYPERLINK \"http://example.invalid/\"}{\\fldrslt чаща}}",
    "{\\object\\objemb{\\*\\objdata 0105000002000000}}",
    "}}}{\\rtf1 \\par \\u1078? \\'e6 \\\\ \\",
    "\\",
    "чаща\\}",
};

TEST(RtfText, EscapesMarkupAndEverythingBeyondAscii) {
  struct Case {
    const char* utf8;
    const char* rtf;
  };
  for (const Case& c : std::vector<Case>{
           {"abc 123.", "abc 123."},
           {"a{b}c\\d", "a\\{b\\}c\\\\d"},
           {"жи", "\\u1078\\'e6\\u1080\\'e8"},
           {"Ёж", "\\u1025\\'a8\\u1078\\'e6"},
           {"№ «ш»", "\\u8470\\'b9 \\u171\\'ab\\u1096\\'f8\\u187\\'bb"},
           {"漢", "\\u28450?"},
           {"\xEF\xBF\xBD", "\\u-3?"},    // U+FFFD: RTF's numbers are signed
           {"😀", "\\u-10179?\\u-8704?"},  // a surrogate pair
           {"a\tb\r\nc\x7F", "a b  c "},  // control characters are spaces
           {"\xC3\xA9", "\\u233?"},       // é: no Windows-1251 byte
       }) {
    EXPECT_EQ(lists::RtfText(c.utf8), c.rtf) << c.utf8;
  }
}

TEST(RtfText, HostileTextAddsNoControlWordAndReadsBackWhole) {
  for (const char* text : kHostile) {
    const std::string rtf = lists::RtfText(text);
    const Tokens t = Tokenize(rtf);
    EXPECT_EQ(t.opened, 0) << rtf;
    EXPECT_EQ(t.closed, 0) << rtf;
    for (const std::string& kind : WordKinds(t)) EXPECT_TRUE(kind == "u" || kind == "'") << rtf;
    std::u32string expected;
    lists::DecodeUtf8(text, expected);
    EXPECT_TRUE(t.text == expected) << rtf;
  }
}

using lists_testing::SoundWords;

TEST(ChooseCardWords, LeavesOutWordsWithErrorsAndKeepsThoseWithWarnings) {
  // Too few words for the drill, which is no matter for a card.
  const std::string source = Lines({Cp(L"жираф"), Cp(L"кот"), Cp(L"чаща"), Cp(L"чаща"), Cp(L"чaща"),
                                    Cp(L"жужжалица"), "", Cp(L"шуло")});
  const lists::MadeLists made = lists::MakeLists(source, "w.txt");
  const lists::CardWords cards = lists::ChooseCardWords(made);
  std::vector<std::string> words;
  for (const lists::MadeWord& w : cards.words) words.push_back(w.correct);
  // кот has no gap, чaща a Latin a, шуло is no word but a slip for шило.
  EXPECT_EQ(words,
            (std::vector<std::string>{Cp(L"жираф"), Cp(L"чаща"), Cp(L"чаща"), Cp(L"жужжалица")}));
  EXPECT_EQ(cards.leftOut, 3);
  std::set<std::pair<int, bool>> said;  // line, warning
  for (const lists::Finding& f : cards.findings) {
    EXPECT_GT(f.line, 0) << f.text;
    said.insert({f.line, lists::IsWarning(f.kind)});
  }
  EXPECT_TRUE(said.count({2, false}));
  EXPECT_TRUE(said.count({4, true}));  // the repeat
  EXPECT_TRUE(said.count({5, false}));
  EXPECT_TRUE(said.count({6, true}));  // not in the dictionary
  EXPECT_TRUE(said.count({8, false}));
}

TEST(ChooseCardWords, TakesAtMostTheDrillsNumberOfWords) {
  const lists::CardWords cards = lists::ChooseCardWords(lists::MakeLists(SoundWords(230), "w"));
  ASSERT_EQ(cards.words.size(), 200u);
  EXPECT_EQ(cards.words.back().correct, Cp(L"чаща 200"));
  EXPECT_EQ(cards.leftOut, 30);
}

TEST(VariantOrders, EachVariantIsAnOrderOfAllWordsAndNoWordKeepsItsNumber) {
  for (std::size_t words : {10u, 11u, 37u, 200u}) {
    for (std::uint32_t seed : {1u, 2u, 12345u}) {
      const auto orders = lists::VariantOrders(words, lists::kMaxVariants, seed);
      ASSERT_EQ(orders.size(), 4u);
      for (std::size_t i = 0; i < words; ++i) EXPECT_EQ(orders[0][i], i);
      for (const auto& order : orders) {
        std::vector<std::size_t> sorted = order;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, orders[0]);
      }
      for (std::size_t a = 0; a < orders.size(); ++a)
        for (std::size_t b = a + 1; b < orders.size(); ++b)
          for (std::size_t i = 0; i < words; ++i)
            EXPECT_NE(orders[a][i], orders[b][i]) << words << " words, seed " << seed;
      EXPECT_EQ(lists::VariantOrders(words, 4, seed), orders) << "the same seed, the same orders";
    }
    EXPECT_NE(lists::VariantOrders(words, 2, 1)[1], lists::VariantOrders(words, 2, 2)[1]);
  }
  // Too few words to keep every number apart: still every word, once.
  const auto two = lists::VariantOrders(2, 4, 7);
  for (const auto& order : two)
    EXPECT_EQ(std::set<std::size_t>(order.begin(), order.end()).size(), 2u);
  EXPECT_EQ(lists::VariantOrders(1, 3, 7), (std::vector<std::vector<std::size_t>>(3, {0})));
}

// The control words a card document is made of; nothing a list or a title
// holds may add another, nor a group.
const std::set<std::string> kOurWords{
    "rtf",    "ansi",     "ansicpg", "deff",      "deflang",   "uc",     "fonttbl", "f",
    "froman", "fcharset", "fprq",    "info",      "title",     "paperw", "paperh",  "margl",
    "margr",  "margt",    "margb",   "widowctrl", "pard",      "plain",  "pagebb",  "qr",
    "qc",     "sa",       "sb",      "keepn",     "b",         "fs",     "lang",    "par",
    "trowd",  "trgaph",   "trleft",  "trrh",      "clvertalb", "cellx",  "intbl",   "noproof",
    "cell",   "row",      "u",       "'"};

TEST(CardsDocument, HostileWordsAndTitleStayText) {
  // Lines of markup that make takes for words: Cyrillic with braces and
  // backslashes, but no Latin letter. UTF-8, as the hostile lines.
  std::vector<std::string> lines{"жираф{\\}", "}}}чудак\\\\{{", "\\'шуба\\"};
  for (const char* h : kHostile) lines.push_back(h);
  const lists::CardWords cards =
      lists::ChooseCardWords(lists::MakeLists(Lines(lines), "hostile.txt"));
  // The three above and the last hostile line; the others have Latin letters
  // or no gap.
  ASSERT_EQ(cards.words.size(), 4u);
  for (const char* title : kHostile) {
    lists::CardOptions options;
    options.title = title;
    options.variants = 2;
    const std::string doc = lists::CardsDocument(cards.words, options);
    const Tokens t = Tokenize(doc);
    EXPECT_FALSE(t.unbalanced);
    EXPECT_EQ(t.opened, t.closed);
    std::set<std::string> unknown;
    for (const std::string& kind : WordKinds(t))
      if (!kOurWords.count(kind)) unknown.insert(kind);
    EXPECT_TRUE(unknown.empty()) << *unknown.begin() << " from " << title;
    // Our groups only: the document, its font table and font, its information
    // and title, and one bold answer letter a word.
    EXPECT_EQ(t.opened, 5 + 2 * 4);
    std::u32string shown;
    lists::DecodeUtf8(title, shown);
    EXPECT_NE(t.text.find(shown), std::u32string::npos) << title;
  }
}

TEST(CardsDocument, IsA4WithTheRussianCodePageAndTheFontDeclared) {
  const lists::CardWords cards = lists::ChooseCardWords(lists::MakeLists(SoundWords(12), "w"));
  const std::string doc = lists::CardsDocument(cards.words, {});
  EXPECT_EQ(doc.rfind("{\\rtf1\\ansi\\ansicpg1251", 0), 0u);
  for (const char* part : {"\\paperw11906\\paperh16838", "\\fcharset204", "Times New Roman;"})
    EXPECT_NE(doc.find(part), std::string::npos) << part;
  // Nothing but ASCII: every other character is escaped.
  EXPECT_TRUE(std::all_of(doc.begin(), doc.end(),
                          [](char c) { return static_cast<unsigned char>(c) < 0x80; }));
}

class CardsFileTest : public ScratchDirTest {};

TEST_F(CardsFileTest, ReplacesOnlyWithForceAndLeavesNoTemporaryFile) {
  WriteFile("cards.rtf", "old");
  std::vector<lists::Finding> found = lists::WriteCardsFile("cards.rtf", "new", false);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].kind, lists::FindingKind::FileExists);
  EXPECT_EQ(ReadBytes("cards.rtf"), "old");
  EXPECT_TRUE(lists::WriteCardsFile("cards.rtf", "new", true).empty());
  EXPECT_EQ(ReadBytes("cards.rtf"), "new");
  EXPECT_EQ(FolderContents(), (std::set<std::string>{"cards.rtf"}));
}

TEST_F(CardsFileTest, AnUnwritableTargetIsNamedInRussianAndNothingIsLeft) {
  fs::create_directory("folder.rtf");
  for (const char* target : {"none/cards.rtf", "folder.rtf"}) {
    const std::vector<lists::Finding> found = lists::WriteCardsFile(target, "{\\rtf1}", true);
    ASSERT_EQ(found.size(), 1u) << target;
    EXPECT_EQ(found[0].file, target);
    EXPECT_EQ(found[0].kind, lists::FindingKind::CannotWrite);
    EXPECT_EQ(lists::FormatFinding(found[0]).rfind(std::string(target) + ": ", 0), 0u);
    EXPECT_NE(found[0].text.find_first_of("\xD0\xD1"), std::string::npos) << found[0].text;
  }
  EXPECT_EQ(FolderContents(), (std::set<std::string>{"folder.rtf"}));
  EXPECT_TRUE(fs::is_empty("folder.rtf"));
}

TEST(DefaultCardsPath, BesideTheWordsUnderTheirName) {
  EXPECT_EQ(lists::DefaultCardsPath("slova.txt"), "slova.rtf");
  EXPECT_EQ(lists::DefaultCardsPath("d.x/слова"), "d.x/слова.rtf");
  EXPECT_EQ(lists::DefaultCardsPath("C:\\Уроки\\2.класс\\words.txt"),
            "C:\\Уроки\\2.класс\\words.rtf");
}

class CardsCommandTest : public ScratchDirTest {};

struct CardsRun {
  int code;
  lists::program::CommandOutput output;
};

CardsRun Cards(const std::vector<std::string>& args) {
  CardsRun run;
  std::vector<std::string> all{"cards"};
  all.insert(all.end(), args.begin(), args.end());
  run.code = lists::program::RunCommand(all, run.output);
  return run;
}

TEST_F(CardsCommandTest, WritesTheSoundWordsAndNamesTheOthers) {
  WriteFile("slova.txt", Lines({Cp(L"жираф"), Cp(L"кот"), Cp(L"чаща"), Cp(L"чаща")}));
  const CardsRun run = Cards({"slova.txt", "--variants", "3"});
  EXPECT_EQ(run.code, lists::program::kSound);
  EXPECT_EQ(
      run.output.out,
      "slova.txt, строка 2: ошибка: «кот»: нет буквы для пропуска (и, а или у после ж, ш, ч, щ): "
      "в этом слове нечего упражнять, его можно убрать из списка\n"
      "slova.txt, строка 4: предупреждение: слово «чаща» уже есть в строке 3\n"
      "Записаны карточки slova.rtf: 3 слова, 3 варианта; не вошло 1 слово с ошибками, "
      "1 предупреждение\n");
  const std::string doc = ReadBytes("slova.rtf");
  EXPECT_EQ(doc.rfind("{\\rtf1", 0), 0u);
  EXPECT_EQ(FolderContents(), (std::set<std::string>{"slova.txt", "slova.rtf"}));
}

TEST_F(CardsCommandTest, NothingIsWrittenWithoutASoundWordOrOverAFile) {
  WriteFile("empty.txt", "# только заметка\r\n\r\n");
  WriteFile("bad.txt", Lines({Cp(L"кот"), "{\\field{\\*\\fldinst DDEAUTO cmd}}"}));
  WriteFile("good.txt", SoundWords(10));
  WriteFile("good.rtf", "old");
  struct Case {
    std::vector<std::string> args;
    std::string last;  // the last line of the output
  };
  for (const Case& c : std::vector<Case>{
           {{"empty.txt"}, "Карточки не записаны: в списке нет ни одного слова\n"},
           {{"bad.txt"}, "Карточки не записаны: в списке нет ни одного слова без ошибок\n"},
           {{"good.txt"}, "Карточки не записаны\n"},
           {{"good.txt", "none/c.rtf", "--force"}, "Карточки не записаны\n"},
           {{"missing.txt", "m.rtf"}, "Карточки не записаны\n"},
       }) {
    const CardsRun run = Cards(c.args);
    EXPECT_EQ(run.code, lists::program::kProblems) << c.args[0];
    const std::string& out = run.output.out;
    EXPECT_EQ(out.substr(out.rfind('\n', out.size() - 2) + 1), c.last) << out;
  }
  EXPECT_EQ(Cards({"good.txt"}).output.out,
            "good.rtf: ошибка: файл уже есть; чтобы заменить его, добавьте --force\n"
            "Карточки не записаны\n");
  EXPECT_NE(Cards({"bad.txt"}).output.out.find("bad.txt, строка 2: "), std::string::npos);
  EXPECT_EQ(ReadBytes("good.rtf"), "old");
  EXPECT_EQ(FolderContents(),
            (std::set<std::string>{"empty.txt", "bad.txt", "good.txt", "good.rtf"}));
}

TEST_F(CardsCommandTest, UsageErrors) {
  WriteFile("w.rtf", SoundWords(10));
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{},
                                             {"w.txt", "a.rtf", "b.rtf"},
                                             {"w.txt", "--variants", "0"},
                                             {"w.txt", "--variants", "5"},
                                             {"w.txt", "--variants", "два"},
                                             {"w.txt", "--variants"},
                                             {"w.txt", "--title"},
                                             {"w.txt", "--quiet"}}) {
    const CardsRun run = Cards(args);
    EXPECT_EQ(run.code, lists::program::kUsageError) << testing::PrintToString(args);
    EXPECT_EQ(run.output.out, "");
    EXPECT_NE(run.output.err.find("zhishi-lists --help"), std::string::npos);
  }
  EXPECT_NE(Cards({"w.txt", "--variants", "5"}).output.err.find("от 1 до 4"), std::string::npos);
  EXPECT_EQ(FolderContents(), (std::set<std::string>{"w.rtf"}));
}

TEST_F(CardsCommandTest, ATitleOfTheTeachersOwn) {
  WriteFile("w.txt", SoundWords(10));
  // "help" as a title is a title, not a call for help.
  for (const char* title : {"Диктант {1}", "help"}) {
    const CardsRun run = Cards({"w.txt", "--title", title, "--force"});
    EXPECT_EQ(run.code, lists::program::kSound) << run.output.out;
    EXPECT_NE(ReadBytes("w.rtf").find(lists::RtfText(title) + "\\par"), std::string::npos);
  }
}

}  // namespace
