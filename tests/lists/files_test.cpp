// Reading a teacher's file when memory runs out: the allocation's exception
// reaches the caller, and the file is not left open behind it. The program
// replaces the global allocation functions, so it is a program of its own.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>

#include "lists/files/files.h"
#include "support/file_error.h"
#include "support/scratch_dir.h"

#ifdef _WIN32
#include <windows.h>

#include "rtl/win32_handle.h"
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

// Allocations of at least this many bytes fail while it is set.
std::atomic<std::size_t> failFrom{0};

void* Allocate(std::size_t size) {
  const std::size_t limit = failFrom.load();
  if (limit != 0 && size >= limit) throw std::bad_alloc();
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}

}  // namespace

// Every non-aligned form, so that each allocation is freed by its own kind
// (AddressSanitizer checks the pairs).
void* operator new(std::size_t size) {
  return Allocate(size);
}
void* operator new[](std::size_t size) {
  return Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return Allocate(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
  return operator new(size, tag);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}

namespace {

namespace fs = std::filesystem;

// Whether this process still has the file open: on Windows the reader's share
// mode then keeps anyone from opening it for writing; elsewhere its
// descriptor is one more of the process's own than before.
#ifdef _WIN32
int OpenDescriptors() {
  return 0;
}
bool HeldOpen(const fs::path& path, int /*before*/) {
  const rtl::KernelHandle writer(CreateFileW(
      path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  return !writer && GetLastError() == ERROR_SHARING_VIOLATION;
}
// The file opened as ReadInput opens it.
struct OpenedAsReader {
  explicit OpenedAsReader(const fs::path& path)
      : handle(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr)) {}
  rtl::KernelHandle handle;
};
#else
int OpenDescriptors() {
  int count = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator("/proc/self/fd")) ++count;
  return count;
}
bool HeldOpen(const fs::path&, int before) {
  return OpenDescriptors() > before;
}
struct OpenedAsReader {
  explicit OpenedAsReader(const fs::path& path) : fd(::open(path.c_str(), O_RDONLY)) {}
  ~OpenedAsReader() {
    if (fd >= 0) ::close(fd);
  }
  int fd;
};
#endif

class ReadInputTest : public testing_support::ScratchDirTest {};

TEST_F(ReadInputTest, RunningOutOfMemoryLeavesTheFileClosed) {
  const std::string bytes(200 * 1024, 'a');
  testing_support::WriteFile("words.txt", bytes);
  const int before = OpenDescriptors();
  {
    const OpenedAsReader reader("words.txt");
    ASSERT_TRUE(HeldOpen("words.txt", before)) << "the check does not see an open file";
  }
  std::string read;
  lists::files::FileError error;
  ASSERT_TRUE(lists::files::ReadInput("words.txt", read, error)) << error;
  EXPECT_EQ(read, bytes);
  EXPECT_FALSE(HeldOpen("words.txt", before));

  read.clear();
  read.shrink_to_fit();
  failFrom = 100 * 1024;
  bool threw = false;
  try {
    lists::files::ReadInput("words.txt", read, error);
  } catch (const std::bad_alloc&) {
    threw = true;
  }
  failFrom = 0;
  EXPECT_TRUE(threw);
  EXPECT_FALSE(HeldOpen("words.txt", before));
}

#ifndef _WIN32
// Started, a program is held until its exit code is waited for; one that is
// not there, or a working folder that is not, starts nothing. (The Windows
// side is run through the console twin and the drill button.)
TEST(StartProgram, GivesTheExitCodeOfWhatItStartedAndTheReasonOfWhatItCouldNot) {
  struct Case {
    const char* program;
    const char* folder;
    bool starts;
    int exitCode;
  } const cases[] = {
      {"/bin/true", "", true, 0},
      {"/bin/false", "/", true, 1},
      {"/no/such/program", "", false, -1},
      {"/bin/true", "/no/such/folder", false, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.program) + " in " + c.folder);
    lists::files::StartedProgram started;
    const int error = lists::files::StartProgram(c.program, {.folder = c.folder}, &started);
    EXPECT_EQ(error == 0, c.starts) << error;
    EXPECT_EQ(started.WaitForExit(), c.exitCode);
    EXPECT_EQ(started.WaitForExit(), -1) << "waited for once";
  }
}
#endif

}  // namespace
