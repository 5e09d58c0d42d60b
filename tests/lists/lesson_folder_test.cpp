// A lesson folder gets the drill and the words beside the lists, and never at
// the cost of another list's words.
#include "lists/library/lesson_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "lists/library/files.h"
#include "support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ScratchDirTest;
using testing_support::WriteFile;

const std::string kBom = "\xEF\xBB\xBF";
const std::string kWords = "жираф\r\nчаща\r\n";

std::string Read(const std::string& path) {
  std::string bytes, error;
  EXPECT_TRUE(lists::files::ReadWhole(path, 64 << 20, bytes, error)) << path << ": " << error;
  return bytes;
}

class LessonFolderTest : public ScratchDirTest {
 protected:
  void SetUp() override {
    ScratchDirTest::SetUp();
    fs::create_directory("program");
    fs::create_directory("lesson");
    WriteFile("program/Zhishi.exe", drill_);
  }
  // A program larger than any word list, as the real one is.
  const std::string drill_ = "MZ" + std::string(1500 * 1024, '\x90');
};

TEST_F(LessonFolderTest, GetsTheDrillAndTheWords) {
  const lists::LessonFolder made =
      lists::FillLessonFolder("program/", "lesson/", "ча-ща.txt", kWords);
  EXPECT_EQ(made.placed, (std::vector<std::string>{"Zhishi.exe", "ча-ща.txt"}));
  EXPECT_TRUE(made.problems.empty());
  EXPECT_TRUE(Read("lesson/Zhishi.exe") == drill_);
  EXPECT_EQ(Read("lesson/ча-ща.txt"), kBom + kWords);

  // Made again: what is there already stays, and counts as placed.
  const auto time = fs::last_write_time("lesson/Zhishi.exe");
  const lists::LessonFolder again =
      lists::FillLessonFolder("program/", "lesson/", "ча-ща.txt", kWords);
  EXPECT_EQ(again.placed, made.placed);
  EXPECT_TRUE(again.problems.empty());
  EXPECT_EQ(fs::last_write_time("lesson/Zhishi.exe"), time);

  // An older drill there is replaced.
  WriteFile("lesson/Zhishi.exe", "MZ old");
  EXPECT_TRUE(lists::FillLessonFolder("program/", "lesson/", "", kWords).problems.empty());
  EXPECT_TRUE(Read("lesson/Zhishi.exe") == drill_);
}

TEST_F(LessonFolderTest, WhatCannotBePlacedIsNamedAndNothingIsLost) {
  // Another list's words under the same name stay as they were.
  WriteFile("lesson/words.txt", "шуба\r\n");
  fs::remove("program/Zhishi.exe");
  const lists::LessonFolder made =
      lists::FillLessonFolder("program/", "lesson/", "words.txt", kWords);
  EXPECT_TRUE(made.placed.empty());
  ASSERT_EQ(made.problems.size(), 2u);
  EXPECT_NE(made.problems[0].find("тренажёра Zhishi.exe нет рядом с этой программой"),
            std::string::npos)
      << made.problems[0];
  EXPECT_NE(made.problems[1].find("«words.txt» там уже есть, и в нём другие слова"),
            std::string::npos)
      << made.problems[1];
  EXPECT_EQ(Read("lesson/words.txt"), "шуба\r\n");
  EXPECT_FALSE(fs::exists("lesson/Zhishi.exe"));

  // The same words in another encoding or without the mark are the same file.
  WriteFile("lesson/words.txt", "жираф\nчаща\n");
  EXPECT_EQ(lists::FillLessonFolder("program/", "lesson/", "words.txt", kWords).problems.size(),
            1u);
}

}  // namespace
