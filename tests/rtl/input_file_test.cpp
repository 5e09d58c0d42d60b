#include "rtl/input_file.h"

#include <gtest/gtest.h>

#include <string>

#include "rtl/exceptions.h"
#include "support/scratch_dir.h"

#ifdef _WIN32
#include <windows.h>

#include "rtl/win32_handle.h"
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
rtl::KernelHandle OpenOther(const wchar_t* name, DWORD access, DWORD share) {
  return rtl::KernelHandle(
      CreateFileW(name, access, share, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
}

TEST_F(InputFileTest, RefusedWhileAnotherHandleWritesIt) {
  WriteFile("f.txt", "abc");
  rtl::KernelHandle writer = OpenOther(L"f.txt", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE);
  ASSERT_TRUE(writer);
  EXPECT_EQ(OpenError("f.txt"), ERROR_SHARING_VIOLATION);
  writer.reset();
  EXPECT_EQ(OpenError("f.txt"), 0);
}

TEST_F(InputFileTest, WhileOpenOthersMayReadButNotWrite) {
  WriteFile("f.txt", "abc");
  rtl::InputFile file("f.txt");
  const rtl::KernelHandle writer =
      OpenOther(L"f.txt", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE);
  EXPECT_FALSE(writer);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
  EXPECT_TRUE(OpenOther(L"f.txt", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE));
}

TEST_F(InputFileTest, NamesAreUtf8) {
  const wchar_t* name = L"\u0441\u043B\u043E\u0432\u0430.txt";  // слова.txt
  ASSERT_TRUE(rtl::KernelHandle(
      CreateFileW(name, GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr)));
  EXPECT_EQ(OpenError("\xD1\x81\xD0\xBB\xD0\xBE\xD0\xB2\xD0\xB0.txt"), 0);
}
#endif

}  // namespace
