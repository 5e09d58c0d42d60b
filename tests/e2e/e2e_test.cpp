// The built program, started as a learner starts it and driven from this
// second process through its windows: a whole drill, then the close box.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "remote.h"
#include "support/scratch_dir.h"

namespace fs = std::filesystem;

namespace {

// The built program, copied into the folder under the given name and started
// there; waited for until it is ready for input.
class Program {
 public:
  Program(const fs::path& folder, const wchar_t* fileName)
      : program_(Copied(folder, fileName), folder) {
    if (program_.Started()) WaitForInputIdle(program_.Info().hProcess, 10000);
  }
  bool Started() const { return program_.Started(); }
  DWORD Pid() const { return program_.Pid(); }
  // The exit code once it ended, or -1 if it still runs after the wait.
  long ExitCode(int ms) const { return program_.ExitCode(ms); }

 private:
  static fs::path Copied(const fs::path& folder, const wchar_t* fileName) {
    const fs::path exe = folder / fileName;
    fs::copy_file(testing_support::HostPath(ZHISHI_EXE), exe, fs::copy_options::overwrite_existing);
    return exe;
  }

  testing_support::StartedProgram program_;
};

class EndToEndTest : public testing::Test {
 protected:
  // The program's folder, not this process's current one.
  testing_support::ScratchDir scratch_{false};
  const fs::path folder_ = scratch_.Path();
  // Twelve words whose missing letter is always и (Windows-1251, CR LF).
  void WriteLists() {
    const char* stems[] = {"\xe6...\xe7\xed\xfc",
                           "\xec\xe0\xf8...\xed\xe0",
                           "\xf8...\xeb\xee",
                           "\xe6...\xf0\xe0\xf4",
                           "\xeb\xfb\xe6...",
                           "\xf8...\xed\xe0",
                           "\xe5\xe6...",
                           "\xf3\xe6...\xed",
                           "\xe6...\xe2\xee\xf2",
                           "\xf8...\xef\xfb",
                           "\xef\xf0\xf3\xe6...\xed\xe0",
                           "\xf8...\xf0\xec\xe0"};
    std::ofstream in1(folder_ / "in1.txt", std::ios::binary),
        in2(folder_ / "in2.txt", std::ios::binary);
    for (const char* stem : stems) {
      std::string gapped = stem;
      size_t gap = gapped.find('.');
      std::string right = gapped.substr(0, gap) + "\xe8" + gapped.substr(gap + 3);
      in1 << gapped << "\r\n";
      in2 << right << "\r\n";
    }
  }
};

TEST_F(EndToEndTest, WholeDrillFromAnotherProcessThenTheCloseBox) {
  WriteLists();
  Program program(folder_, L"Zhishi-Drive.exe");
  ASSERT_TRUE(program.Started());
  HWND main = nullptr;
  ASSERT_TRUE(
      WaitFor([&] { return (main = FindVisible(program.Pid(), L"ZhishiWindow", MainCaption)); }));
  HWND button2 = GetDlgItem(main, IdButton2), edit = GetDlgItem(main, IdEdit1);
  ASSERT_TRUE(button2 && edit);
  EXPECT_EQ(Text(button2), Start);
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  GetGUIThreadInfo(GetWindowThreadProcessId(main, nullptr), &info);
  EXPECT_EQ(GetDlgCtrlID(info.hwndFocus), IdButton1) << "the focus starts on Выход";

  auto enter = [&] { PostKey(edit, VK_RETURN); };
  auto answer = [&](wchar_t letter) {
    TypeAndEnter(edit, std::wstring(1, letter));
    ASSERT_TRUE(Text(edit).empty());
  };

  // The first pass, every answer wrong: ten mistakes, the rule window comes up.
  PostMessageW(button2, BM_CLICK, 0, 0);
  ASSERT_TRUE(WaitFor([&] { return Text(button2) == Check; }));
  for (int q = 0; q < 10; ++q) answer(L'\u0430');
  HWND rule = nullptr;
  ASSERT_TRUE(
      WaitFor([&] { return (rule = FindVisible(program.Pid(), L"ZhishiWindow", RuleCaption)); }));
  EXPECT_TRUE(WaitFor([&] { return Text(button2) == Start; }));
  RECT label3{16, 8, 841, 177};  // at 120 pixels per inch
  RedrawWindow(main, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  SetWindowPos(main, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  EXPECT_TRUE(WaitFor([&] { return CountColour(main, label3, RGB(255, 0, 0)) > 50; }))
      << "the red sentence";

  // The rule window cannot be moved from outside either, and its close only hides it.
  RECT before, after;
  GetWindowRect(rule, &before);
  SendMessageW(rule, WM_SYSCOMMAND, SC_MOVE | HTCAPTION,
               MAKELPARAM(before.left + 50, before.top + 10));
  GetWindowRect(rule, &after);
  EXPECT_TRUE(EqualRect(&before, &after));
  PostMessageW(rule, WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_TRUE(WaitFor([&] { return !IsWindowVisible(rule); }));
  EXPECT_TRUE(IsWindow(rule));

  // The repeat pass asks all ten again; right answers end the task.
  enter();
  ASSERT_TRUE(WaitFor([&] { return Text(button2) == Check; }));
  for (int q = 0; q < 10; ++q) answer(L'\u0438');
  RedrawWindow(main, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  EXPECT_TRUE(WaitFor([&] { return CountColour(main, label3, RGB(0, 128, 0)) > 50; }))
      << "the green success text";
  EXPECT_EQ(Text(button2), Check);
  EXPECT_FALSE(IsWindowVisible(rule));

  PostMessageW(main, WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_EQ(program.ExitCode(10000), 0);
}

TEST_F(EndToEndTest, TheErrorBoxCaptionFollowsTheFileName) {
  // No lists in the folder. The built program's own name is the shipped one.
  const struct {
    std::wstring fileName;
    const wchar_t* title;
  } cases[] = {
      {L"SPELL.EXE", L"Spell"},
      {testing_support::HostPath(ZHISHI_EXE).filename().wstring(), L"Zhishi"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "started as " << fs::path(c.fileName).string());
    Program program(folder_, c.fileName.c_str());
    ASSERT_TRUE(program.Started());
    HWND box = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (box = FindVisible(program.Pid(), L"#32770")); }));
    EXPECT_EQ(Text(box), c.title);
    EXPECT_EQ(Text(GetDlgItem(box, 0xFFFF)), L"File not found.");
    EXPECT_FALSE(FindVisible(program.Pid(), L"ZhishiWindow", MainCaption)) << "no window before OK";
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    HWND main = nullptr;
    ASSERT_TRUE(
        WaitFor([&] { return (main = FindVisible(program.Pid(), L"ZhishiWindow", MainCaption)); }));
    PostMessageW(main, WM_CLOSE, 0, 0);
    EXPECT_EQ(program.ExitCode(10000), 0);
  }
}

}  // namespace
