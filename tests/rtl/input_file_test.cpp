#include "rtl/input_file.h"

#include <gtest/gtest.h>

#include <string>

#include "rtl/exceptions.h"
#include "support/scratch_dir.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

using testing_support::WriteFile;

class InputFileTest : public testing_support::ScratchDirTest {};

int OpenError(const std::string& name) {
  try {
    rtl::InputFile file(name);
  } catch (const rtl::EInOutError& e) {
    return e.ErrorCode();
  }
  return 0;
}

TEST_F(InputFileTest, ReadsTheBytesAndThenZero) {
  WriteFile("f.txt", "abc");
  rtl::InputFile file("f.txt");
  char buffer[8];
  ASSERT_EQ(file.Read(buffer, sizeof buffer), 3u);
  EXPECT_EQ(std::string(buffer, 3), "abc");
  EXPECT_EQ(file.Read(buffer, sizeof buffer), 0u);
}

TEST_F(InputFileTest, OpenFailuresGiveWindowsCodes) {
  std::filesystem::create_directory("folder");
  EXPECT_EQ(OpenError("missing.txt"), 2);
  EXPECT_EQ(OpenError("folder"), 5);
  // Opening never creates the file.
  EXPECT_FALSE(std::filesystem::exists("missing.txt"));
#ifndef _WIN32
  EXPECT_EQ(OpenError(std::string(300, 'n')), 3);  // a name too long for the file system
#endif
}

#ifdef _WIN32
HANDLE OpenOther(const wchar_t* name, DWORD access, DWORD share) {
  return CreateFileW(name, access, share, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

TEST_F(InputFileTest, RefusedWhileAnotherHandleWritesIt) {
  WriteFile("f.txt", "abc");
  HANDLE writer = OpenOther(L"f.txt", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE);
  ASSERT_NE(writer, INVALID_HANDLE_VALUE);
  EXPECT_EQ(OpenError("f.txt"), ERROR_SHARING_VIOLATION);
  CloseHandle(writer);
  EXPECT_EQ(OpenError("f.txt"), 0);
}

TEST_F(InputFileTest, WhileOpenOthersMayReadButNotWrite) {
  WriteFile("f.txt", "abc");
  rtl::InputFile file("f.txt");
  HANDLE writer = OpenOther(L"f.txt", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE);
  EXPECT_EQ(writer, INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
  if (writer != INVALID_HANDLE_VALUE) CloseHandle(writer);
  HANDLE reader = OpenOther(L"f.txt", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE);
  EXPECT_NE(reader, INVALID_HANDLE_VALUE);
  if (reader != INVALID_HANDLE_VALUE) CloseHandle(reader);
}

TEST_F(InputFileTest, NamesAreUtf8) {
  const wchar_t* name = L"\u0441\u043B\u043E\u0432\u0430.txt";  // слова.txt
  HANDLE out =
      CreateFileW(name, GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(out, INVALID_HANDLE_VALUE);
  CloseHandle(out);
  EXPECT_EQ(OpenError("\xD1\x81\xD0\xBB\xD0\xBE\xD0\xB2\xD0\xB0.txt"), 0);
}
#endif

}  // namespace
