// A lesson folder gets the drill and the words beside the lists, and never at
// the cost of another list's words.
#include "lists/session/lesson_folder.h"
#include "lists/session/teacher_says.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "fixtures.h"
#include "lists/files/files.h"
#include "support/scratch_dir.h"
#include "support/file_error.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

namespace fs = std::filesystem;
using lists_testing::kBom;
using testing_support::ScratchDirTest;
using testing_support::WriteFile;

const std::string kWords = "жираф\r\nчаща\r\n";

std::string ReadPlaced(const std::string& path) {
  std::string bytes;
  lists::files::FileError error;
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
  EXPECT_TRUE(ReadPlaced("lesson/Zhishi.exe") == drill_);
  EXPECT_EQ(ReadPlaced("lesson/ча-ща.txt"), kBom + kWords);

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
  EXPECT_TRUE(ReadPlaced("lesson/Zhishi.exe") == drill_);
}

TEST_F(LessonFolderTest, WhatCannotBePlacedIsNamedAndNothingIsLost) {
  // Another list's words under the same name stay as they were.
  WriteFile("lesson/words.txt", "шуба\r\n");
  fs::remove("program/Zhishi.exe");
  const lists::LessonFolder made =
      lists::FillLessonFolder("program/", "lesson/", "words.txt", kWords);
  EXPECT_TRUE(made.placed.empty());
  ASSERT_EQ(made.problems.size(), 2u);
  EXPECT_EQ(made.problems[0].kind, lists::LessonProblem::NoDrill);
  EXPECT_NE(lists::LessonProblemText(made.problems[0])
                .find("тренажёра Zhishi.exe нет рядом с этой программой"),
            std::string::npos)
      << lists::LessonProblemText(made.problems[0]);
  EXPECT_EQ(made.problems[1].kind, lists::LessonProblem::OtherWords);
  EXPECT_NE(lists::LessonProblemText(made.problems[1])
                .find("«words.txt» там уже есть, и в нём другие слова"),
            std::string::npos)
      << lists::LessonProblemText(made.problems[1]);
  EXPECT_EQ(ReadPlaced("lesson/words.txt"), "шуба\r\n");
  EXPECT_FALSE(fs::exists("lesson/Zhishi.exe"));

  // The same words in another encoding or without the mark are the same file.
  WriteFile("lesson/words.txt", "жираф\nчаща\n");
  EXPECT_EQ(lists::FillLessonFolder("program/", "lesson/", "words.txt", kWords).problems.size(),
            1u);
}

// A drill that runs from the lesson folder (on a pupil's computer, over the
// network) is held open without leave to replace or delete it, for longer
// than any scanner: the teacher is told to close it, and the rest is placed.
TEST_F(LessonFolderTest, ADrillThatCannotBeReplacedIsNamedByWhy) {
  struct Case {
    const char* what;
    bool busy;
    lists::LessonProblem::Kind kind;
    const char* says;
  } const cases[] = {
      {"running there", true, lists::LessonProblem::DrillOpen,
       "тренажёр Zhishi.exe в этой папке открыт (возможно, на компьютерах учеников): его нужно "
       "закрыть"},
      {"refused", false, lists::LessonProblem::DrillNotCopied,
       "тренажёр Zhishi.exe не скопирован: доступ запрещён"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFile("lesson/Zhishi.exe", "MZ old");
    fs::remove("lesson/words.txt");
    const lists::FileOps system = lists::FileOps::System();
    lists::FileOps ops = system;
    ops.rename = [&](const std::string& from, const std::string& to, lists::files::FileError& error,
                     bool& busy) {
      if (to != "lesson/Zhishi.exe") return system.rename(from, to, error, busy);
      busy = c.busy;
      error = testing_support::SystemFailure(
          c.busy ? lists::kSharingViolation : lists::kAccessDenied, to);
      return false;
    };
    const lists::LessonFolder made =
        lists::FillLessonFolder("program/", "lesson/", "words.txt", kWords, ops);
    EXPECT_EQ(made.placed, std::vector<std::string>{"words.txt"});
    ASSERT_EQ(made.problems.size(), 1u);
    EXPECT_EQ(made.problems[0].kind, c.kind);
    EXPECT_EQ(lists::LessonProblemText(made.problems[0]).rfind(c.says, 0), 0u)
        << lists::LessonProblemText(made.problems[0]);
    EXPECT_EQ(ReadPlaced("lesson/Zhishi.exe"), "MZ old");
    EXPECT_EQ(ReadPlaced("lesson/words.txt"), kBom + kWords);
    EXPECT_EQ(std::distance(fs::directory_iterator("lesson"), fs::directory_iterator()), 2);
  }
}

#ifdef _WIN32
// The same with the system's own file steps: the drill held open as a
// running program is, sharing reading only.
TEST_F(LessonFolderTest, ADrillHeldOpenThereIsNamedAsOpen) {
  WriteFile("lesson/Zhishi.exe", "MZ old");
  const HANDLE held = CreateFileW(L"lesson\\Zhishi.exe", GENERIC_READ, FILE_SHARE_READ, nullptr,
                                  OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  const lists::LessonFolder made =
      lists::FillLessonFolder("program/", "lesson/", "words.txt", kWords);
  CloseHandle(held);
  EXPECT_EQ(made.placed, std::vector<std::string>{"words.txt"});
  ASSERT_EQ(made.problems.size(), 1u);
  EXPECT_EQ(made.problems[0].kind, lists::LessonProblem::DrillOpen)
      << lists::LessonProblemText(made.problems[0]);
  EXPECT_EQ(ReadPlaced("lesson/Zhishi.exe"), "MZ old");
  EXPECT_EQ(std::distance(fs::directory_iterator("lesson"), fs::directory_iterator()), 2);
}
#endif

}  // namespace
