#include "drill/word_lists.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "rtl/exceptions.h"
#include "support/scratch_dir.h"

#ifdef _WIN32
#include <windows.h>

#include "rtl/win32_handle.h"
#include "support/wine.h"
#endif

namespace {

using drill::WordLists;
using testing_support::ScratchDirTest;
using testing_support::WriteFile;

// Lines "<prefix>1" to "<prefix><count>", CR LF each.
std::string Numbered(const std::string& prefix, int count) {
  std::string text;
  for (int k = 1; k <= count; ++k) text += prefix + std::to_string(k) + "\r\n";
  return text;
}

// Slots 1..filled hold "<prefix>k", all others are empty.
void ExpectFilled(const std::array<drill::Word, drill::MaxWords + 1>& words,
                  const std::string& prefix, int filled) {
  EXPECT_EQ(words[0], "");
  for (int k = 1; k <= drill::MaxWords; ++k) {
    ASSERT_EQ(words[static_cast<std::size_t>(k)], k <= filled ? prefix + std::to_string(k) : "")
        << prefix << " slot " << k;
  }
}

// Whatever a case must keep alive while the lists load (an open handle).
using Holder = std::shared_ptr<void>;

struct LoadCase {
  const char* what;
  std::function<Holder()> setUp;
  const char* error;  // nullptr: the load succeeds
  int errorCode;
  int wordCount;
  int gappedFilled;
  int correctFilled;
};

void PrintTo(const LoadCase& c, std::ostream* os) {
  *os << c.what;
}

class LoadWordListsTest : public ScratchDirTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(LoadWordListsTest, LeavesTheListsAsFarAsTheyWereRead) {
  const LoadCase& c = GetParam();
  const Holder holder = c.setUp();
  WordLists lists;
  try {
    drill::LoadWordLists(lists);
    EXPECT_EQ(c.error, nullptr) << "no failure";
  } catch (const rtl::EInOutError& e) {
    ASSERT_NE(c.error, nullptr) << e.what();
    EXPECT_STREQ(e.what(), c.error);
    EXPECT_EQ(e.ErrorCode(), c.errorCode);
  }
  EXPECT_EQ(lists.WordCount, c.wordCount);
  ExpectFilled(lists.GappedWords, "g", c.gappedFilled);
  ExpectFilled(lists.CorrectWords, "c", c.correctFilled);
}

Holder Files(int gapped, int correct) {
  if (gapped >= 0) WriteFile("in1.txt", Numbered("g", gapped));
  if (correct >= 0) WriteFile("in2.txt", Numbered("c", correct));
  return nullptr;
}

const LoadCase kLoadCases[] = {
    {"both", [] { return Files(12, 12); }, nullptr, 0, 12, 12, 12},
    {"in1 missing: in2 not tried", [] { return Files(-1, 12); }, "File not found", 2, 0, 0, 0},
    {"in2 missing", [] { return Files(30, -1); }, "File not found", 2, 30, 30, 0},
    {"in1 a folder",
     [] {
       std::filesystem::create_directory("in1.txt");
       return Files(-1, 12);
     },
     "File access denied", 5, 0, 0, 0},
    {"in2 a folder",
     [] {
       std::filesystem::create_directory("in2.txt");
       return Files(12, -1);
     },
     "File access denied", 5, 12, 12, 0},
    {"in2 empty", [] { return Files(12, 0); }, nullptr, 0, 0, 12, 0},
    {"in2 shorter", [] { return Files(20, 15); }, nullptr, 0, 15, 20, 15},
    {"in1 shorter", [] { return Files(3, 15); }, nullptr, 0, 15, 3, 15},
    {"over 200 lines", [] { return Files(250, 201); }, nullptr, 0, 200, 200, 200},
#ifdef __linux__
    // Opens fine, but reading it at offset 0 fails with EIO: a read fault.
    {"in2 fails at its first read",
     [] {
       std::filesystem::create_symlink("/proc/self/mem", "in2.txt");
       return Files(12, -1);
     },
     "I/O error 30", 30, 0, 12, 0},
#endif
#ifdef _WIN32
    {"in1 held open for writing",
     [] {
       Files(12, 12);
       HANDLE writer = CreateFileW(L"in1.txt", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                   nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
       EXPECT_NE(writer, INVALID_HANDLE_VALUE);
       return Holder(writer, CloseHandle);
     },
     "I/O error 32", 32, 0, 0, 0},
#endif
};

INSTANTIATE_TEST_SUITE_P(Cases, LoadWordListsTest, ::testing::ValuesIn(kLoadCases),
                         [](const auto& info) {
                           std::string name;
                           bool upper = true;
                           for (const char* c = info.param.what; *c; ++c) {
                             if (!std::isalnum(static_cast<unsigned char>(*c))) {
                               upper = true;
                             } else {
                               name += upper ? static_cast<char>(std::toupper(*c)) : *c;
                               upper = false;
                             }
                           }
                           return name;
                         });

class ReadWordListTest : public ScratchDirTest {};

TEST_F(ReadWordListTest, EachLineReplacesItsSlot) {
  std::array<drill::Word, drill::MaxWords + 1> words;
  words[1] = "old1";
  words[2] = "old2";
  words[3] = "old3";
  std::int32_t count = 0;
  WriteFile("list.txt", "new1\r\n\r\n");
  drill::ReadWordList("list.txt", words, count);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(words[1], "new1");
  EXPECT_EQ(words[2], "");
  EXPECT_EQ(words[3], "old3");  // no line for it: left alone
}

// A file far larger than any list, or one that never ends, is refused before
// memory runs out, and quickly: a list file's size is known before a byte is
// read; a device's, never, and it is read up to the limit only. The lists
// stay as far as they were read, the refused entry empty.
TEST_F(ReadWordListTest, AFileLargerThanAnyListIsRefused) {
  struct Case {
    const char* what;
    std::function<void()> make;  // in1.txt
    int wordCount;
  };
  std::vector<Case> cases{
      {"a sparse file of 8 GiB",
       [] {
         WriteFile("in1.txt", "");
         std::filesystem::resize_file("in1.txt", std::uintmax_t{8} << 30);
       },
       0},
      {"one byte past the limit",
       [] {
         WriteFile("in1.txt", "");
         std::filesystem::resize_file("in1.txt", drill::MaxListBytes + 1);
       },
       0},
  };
#ifdef __linux__
  cases.push_back({"a device that never ends",
                   [] { std::filesystem::create_symlink("/dev/zero", "in1.txt"); }, 1});
#endif
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove("in1.txt");
    c.make();
    WriteFile("in2.txt", Numbered("c", 12));
    WordLists lists;
    try {
      drill::LoadWordLists(lists);
      ADD_FAILURE() << "no failure";
    } catch (const rtl::EInOutError& e) {
      ADD_FAILURE() << e.what();
    } catch (const rtl::Exception& e) {
      EXPECT_EQ(e.Message(),
                "Файл in1.txt больше 64 МБ, а список слов занимает несколько килобайт: это не "
                "список, тренажёр его не читает");
    }
    EXPECT_EQ(lists.WordCount, c.wordCount);
    EXPECT_EQ(lists.GappedWords[1], "");
    EXPECT_EQ(lists.CorrectWords[1], "");  // in2.txt not tried
  }
  // A file of the limit itself is read whole, as every list is.
  std::filesystem::remove("in1.txt");
  WriteFile("in1.txt", "");
  std::filesystem::resize_file("in1.txt", drill::MaxListBytes);
  WordLists lists;
  drill::LoadWordLists(lists);
  EXPECT_EQ(lists.GappedWords[1].size(), drill::MaxListBytes);
  EXPECT_EQ(lists.WordCount, 12);
}

#ifdef _WIN32
TEST_F(ReadWordListTest, ReadFailureKeepsTheLinesBefore) {
  // Known Wine difference: Wine does not refuse reads of a range that
  // another handle has locked, so the read never fails there.
  if (testing_support::OnWine()) GTEST_SKIP() << "Wine ignores byte-range locks on reads";
  // 1001 bytes a line; another handle locks everything from 64 KiB on, so
  // the read fails within line 66.
  const std::string body(999, 'w');
  std::string text;
  for (int k = 0; k < 100; ++k) text += body + "\r\n";
  WriteFile("in1.txt", text);
  WriteFile("in2.txt", Numbered("c", 12));
  rtl::KernelHandle locker(CreateFileW(L"in1.txt", GENERIC_READ, FILE_SHARE_READ, nullptr,
                                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  ASSERT_TRUE(locker);
  OVERLAPPED from{};
  from.Offset = 64 * 1024;
  ASSERT_TRUE(LockFileEx(locker.get(), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0,
                         1 << 20, 0, &from));

  WordLists lists;
  try {
    drill::LoadWordLists(lists);
    ADD_FAILURE() << "no failure";
  } catch (const rtl::EInOutError& e) {
    EXPECT_EQ(e.ErrorCode(), ERROR_LOCK_VIOLATION);
    EXPECT_STREQ(e.what(), "I/O error 33");
  }
  locker.reset();
  EXPECT_EQ(lists.WordCount, 66);
  for (int k = 1; k <= 65; ++k) ASSERT_EQ(lists.GappedWords[k], body) << k;
  EXPECT_EQ(lists.GappedWords[66], "");
  EXPECT_EQ(lists.CorrectWords[1], "");  // in2.txt not tried
}
#endif

}  // namespace
