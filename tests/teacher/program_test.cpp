// The built zhishi-lists.exe started as a teacher starts it: double-clicked,
// it shows the window and lets its console go; the window's drill button
// starts the drill beside it in the chosen folder.
#include <windows.h>

#include <gtest/gtest.h>

#include <exception>
#include <filesystem>
#include <fstream>
#include <list>
#include <string>
#include <vector>

#include "remote.h"

namespace fs = std::filesystem;

namespace {

using testing_support::ExitCode;
using testing_support::StartedProgram;

const wchar_t* const ListsCaption =
    L"\u0421\u043f\u0438\u0441\u043a\u0438 \u0441\u043b\u043e\u0432 \u0434\u043b\u044f "
    L"\u0442\u0440\u0435\u043d\u0430\u0436\u0451\u0440\u0430";  // Списки слов для тренажёра

struct Found {
  DWORD pid;
  std::vector<std::wstring> classes;
  std::exception_ptr error;  // thrown in the callback, rethrown after the enumeration
};

// Visible top-level windows of a process (any but this one when pid is 0).
BOOL CALLBACK Collect(HWND hwnd, LPARAM lp) noexcept {
  auto* found = reinterpret_cast<Found*>(lp);
  DWORD pid = 0;
  GetWindowThreadProcessId(hwnd, &pid);
  RECT r;
  const bool wanted = found->pid ? pid == found->pid : pid != GetCurrentProcessId();
  if (wanted && IsWindowVisible(hwnd) && GetWindowRect(hwnd, &r) && r.right > r.left) {
    wchar_t cls[64] = L"";
    GetClassNameW(hwnd, cls, 64);
    try {
      found->classes.push_back(cls);
    } catch (...) {
      found->error = std::current_exception();
      return FALSE;
    }
  }
  return TRUE;
}

std::vector<std::wstring> VisibleWindows(DWORD pid) {
  Found found{pid, {}, nullptr};
  EnumWindows(Collect, reinterpret_cast<LPARAM>(&found));
  if (found.error) std::rethrow_exception(found.error);
  return found.classes;
}

class ProgramTest : public testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("zhishi-lists-" + std::to_string(GetCurrentProcessId()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    fs::copy_file(testing_support::HostPath(ZHISHI_LISTS_EXE), folder_ / "zhishi-lists.exe");
    fs::copy_file(testing_support::HostPath(ZHISHI_EXE), folder_ / "Zhishi.exe");
    std::ofstream words(folder_ / "words.txt", std::ios::binary);
    // Ten words, UTF-8: the window makes the drill's lists from them.
    words << "жираф\nмашина\nчайник\nшило\nжизнь\nчугун\nщавель\nкружить\nчудак\nшуба\n";
  }
  void TearDown() override {
    started_.clear();
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }
  // As Explorer starts a console program: a console of its own.
  // Its handles stay the fixture's, ended and closed after the test.
  PROCESS_INFORMATION DoubleClick() {
    const StartedProgram& lists =
        started_.emplace_back(folder_ / "zhishi-lists.exe", folder_, CREATE_NEW_CONSOLE);
    EXPECT_TRUE(lists.Started());
    return lists.Info();
  }

  fs::path folder_;
  std::list<StartedProgram> started_;
};

TEST_F(ProgramTest, DoubleClickedItShowsTheWindowAndNoConsole) {
  const std::vector<std::wstring> before = VisibleWindows(0);
  const PROCESS_INFORMATION lists = DoubleClick();
  HWND window = nullptr;
  ASSERT_TRUE(WaitFor([&] {
    return (window = FindVisible(lists.dwProcessId, L"ZhishiWindow", ListsCaption)) != nullptr;
  }));
  // Nothing else has appeared on the screen: no console window is left.
  Sleep(500);
  std::vector<std::wstring> now = VisibleWindows(0);
  for (const std::wstring& cls : before) {
    auto it = std::find(now.begin(), now.end(), cls);
    if (it != now.end()) now.erase(it);
  }
  for (const std::wstring& cls : now) EXPECT_EQ(cls, L"ZhishiWindow");
  // The taskbar button is the application window's: it reads as the window does.
  wchar_t title[64] = L"";
  GetWindowTextW(GetWindow(window, GW_OWNER), title, 64);
  EXPECT_STREQ(title, ListsCaption);
  PostMessageW(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(ExitCode(lists.hProcess, 10000), 0);
}

TEST_F(ProgramTest, TheDrillButtonStartsTheDrillInTheFolder) {
  const PROCESS_INFORMATION lists = DoubleClick();
  HWND window = nullptr;
  ASSERT_TRUE(WaitFor([&] {
    return (window = FindVisible(lists.dwProcessId, L"ZhishiWindow", ListsCaption)) != nullptr;
  }));
  // The lists from words.txt, then the drill, which reads them from its folder.
  HWND make = GetDlgItem(window, 406);
  HWND drill = GetDlgItem(window, 408);
  ASSERT_TRUE(make && drill);
  PostMessageW(make, BM_CLICK, 0, 0);
  HWND box = nullptr;
  ASSERT_TRUE(
      WaitFor([&] { return (box = FindVisible(lists.dwProcessId, L"#32770")) != nullptr; }));
  PostMessageW(box, WM_COMMAND, IDOK, 0);
  ASSERT_TRUE(fs::exists(folder_ / "in1.txt"));
  PostMessageW(drill, BM_CLICK, 0, 0);
  HWND main = nullptr;
  ASSERT_TRUE(
      WaitFor([&] { return (main = FindVisible(0, L"ZhishiWindow", MainCaption)) != nullptr; }));
  DWORD drillPid = 0;
  GetWindowThreadProcessId(main, &drillPid);
  EXPECT_NE(drillPid, lists.dwProcessId);
  // It found its lists: no error box of its own.
  Sleep(300);
  EXPECT_EQ(FindVisible(drillPid, L"#32770"), nullptr);
  PostMessageW(main, WM_CLOSE, 0, 0);
  const rtl::KernelHandle drillProcess(
      OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, drillPid));
  if (drillProcess) {
    EXPECT_EQ(ExitCode(drillProcess.get(), 10000), 0);
  }
  PostMessageW(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(ExitCode(lists.hProcess, 10000), 0);
}

}  // namespace
