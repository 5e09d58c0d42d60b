// The ready lists of the package, held to what a teacher is promised: each
// makes a pair without a single warning, and practises the rules it is named for.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "fixtures.h"
#include "lists/program/command.h"
#include "support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;
using lists_testing::Cp;
using lists_testing::ReadBytes;

const fs::path kFolder = fs::path(ZHISHI_SOURCE_DIR) / fs::path(u8"data/Готовые списки");

// UTF-8 bytes as a plain string, which GoogleTest can print.
std::string Bytes(const std::u8string& text) {
  return {text.begin(), text.end()};
}

struct ReadyList {
  std::u8string name;
  std::vector<std::wstring> syllables;  // each of them practised, and nothing else
};

const std::vector<std::wstring> kAll = {L"жи", L"ши", L"ча", L"ща", L"чу", L"щу"};
const ReadyList kLists[] = {
    {u8"1 жи-ши.txt", {L"жи", L"ши"}}, {u8"2 ча-ща.txt", {L"ча", L"ща"}},
    {u8"3 чу-щу.txt", {L"чу", L"щу"}}, {u8"4 жи-ши, ча-ща, чу-щу.txt", kAll},
    {u8"5 длинные слова.txt", kAll},   {u8"6 проверочная работа.txt", kAll},
};

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t at = 0, end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2)
    lines.push_back(text.substr(at, end - at));
  return lines;
}

// The gap's letter with the one before it, from the made pair.
std::set<std::string> PractisedSyllables() {
  const std::vector<std::string> gapped = SplitLines(ReadBytes("in1.txt")),
                                 correct = SplitLines(ReadBytes("in2.txt"));
  std::set<std::string> syllables;
  EXPECT_EQ(gapped.size(), correct.size());
  for (std::size_t k = 0; k < gapped.size() && k < correct.size(); ++k) {
    const std::size_t gap = gapped[k].find("...");
    if (gap == std::string::npos || gap == 0 || gap >= correct[k].size()) {
      ADD_FAILURE() << "line " << k + 1 << " has no gap after a letter";
      continue;
    }
    syllables.insert(correct[k].substr(gap - 1, 2));
  }
  return syllables;
}

class ReadyListsTest : public testing_support::ScratchDirTest {};

TEST_F(ReadyListsTest, EachMakesAPairThatChecksWithoutAWarningAndPractisesItsRules) {
  std::set<std::string> found;
  for (const auto& entry : fs::directory_iterator(kFolder))
    found.insert(Bytes(entry.path().filename().u8string()));
  std::set<std::string> listed;
  for (const ReadyList& list : kLists) listed.insert(Bytes(list.name));
  ASSERT_EQ(found, listed) << "every ready list is in this table, and only they";

  for (const ReadyList& list : kLists) {
    SCOPED_TRACE(Bytes(list.name));
    for (const char* name : {"in1.txt", "in2.txt"}) fs::remove(name);
    const std::string bytes = ReadBytes(kFolder / list.name);
    // As the sample list: UTF-8 with a byte-order mark, CR LF, and a note first.
    EXPECT_EQ(bytes.substr(0, 4), "\xEF\xBB\xBF#");
    std::size_t bareLineFeeds = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i)
      if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r')) ++bareLineFeeds;
    EXPECT_EQ(bareLineFeeds, 0u);
    testing_support::WriteFile("words.txt", bytes);

    lists::program::CommandOutput output;
    ASSERT_EQ(lists::program::RunCommand({"make", "words.txt", "--strict"}, output),
              lists::program::kSound)
        << output.out;
    // Nothing but the one line that says how many words were written.
    const std::string made = "Записаны in1.txt и in2.txt: ";
    ASSERT_EQ(output.out.rfind(made, 0), 0u) << output.out;
    EXPECT_EQ(output.out.find('\n'), output.out.size() - 1) << output.out;
    const int words = std::stoi(output.out.substr(made.size()));
    EXPECT_GE(words, 20) << "a lesson's worth";
    EXPECT_LE(words, 40) << "a lesson's worth";

    output = {};
    EXPECT_EQ(lists::program::RunCommand({"check", "--strict"}, output), lists::program::kSound);
    EXPECT_EQ(output.out.rfind("Проверено " + std::to_string(words) + " пар", 0), 0u) << output.out;
    EXPECT_TRUE(output.out.ends_with(" слов: ошибок нет\n")) << output.out;
    EXPECT_EQ(output.err, "");

    std::set<std::string> expected;
    for (const std::wstring& syllable : list.syllables) expected.insert(Cp(syllable));
    EXPECT_EQ(PractisedSyllables(), expected);
  }
}

}  // namespace
