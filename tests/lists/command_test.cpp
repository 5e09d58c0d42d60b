#include "lists/program/command.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "fixtures.h"
#include "lists/files/files.h"
#include "lists/words/decode.h"
#include "lists/words/text.h"
#include "support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;
using lists_testing::Cp;
using lists_testing::Lines;
using lists_testing::ReadBytes;
using testing_support::ScratchDirTest;
using testing_support::WriteFile;

struct UsageCase {
  std::vector<std::string> args;
  std::string says;  // in the error output
};

TEST(RunCommand, UsageErrorsExitWithTwoAndWriteNothing) {
  for (const UsageCase& c : std::vector<UsageCase>{
           {{}, "не указана команда"},
           {{"list"}, "неизвестная команда «list»"},
           {{"make"}, "не указан файл"},
           {{"make", "words.txt", "a", "b"}, "лишний аргумент «b»"},
           {{"check", ".", "more"}, "лишний аргумент «more»"},
           {{"check", "--force"}, "неизвестный ключ «--force»"},
           {{"check", "--strict", "--fast"}, "неизвестный ключ «--fast»"},
           {{"make", "words.txt", "--quiet"}, "неизвестный ключ «--quiet»"},
           {{"check", "no-such-folder"}, "нет папки «no-such-folder»"},
       }) {
    lists::program::CommandOutput output;
    EXPECT_EQ(lists::program::RunCommand(c.args, output), lists::program::kUsageError) << c.says;
    EXPECT_EQ(output.out, "") << c.says;
    EXPECT_NE(output.err.find(c.says), std::string::npos) << output.err;
    EXPECT_NE(output.err.find("zhishi-lists --help"), std::string::npos) << output.err;
  }
}

TEST(RunCommand, HelpExplainsBothCommandsWithAnExample) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--help"}, {"make", "-h"}, {"/?"}}) {
    lists::program::CommandOutput output;
    EXPECT_EQ(lists::program::RunCommand(args, output), lists::program::kSound);
    EXPECT_EQ(output.err, "");
    for (const char* part : {"zhishi-lists make СПИСОК [ПАПКА] [--force] [--strict]",
                             "zhishi-lists check [ПАПКА] [--strict]", "маш[и]на",
                             "Пример:", "zhishi-lists make слова.txt", "2 — неверная команда",
                             "Тренажёр\n    примет только букву"})
      EXPECT_NE(output.out.find(part), std::string::npos) << part;
  }
}

class CheckCommandTest : public ScratchDirTest {};

TEST_F(CheckCommandTest, ListsEachFindingThenTheSummary) {
  std::string gapped, correct;
  for (int k = 1; k <= 12; ++k) {
    gapped += Cp(k == 3 ? L"щука" : L"ч...ща") + std::to_string(k) + "\r\n";
    correct += Cp(L"чаща") + std::to_string(k) + (k == 5 ? " \r\n" : "\r\n");
  }
  const fs::path folder(u8"списки");
  fs::create_directory(folder);
  WriteFile(folder / "in1.txt", gapped);
  WriteFile(folder / "in2.txt", correct);
  lists::program::CommandOutput output;
  EXPECT_EQ(lists::program::RunCommand({"check", "списки"}, output), lists::program::kProblems);
  EXPECT_EQ(output.out,
            "списки/in1.txt, строка 3: ошибка: «щука3»: нет пропуска — в строке нет точки\n"
            "списки/in1.txt и списки/in2.txt, строка 5: ошибка: «ч...ща5» и «чаща5 » различаются "
            "пробелами в конце строки: это слово нельзя ответить верно\n"
            "Проверено 12 пар слов: 2 ошибки\n");
  EXPECT_EQ(output.err, "");
}

TEST_F(CheckCommandTest, WhatMakeWritesChecksSound) {
  std::string source = "\xEF\xBB\xBF# список\r\n";
  for (int k = 1; k <= 200; ++k) source += "щучий" + std::to_string(k) + "\r\n";
  WriteFile("words.txt", source);
  lists::program::CommandOutput output;
  ASSERT_EQ(lists::program::RunCommand({"make", "words.txt"}, output), lists::program::kSound)
      << output.out;
  EXPECT_EQ(output.out, "Записаны in1.txt и in2.txt: 200 слов\n");
  output = {};
  EXPECT_EQ(lists::program::RunCommand({"check"}, output), lists::program::kSound);
  EXPECT_EQ(output.out, "Проверено 200 пар слов: ошибок нет\n");
}

// A textbook's list, whose words mostly take another vowel in their gap as
// well (лыжи, лыжу; щука, щека): the lists are made and pass, each such word
// with a warning, unless warnings are asked to count as faults.
TEST_F(CheckCommandTest, TextbookListIsMadeWithWarningsAndFailsOnlyWhenStrict) {
  WriteFile("words.txt", ReadBytes(fs::path(ZHISHI_SOURCE_DIR) / "tests/lists/textbook-words.txt"));
  lists::program::CommandOutput output;
  ASSERT_EQ(lists::program::RunCommand({"make", "words.txt", "--strict"}, output),
            lists::program::kProblems);
  EXPECT_NE(output.out.find("Файлы не записаны: "), std::string::npos) << output.out;
  EXPECT_NE(output.out.find("с ключом --strict они считаются ошибками"), std::string::npos);
  EXPECT_FALSE(fs::exists("in1.txt") || fs::exists("in2.txt"));

  output = {};
  ASSERT_EQ(lists::program::RunCommand({"make", "words.txt"}, output), lists::program::kSound)
      << output.out;
  std::vector<std::string> lines;
  for (std::size_t at = 0, end; (end = output.out.find('\n', at)) != std::string::npos;
       at = end + 1)
    lines.push_back(output.out.substr(at, end - at));
  ASSERT_GE(lines.size(), 2u);
  const std::string last = lines.back();
  EXPECT_EQ(last.rfind("Записаны in1.txt и in2.txt: 40 слов, ", 0), 0u) << last;
  lines.pop_back();
  for (const std::string& line : lines)
    EXPECT_NE(line.find(": предупреждение: «"), std::string::npos) << line;
  for (const char* said : {"words.txt, строка 4: предупреждение: «лыж...» — подходят и «лыжа», "
                           "«лыжу», «лыже»; тренажёр примет только букву «и»",
                           "«щ...ка» — подходит и «щека»", "«ч...до» — подходит и «чадо»"})
    EXPECT_NE(output.out.find(said), std::string::npos) << said;

  // The same warnings from the made pair, with the same exit codes.
  const std::string warnings = last.substr(last.rfind(", ") + 2);
  output = {};
  EXPECT_EQ(lists::program::RunCommand({"check"}, output), lists::program::kSound) << output.out;
  EXPECT_NE(output.out.find("Проверено 40 пар слов: ошибок нет, " + warnings + "\n"),
            std::string::npos)
      << output.out;
  output = {};
  EXPECT_EQ(lists::program::RunCommand({"check", "--strict"}, output), lists::program::kProblems)
      << output.out;
  EXPECT_NE(output.out.find("С ключом --strict предупреждения считаются ошибками"),
            std::string::npos)
      << output.out;
}

// What the pupil would meet in a list that is sound otherwise: a word twice,
// two words on a line, a sentence's full stop, a capital to type. make and
// check warn of each alike, on the same line.
TEST_F(CheckCommandTest, MakeAndCheckWarnOfTheSameLinesAlike) {
  WriteFile("words.txt",
            "жираф\nчаща\nщучий\nчудак\nплощадь\nшило\nчайник\nщавель\nужин\nчасы\n"
            "Чаща\nшило, жук\nужин.\nЖИЗНЬ\n");
  const std::string warnings[] = {
      "строка 11: предупреждение: слово «Чаща» уже есть в строке 2\n",
      "строка 12: предупреждение: «ш...ло, жук»: в строке запятая — тренажёр покажет всю строку "
      "как одно слово; каждое слово пишите на отдельной строке\n",
      "строка 13: предупреждение: «уж...н.»: после слова стоит точка, и ученик увидит её на "
      "экране; уберите её\n",
      "строка 14: предупреждение: «Ж...ЗНЬ»: в пропуск нужно вписать заглавную букву «И» — "
      "строчную «и» тренажёр засчитает как ошибку\n",
  };
  lists::program::CommandOutput output;
  ASSERT_EQ(lists::program::RunCommand({"make", "words.txt"}, output), lists::program::kSound)
      << output.out;
  std::string expected;
  for (const std::string& warning : warnings) expected += "words.txt, " + warning;
  EXPECT_EQ(output.out, expected + "Записаны in1.txt и in2.txt: 14 слов, 4 предупреждения\n");

  output = {};
  EXPECT_EQ(lists::program::RunCommand({"check"}, output), lists::program::kSound);
  expected = "in2.txt, " + warnings[0];
  for (const std::string& warning : std::span(warnings).subspan(1))
    expected += "in1.txt и in2.txt, " + warning;
  EXPECT_EQ(output.out, expected + "Проверено 14 пар слов: ошибок нет, 4 предупреждения\n");
}

// A slip in the gap letter makes a word no dictionary knows while the right
// letter makes one: that is refused, naming the word meant.
TEST_F(CheckCommandTest, ALetterThatMakesNoWordIsRefused) {
  WriteFile("words.txt", "жираф\nчаща\nщука\nчудак\nшуло\nчайник\nщавель\nужин\nчасы\nшуба\n");
  lists::program::CommandOutput output;
  EXPECT_EQ(lists::program::RunCommand({"make", "words.txt"}, output), lists::program::kProblems);
  EXPECT_NE(
      output.out.find("words.txt, строка 5: ошибка: «ш...ло»: слова «шуло» нет в словаре, а «шило» "
                      "есть — вероятно, имелось в виду «шило»"),
      std::string::npos)
      << output.out;
  EXPECT_FALSE(fs::exists("in1.txt"));

  // The same in a pair made by hand.
  WriteFile("in1.txt", Cp(L"ж...раф\r\nч...ща\r\nщ...ка\r\nч...дак\r\nш...ло\r\n"
                          L"ч...йник\r\nщ...вель\r\nуж...н\r\nч...сы\r\nш...ба\r\n"));
  WriteFile("in2.txt", Cp(L"жираф\r\nчаща\r\nщука\r\nчудак\r\nшуло\r\n"
                          L"чайник\r\nщавель\r\nужин\r\nчасы\r\nшуба\r\n"));
  output = {};
  EXPECT_EQ(lists::program::RunCommand({"check"}, output), lists::program::kProblems);
  EXPECT_NE(
      output.out.find("in1.txt и in2.txt, строка 5: ошибка: «ш...ло»: слова «шуло» нет в словаре"),
      std::string::npos)
      << output.out;
}

// Whatever is named, nothing but a regular file of a sensible size is read:
// a pipe would hang the tool, a device or a huge file would fill the memory.
TEST_F(CheckCommandTest, RefusesWhatIsNoListBeforeReadingIt) {
  struct Case {
    const char* what;
    std::function<void()> setUp;
    std::vector<std::string> args;
    std::string says;
  };
  const std::string huge(lists::files::kMaxInputSize + 1, 'a');
  std::vector<Case> cases = {
      {"a folder",
       [] { fs::create_directory("words.txt"); },
       {"make", "words.txt"},
       "words.txt: ошибка: не удалось прочитать файл: это не обычный файл"},
      {"a huge source",
       [&] { WriteFile("words.txt", huge); },
       {"make", "words.txt"},
       "words.txt: ошибка: не удалось прочитать файл: файл больше 1 МБ"},
      {"a huge list file",
       [&] {
         WriteFile("in1.txt", huge);
         WriteFile("in2.txt", huge);
       },
       {"check"},
       "in1.txt: ошибка: не удалось прочитать файл: файл больше 1 МБ"},
#ifdef _WIN32
      {"a device",
       [] {},
       {"make", "NUL"},
       "NUL: ошибка: не удалось прочитать файл: это не обычный файл"},
#else
      {"a device",
       [] {},
       {"make", "/dev/zero"},
       "/dev/zero: ошибка: не удалось прочитать файл: это не обычный файл"},
      {"a pipe",
       [] { ASSERT_EQ(::mkfifo("words.txt", 0600), 0); },
       {"make", "words.txt"},
       "words.txt: ошибка: не удалось прочитать файл: это не обычный файл"},
#endif
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const auto& entry : fs::directory_iterator(".")) fs::remove_all(entry.path());
    c.setUp();
    lists::program::CommandOutput output;
    EXPECT_EQ(lists::program::RunCommand(c.args, output), lists::program::kProblems);
    EXPECT_NE(output.out.find(c.says), std::string::npos) << output.out;
    EXPECT_FALSE(fs::exists("in1.txt") && c.args[0] == "make");
  }
}

// A big file of junk gives a finding on every line, but the teacher reads
// the first ones and a count of the rest.
TEST_F(CheckCommandTest, LongReportsAreCutShort) {
  std::string source;
  for (int k = 0; k < 5000; ++k) source += "дом\n";
  WriteFile("words.txt", source);
  lists::program::CommandOutput output;
  EXPECT_EQ(lists::program::RunCommand({"make", "words.txt"}, output), lists::program::kProblems);
  EXPECT_EQ(std::count(output.out.begin(), output.out.end(), '\n'), 102) << output.out;
  EXPECT_NE(output.out.find("…и ещё 901 сообщение"), std::string::npos) << output.out;
}

// Files a teacher opens in Notepad: UTF-8 with a byte-order mark, CR LF.
TEST(ShippedTexts, OpenInNotepadAsTheyAreMeant) {
  for (const char* name :
       {"packaging/readme-ru.txt", "packaging/dictionary-licence.txt", "data/words.txt"}) {
    SCOPED_TRACE(name);
    const std::string bytes = ReadBytes(fs::path(ZHISHI_SOURCE_DIR) / name);
    ASSERT_GT(bytes.size(), 3u);
    EXPECT_EQ(bytes.substr(0, 3), "\xEF\xBB\xBF");
    std::u32string text;
    EXPECT_TRUE(lists::DecodeUtf8(bytes, text));
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      if (bytes[i] == '\n') {
        ASSERT_TRUE(i > 0 && bytes[i - 1] == '\r') << "byte " << i;
      }
      if (bytes[i] == '\r') {
        ASSERT_TRUE(i + 1 < bytes.size() && bytes[i + 1] == '\n') << "byte " << i;
      }
    }
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
  }
}

}  // namespace

namespace {

std::string Utf8(const fs::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

// Every folder's file, by its name (UTF-8) and bytes.
std::map<std::string, std::string> Tree() {
  std::map<std::string, std::string> tree;
  for (const auto& entry : fs::recursive_directory_iterator(".")) {
    if (!entry.is_symlink() && entry.is_directory()) continue;
    tree[Utf8(entry.path().lexically_relative("."))] =
        entry.is_symlink() ? "-> " + Utf8(fs::read_symlink(entry.path())) : ReadBytes(entry.path());
  }
  return tree;
}

}  // namespace

class OverInputTest : public ScratchDirTest {};

// Another name of the list itself, as the system resolves it, is refused
// even with --force: exit 1, the reason, and not a file touched.
TEST_F(OverInputTest, NoNameOfTheListIsWrittenOver) {
  const std::string words = lists_testing::SoundWords(10);
  WriteFile(fs::path(u8"слова.txt"), words);
  WriteFile("w.txt", words);
  fs::create_directory("e");
  WriteFile("e/in1.txt", words);
  WriteFile("e/in2.txt", words);
  const std::string absolute = Utf8(fs::absolute(fs::path(u8"слова.txt")));
  struct Case {
    std::vector<std::string> args;
    const char* what;  // the name refused, as the output gives it
  };
  std::vector<Case> cases{
      {{"cards", "слова.txt", "./слова.txt", "--force"}, "./слова.txt"},
      {{"cards", "слова.txt", absolute, "--force"}, absolute.c_str()},
      {{"cards", "./слова.txt", "слова.txt", "--force"}, "слова.txt"},
      {{"make", "e/in1.txt", "e", "--force"}, "e/in1.txt"},
      {{"make", "e/in2.txt", "e", "--force"}, "e/in2.txt"},
      {{"make", "e/in1.txt", "e"}, "e/in1.txt"},
  };
#ifdef _WIN32
  // Names are one file whatever their case, and a name's trailing dots go.
  for (const char* name : {"Слова.txt", "СЛОВА.TXT", "слова.txt."})
    cases.push_back({{"cards", "слова.txt", name, "--force"}, name});
  cases.push_back({{"cards", "w.txt", "w.txt.", "--force"}, "w.txt."});
  cases.push_back({{"make", "E/IN1.TXT", "e", "--force"}, "e/in1.txt"});
#else
  // A hard link and a symbolic link are other names of the same file.
  fs::create_hard_link("w.txt", "hard.txt");
  fs::create_symlink("w.txt", "soft.txt");
  cases.push_back({{"cards", "w.txt", "hard.txt", "--force"}, "hard.txt"});
  cases.push_back({{"cards", "w.txt", "soft.txt", "--force"}, "soft.txt"});
  cases.push_back({{"cards", "soft.txt", "w.txt", "--force"}, "w.txt"});
  fs::create_symlink("e", "link");
  cases.push_back({{"make", "e/in1.txt", "link", "--force"}, "link/in1.txt"});
#endif
  const auto before = Tree();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    lists::program::CommandOutput output;
    EXPECT_EQ(lists::program::RunCommand(c.args, output), lists::program::kProblems);
    const std::string list = c.args[1];
    EXPECT_NE(output.out.find(std::string(c.what) +
                              ": ошибка: это тот же файл, что и список слов «" + list + "»"),
              std::string::npos)
        << output.out;
    EXPECT_NE(output.out.find(c.args[0] == "make" ? "Файлы не записаны" : "Карточки не записаны"),
              std::string::npos)
        << output.out;
    EXPECT_EQ(Tree(), before);
  }
  // The list's own name as the cards' default: "w.rtf" would be the cards of "w.rtf".
  WriteFile("w.rtf", words);
  lists::program::CommandOutput output;
  EXPECT_EQ(lists::program::RunCommand({"cards", "w.rtf", "--force"}, output),
            lists::program::kProblems);
  EXPECT_EQ(ReadBytes("w.rtf"), words);
}

// Names that only look alike are other files, and are written.
TEST_F(OverInputTest, OtherFilesAreWritten) {
  const std::string words = lists_testing::SoundWords(10);
  WriteFile("w.txt", words);
  fs::create_directory("e");
  WriteFile("e/w.txt", words);
  std::vector<std::vector<std::string>> cases{
      {"cards", "w.txt", "e/w.rtf"},
      {"make", "e/w.txt", "e"},
      {"make", "w.txt", "e", "--force"},
  };
#ifndef _WIN32
  cases.push_back({"cards", "w.txt", "W.TXT"});  // names differ in case here
#endif
  for (const std::vector<std::string>& args : cases) {
    lists::program::CommandOutput output;
    EXPECT_EQ(lists::program::RunCommand(args, output), lists::program::kSound)
        << testing::PrintToString(args) << output.out;
  }
  EXPECT_EQ(ReadBytes("w.txt"), words);
  EXPECT_EQ(ReadBytes("e/w.txt"), words);
}
