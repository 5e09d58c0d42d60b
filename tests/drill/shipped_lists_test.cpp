#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "drill/exercise_task.h"
#include "drill/list_rules.h"
#include "drill/word_lists.h"
#include "support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;

// Windows-1251 bytes of the letters the lists practise.
constexpr char kZhe = '\xE6', kSha = '\xF8', kChe = '\xF7', kShcha = '\xF9';
constexpr char kI = '\xE8', kA = '\xE0', kU = '\xF3';

bool IsLowerCyrillic(char c) {
  const auto b = static_cast<unsigned char>(c);
  return b >= 0xE0 || b == 0xB8;  // а..я, ё
}

// The rules: жи and ши with и, ча and ща with а, чу and щу with у.
std::string Syllable(char sibilant, char vowel) {
  const bool ok = ((sibilant == kZhe || sibilant == kSha) && vowel == kI) ||
                  ((sibilant == kChe || sibilant == kShcha) && (vowel == kA || vowel == kU));
  return ok ? std::string{sibilant, vowel} : std::string{};
}

class ShippedLists : public testing_support::ScratchDirTest {
 protected:
  void SetUp() override {
    source_ = fs::absolute(ZHISHI_DATA_DIR);  // before the current directory changes
    ScratchDirTest::SetUp();
    for (const char* name : {"in1.txt", "in2.txt"}) fs::copy_file(source_ / name, name);
  }
  fs::path source_;
};

TEST_F(ShippedLists, FollowTheFileFormat) {
  for (const char* name : {"in1.txt", "in2.txt"}) {
    SCOPED_TRACE(name);
    std::ifstream in(name, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    ASSERT_GE(bytes.size(), 2u);
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      // Only CR LF line ends: no bare LF, no stray CR, no Ctrl-Z.
      if (bytes[i] == '\n') {
        ASSERT_TRUE(i > 0 && bytes[i - 1] == '\r') << "byte " << i;
      }
      if (bytes[i] == '\r') {
        ASSERT_TRUE(i + 1 < bytes.size() && bytes[i + 1] == '\n') << "byte " << i;
      }
      ASSERT_NE(bytes[i], '\x1A') << "byte " << i;
    }
  }
}

TEST_F(ShippedLists, EveryLinePractisesOneRule) {
  drill::WordLists lists;
  drill::LoadWordLists(lists);
  std::array<drill::Word, drill::MaxWords + 1> gapped;
  std::int32_t gappedCount = 0;
  drill::ReadWordList("in1.txt", gapped, gappedCount);
  EXPECT_EQ(gappedCount, lists.WordCount);
  // Enough words for tasks that differ: the ready lists together are 129.
  EXPECT_GE(lists.WordCount, 120);
  EXPECT_LE(lists.WordCount, 200);

  std::set<drill::Word> seenGapped, seenCorrect;
  std::set<std::string> syllables;
  for (int k = 1; k <= lists.WordCount; ++k) {
    const drill::Word& g = lists.GappedWords[static_cast<std::size_t>(k)];
    const drill::Word& c = lists.CorrectWords[static_cast<std::size_t>(k)];
    SCOPED_TRACE("line " + std::to_string(k));
    EXPECT_TRUE(seenGapped.insert(g).second) << "duplicate gapped word";
    EXPECT_TRUE(seenCorrect.insert(c).second) << "duplicate word";

    // One gap of three full stops, nothing else gapped, the rest the same.
    const std::size_t gap = g.find('.');
    ASSERT_NE(gap, drill::Word::npos);
    ASSERT_EQ(g.compare(gap, 3, "..."), 0);
    EXPECT_EQ(g.find('.', gap + 3), drill::Word::npos);
    ASSERT_EQ(c.size(), g.size() - 2);
    EXPECT_EQ(c.substr(0, gap), g.substr(0, gap));
    EXPECT_EQ(c.substr(gap + 1), g.substr(gap + 3));
    for (char ch : c) EXPECT_TRUE(IsLowerCyrillic(ch)) << "not a lower-case Cyrillic letter";

    // The answer is the vowel right after the sibilant, the word's only
    // sibilant followed by и, а or у.
    ASSERT_GT(gap, 0u);
    const std::string syllable = Syllable(c[gap - 1], c[gap]);
    EXPECT_FALSE(syllable.empty()) << "not one of the six syllables";
    syllables.insert(syllable);
    for (std::size_t i = 0; i + 1 < c.size(); ++i) {
      if (i + 1 != gap) {
        EXPECT_FALSE(drill::IsHushingConsonant(c[i]) && drill::IsPractisedVowel(c[i + 1]))
            << "second candidate at " << i;
      }
    }
  }
  EXPECT_EQ(syllables.size(), 6u);
}

// Nothing in them reads as another encoding or stops the start press.
TEST_F(ShippedLists, StartATask) {
  drill::WordLists lists;
  drill::LoadWordLists(lists);
  drill::ExerciseTask task;
  drill::InitTask(task);
  EXPECT_EQ(drill::PressCheck(task, lists, "").outcome, drill::Outcome::Question);
}

}  // namespace
