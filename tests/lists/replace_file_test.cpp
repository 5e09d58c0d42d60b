// Putting a file in place whole: the old file or the new one, never half of
// either, and a file another program holds for a moment waited for.
#include "lists/files/replace_file.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#endif

#include <chrono>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "fixtures.h"
#include "lists/files/files.h"
#include "support/scratch_dir.h"
#include "support/file_error.h"

namespace {

namespace fs = std::filesystem;
using lists_testing::FolderContents;
using lists_testing::ReadBytes;
using testing_support::ScratchDirTest;
using testing_support::WriteFile;

class PutFileInPlaceTest : public ScratchDirTest {};

TEST_F(PutFileInPlaceTest, PutsTheBytesInPlaceAndLeavesNothingElse) {
  struct Case {
    const char* what;
    bool old;
    lists::ReplaceOptions options;
  };
  const Case cases[] = {
      {"a new file", false, {}},
      {"over an old one", true, {}},
      {"over an old one, unflushed", true, {.flush = false}},
      {"a new file, unflushed", false, {.flush = false}},
  };
  // The write flushes as the options say, and only then.
  const lists::FileOps system = lists::FileOps::System();
  lists::FileOps ops = system;
  std::vector<bool> flushed;
  ops.writeNewFile = [&](const std::string& path, std::string_view bytes, bool flush,
                         lists::files::FileError& error) {
    flushed.push_back(flush);
    return system.writeNewFile(path, bytes, flush, error);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const std::string& name : FolderContents()) fs::remove(name);
    flushed.clear();
    if (c.old) WriteFile("target.txt", "old");
    const lists::ReplaceResult result = lists::PutFileInPlace("target.txt", "new", c.options, ops);
    EXPECT_TRUE(result.ok) << result.error;
    EXPECT_EQ(ReadBytes("target.txt"), "new");
    EXPECT_EQ(flushed, std::vector<bool>{c.options.flush});
    EXPECT_EQ(FolderContents(), std::set<std::string>{"target.txt"});
  }
}

// What a kill during an earlier replace left beside the file goes with the
// next replace, and nothing else does: another file's side files, or a file
// that only looks like one.
TEST_F(PutFileInPlaceTest, SideFilesAKillLeftGoWithTheNextReplace) {
  WriteFile("words.txt", "old");
  WriteFile("words~123.tmp", "half");
  WriteFile("words~98765.tmp", "");
  WriteFile("other~1.tmp", "another file's");
  WriteFile("5.b clas~4321.tmp", "5.b class.txt's, with a dot in its cut name");
  WriteFile("words~notes.tmp", "a teacher's");
  WriteFile("words~123456.tmp", "six digits");
  const lists::ReplaceResult result = lists::PutFileInPlace("words.txt", "new");
  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_EQ(FolderContents(),
            (std::set<std::string>{"words.txt", "other~1.tmp", "5.b clas~4321.tmp",
                                   "words~notes.tmp", "words~123456.tmp"}));
  // At a start, every file's side files go, those of a file never made too.
  lists::RemoveLeftoversIn("");
  EXPECT_EQ(FolderContents(),
            (std::set<std::string>{"words.txt", "words~notes.tmp", "words~123456.tmp"}));
}

// A rename refused as busy, as Windows refuses one while a scanner holds the
// file: tried again for about a second, then given up with the old file as
// it was.
TEST_F(PutFileInPlaceTest, ABusyFileIsWaitedForAboutASecond) {
  struct Case {
    const char* what;
    int busyTimes;  // renames refused before one goes through; -1 always
    bool ok;
  };
  const Case cases[] = {
      {"let go at once", 2, true},
      {"let go after half a second", 10, true},
      {"held on", -1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const auto& entry : fs::directory_iterator(".")) fs::remove(entry.path());
    WriteFile("words.txt", "old");
    const lists::FileOps system = lists::FileOps::System();
    lists::FileOps ops = system;
    int refused = 0;
    ops.rename = [&](const std::string& from, const std::string& to, lists::files::FileError& error,
                     bool& busy) {
      if (c.busyTimes < 0 || refused < c.busyTimes) {
        ++refused;
        busy = true;
        error = testing_support::SystemFailure(lists::kAccessDenied, to);
        return false;
      }
      return system.rename(from, to, error, busy);
    };
    const auto start = std::chrono::steady_clock::now();
    const lists::ReplaceResult result = lists::PutFileInPlace("words.txt", "new", {}, ops);
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(result.ok, c.ok) << result.error;
    EXPECT_EQ(ReadBytes("words.txt"), c.ok ? "new" : "old");
    if (!c.ok) {
      EXPECT_EQ(result.error.code, lists::files::FileError::System);
      EXPECT_EQ(result.error.system, lists::kAccessDenied);
      EXPECT_GE(took, std::chrono::milliseconds(lists::kBusyRetryMs));
      EXPECT_LT(took, std::chrono::milliseconds(3 * lists::kBusyRetryMs));
    }
    EXPECT_EQ(result.held, !c.ok);
    EXPECT_EQ(FolderContents(), std::set<std::string>{"words.txt"});
  }
}

// A refusal that no wait mends (a folder in the way) is not waited for.
TEST_F(PutFileInPlaceTest, AFolderInTheWayFailsAtOnceAndLeavesNothing) {
  fs::create_directory("target.txt");
  const auto start = std::chrono::steady_clock::now();
  const lists::ReplaceResult result = lists::PutFileInPlace("target.txt", "new");
  EXPECT_FALSE(result.ok);
  EXPECT_TRUE(result.error.Failed());
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
  EXPECT_EQ(FolderContents(), (std::set<std::string>{"target.txt"}));
  EXPECT_TRUE(fs::is_empty("target.txt"));
}

// A file the Save dialog accepts, in a folder as deep as Windows lets one be
// made: its side names and its rescue copy go past MAX_PATH (260), and still
// work.
TEST_F(PutFileInPlaceTest, APathNearTheSystemsLimitIsReplaced) {
  std::string folder = fs::current_path().string();
  const char separator = folder.find('\\') != std::string::npos ? '\\' : '/';
  while (folder.size() < 247 - 1) {
    folder += separator + std::string(std::min<std::size_t>(60, 247 - folder.size() - 1), 'd');
    fs::create_directory(folder);
  }
  ASSERT_EQ(folder.size(), 247u);
  const std::string path = folder + separator + "words.txt";
  WriteFile(path, "old");
  const lists::ReplaceResult result = lists::PutFileInPlace(path, "new");
  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_EQ(ReadBytes(path), "new");
  const std::string longer = folder + separator + "words (unsaved copy).txt";
  const lists::ReplaceResult copy = lists::PutFileInPlace(longer, "kept");
  ASSERT_TRUE(copy.ok) << copy.error;
  std::string bytes;
  lists::files::FileError error;
  ASSERT_TRUE(lists::files::ReadInput(longer, bytes, error)) << error;
  EXPECT_EQ(bytes, "kept");
  EXPECT_TRUE(lists::files::Remove(longer));
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

// What the old file's owner set on it, as the system reads it, and what a
// replace makes of it.
#ifdef _WIN32
using Mark = DWORD;
Mark MarkOf(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes == INVALID_FILE_ATTRIBUTES
             ? 0
             : attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN |
                             FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE);
}
void SetMark(const std::string& path, Mark mark) {
  ASSERT_TRUE(SetFileAttributesA(path.c_str(), mark));
}
const Mark kWritable = FILE_ATTRIBUTE_ARCHIVE;
const Mark kMarks[] = {FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE, FILE_ATTRIBUTE_ARCHIVE,
                       FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM,
                       FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE};
// A changed file is marked for backup, whatever it was before.
Mark Replaced(Mark mark) {
  return mark | FILE_ATTRIBUTE_ARCHIVE;
}
// Windows refuses to replace a read-only file, as Notepad's save does.
bool Refused(const lists::ReplaceOptions&, Mark mark) {
  return mark & FILE_ATTRIBUTE_READONLY;
}
#else
using Mark = fs::perms;
Mark MarkOf(const std::string& path) {
  return fs::status(path).permissions();
}
void SetMark(const std::string& path, Mark mark) {
  fs::permissions(path, mark);
}
const Mark kWritable = fs::perms(0640);
const Mark kMarks[] = {fs::perms(0600), fs::perms(0640), fs::perms(0444), fs::perms(0664)};
Mark Replaced(Mark mark) {
  return mark;
}
bool Refused(const lists::ReplaceOptions&, Mark) {
  return false;
}
#endif

// A words file keeps what its owner set on it (hidden, read-only; its
// permissions on POSIX) through a replace, whichever way it is replaced.
TEST_F(PutFileInPlaceTest, TheNewFileKeepsTheOldOnesAttributes) {
  struct Way {
    const char* what;
    lists::ReplaceOptions options;
  } const ways[] = {
      {"renamed over", {}},
      {"unflushed", {.flush = false}},
  };
  for (const Way& way : ways) {
    for (const Mark mark : kMarks) {
      SCOPED_TRACE(std::string(way.what) + ", " + std::to_string(static_cast<unsigned>(mark)));
      WriteFile("words.txt", "old");
      SetMark("words.txt", mark);
      const lists::ReplaceResult result = lists::PutFileInPlace("words.txt", "new", way.options);
      const bool refused = Refused(way.options, mark);
      EXPECT_EQ(result.ok, !refused) << result.error;
      EXPECT_EQ(ReadBytes("words.txt"), refused ? "old" : "new");
      EXPECT_EQ(MarkOf("words.txt"), refused ? mark : Replaced(mark));
      EXPECT_EQ(FolderContents(), (std::set<std::string>{"words.txt"}));
      // Writable again, to be written anew.
      SetMark("words.txt", kWritable);
      fs::remove("words.txt");
    }
  }
}

TEST(SideName, IsShortAndInTheSameFolder) {
  struct Case {
    std::string path, folder, start;
  };
  const Case cases[] = {
      {"in1.txt", "", "in1~"},
      {"a/b/words.txt", "a/b/", "words~"},
      {"C:\\Уроки\\a very long name of a words file.txt", "C:\\Уроки\\", "a very l~"},
      // Eight bytes would split the fifth letter: four letters are kept.
      {"d\\словарные слова.txt", "d\\", "слов~"},
      {"x/.hidden", "x/", ".hidden~"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const std::string side = lists::SideName(c.path, ".tmp");
    EXPECT_EQ(side.rfind(c.folder + c.start, 0), 0u) << side;
    EXPECT_EQ(side.substr(side.size() - 4), ".tmp");
    EXPECT_LE(side.size(), c.folder.size() + c.start.size() + 5 + 4) << side;
  }
}

// A program beside the lists is past the size of any words file.
TEST_F(PutFileInPlaceTest, CopiesAFileLargerThanAWordsFile) {
  std::string program(2 * 1024 * 1024 + 7, '\0');
  for (std::size_t i = 0; i < program.size(); ++i) program[i] = static_cast<char>(i * 7 % 251);
  WriteFile("Zhishi.exe", program);
  fs::create_directory("lesson");
  WriteFile("lesson/Zhishi.exe", "older");
  const lists::ReplaceResult result = lists::CopyOver("Zhishi.exe", "lesson/Zhishi.exe");
  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_EQ(ReadBytes("lesson/Zhishi.exe"), program);
  EXPECT_EQ(std::distance(fs::directory_iterator("lesson"), fs::directory_iterator()), 1);

  const lists::ReplaceResult missing = lists::CopyOver("none.exe", "lesson/Zhishi.exe");
  EXPECT_FALSE(missing.ok);
  EXPECT_TRUE(missing.error.Failed());
  EXPECT_EQ(ReadBytes("lesson/Zhishi.exe"), program);
}

}  // namespace
