// The built zhishi-lists.exe started as a teacher starts it: double-clicked,
// it shows the window and lets its console go; started from cmd, it no longer
// hangs on cmd's console; killed, it leaves the typed words for the next
// start; the window's drill button starts the drill beside it in the chosen
// folder.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <list>
#include <string>
#include <vector>

#include "remote.h"
#include "rtl/utf16.h"
#include "support/sample_words.h"
#include "support/windows.h"

namespace fs = std::filesystem;

namespace {

using testing_support::Answers;
using testing_support::ExitCode;
using testing_support::StartedProgram;

using testing_support::kListsCaption;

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
    // The started programs' folder for program data, with the record of the
    // files they had open: the test's own.
    SetEnvironmentVariableW(L"LOCALAPPDATA", (folder_ / "local").c_str());
    fs::copy_file(testing_support::HostPath(ZHISHI_LISTS_EXE), folder_ / "zhishi-lists.exe");
    fs::copy_file(testing_support::HostPath(ZHISHI_EXE), folder_ / "Zhishi.exe");
    std::ofstream words(folder_ / "words.txt", std::ios::binary);
    // The ten sample words, UTF-8: the window makes the drill's lists from them.
    for (const std::wstring& word : testing_support::Spelled(testing_support::TenMarkedWords()))
      words << rtl::WideToUtf8(word) << "\n";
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

  // The window of a started program, once it shows.
  static HWND WindowOf(DWORD pid) {
    HWND window = nullptr;
    EXPECT_TRUE(WaitFor(
        [&] { return (window = FindVisible(pid, L"ZhishiWindow", kListsCaption)) != nullptr; }));
    return window;
  }

  fs::path folder_;
  std::list<StartedProgram> started_;
};

// A box's message, as the teacher reads it.
std::wstring BoxText(HWND box) {
  return testing_support::Text(GetDlgItem(box, 0xFFFF));
}

constexpr int kWordsId = 401;  // the words' edit box
const wchar_t* const TypedWords =
    L"\u0449\u0443\u043a\u0430\r\n\u0447\u0430\u0449\u0430";  // щука, чаща

// However the program is ended after the teacher typed, the words are kept:
// killed a few seconds later, or at once after a session's end was asked for
// and never came.
TEST_F(ProgramTest, TypedWordsOutliveAKillAndAreOfferedAtTheNextStart) {
  struct Case {
    const char* what;
    bool sessionEndAsked;
  };
  const Case cases[] = {{"killed once the rescue copy is there", false},
                        {"killed after a session's end was asked", true}};
  const fs::path rescue =
      folder_ / L"words (\u043d\u0435 \u0441\u043e\u0445\u0440\u0430\u043d\u0435\u043d\u043e).txt";
  std::string saved;
  {
    std::ifstream in(folder_ / "words.txt", std::ios::binary);
    saved.assign(std::istreambuf_iterator<char>(in), {});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(rescue);
    std::wstring typed;
    {
      const StartedProgram& lists =
          started_.emplace_back(folder_ / "zhishi-lists.exe", folder_, CREATE_NEW_CONSOLE);
      HWND window = WindowOf(lists.Pid());
      ASSERT_TRUE(window);
      HWND words = GetDlgItem(window, kWordsId);
      const int end = GetWindowTextLengthW(words);
      SendMessageW(words, EM_SETSEL, end, end);
      for (const wchar_t* p = TypedWords; *p; ++p)
        if (*p != L'\n') SendMessageW(words, WM_CHAR, *p, 1);
      typed = testing_support::Text(words);
      ASSERT_NE(typed.find(TypedWords), std::wstring::npos);
      if (c.sessionEndAsked) {
        DWORD_PTR answer = TRUE;
        ASSERT_TRUE(
            SendMessageTimeoutW(window, WM_QUERYENDSESSION, 0, 0, SMTO_ABORTIFHUNG, 5000, &answer));
        EXPECT_EQ(answer, static_cast<DWORD_PTR>(FALSE));
      } else {
        // The copy comes within a moment of the change; the kill waits for
        // it, whole, rather than for a time.
        const std::string kept = "\xEF\xBB\xBF" + rtl::WideToUtf8(typed);
        ASSERT_TRUE(WaitFor([&] {
          std::ifstream in(rescue, std::ios::binary);
          return std::string(std::istreambuf_iterator<char>(in), {}) == kept;
        }));
      }
      ASSERT_TRUE(TerminateProcess(lists.Info().hProcess, 9));
      EXPECT_EQ(lists.ExitCode(5000), 9);
    }
    EXPECT_TRUE(fs::exists(rescue));
    {
      std::ifstream in(folder_ / "words.txt", std::ios::binary);
      EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), saved);
    }
    // The next start asks, and shows every word typed.
    const StartedProgram& next =
        started_.emplace_back(folder_ / "zhishi-lists.exe", folder_, CREATE_NEW_CONSOLE);
    HWND window = WindowOf(next.Pid());
    ASSERT_TRUE(window);
    HWND box = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (box = FindVisible(next.Pid(), L"#32770")) != nullptr; }));
    const std::wstring question = BoxText(box);
    EXPECT_NE(question.find(rescue.filename().wstring()), std::wstring::npos) << question;
    PostMessageW(box, WM_COMMAND, IDYES, 0);
    HWND words = GetDlgItem(window, kWordsId);
    EXPECT_TRUE(WaitFor([&] { return testing_support::Text(words) == typed; }));
    // Closed without saving, on purpose: the copy goes with them.
    PostMessageW(window, WM_CLOSE, 0, 0);
    ASSERT_TRUE(WaitFor([&] { return (box = FindVisible(next.Pid(), L"#32770")) != nullptr; }));
    PostMessageW(box, WM_COMMAND, IDNO, 0);
    EXPECT_EQ(next.ExitCode(10000), 0);
    EXPECT_FALSE(fs::exists(rescue));
  }
}

// Killed at the worst instant, as found by watching the folder: while its
// side file stands beside the copy being rewritten, or beside the words file
// being saved. The next start shows the newest words, or those of two seconds
// before, and nothing is lost.
TEST_F(ProgramTest, AKillWhileTheCopyIsRewrittenOrTheWordsAreSavedLosesNoWord) {
  struct Case {
    const char* what;
    bool save;
  };
  const Case cases[] = {{"while the copy is rewritten", false},
                        {"while the words are saved", true}};
  const fs::path rescue =
      folder_ / L"words (\u043d\u0435 \u0441\u043e\u0445\u0440\u0430\u043d\u0435\u043d\u043e).txt";
  // Big enough that a write takes a moment to watch.
  auto Words = [](const std::wstring& mark) {
    std::wstring text;
    for (int i = 0; text.size() < 60000; ++i)
      for (const std::wstring& word : testing_support::Spelled(testing_support::TenMarkedWords()))
        text += word + L"\r\n";
    return text + mark + L"\r\n";
  };
  const std::wstring before = Words(L"#1"), after = Words(L"#2");
  // Pasted over the words, as a teacher pastes them: the field then says it changed.
  auto Paste = [](HWND words, const std::wstring& text) {
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
    ASSERT_TRUE(memory);
    std::copy_n(text.c_str(), text.size() + 1, static_cast<wchar_t*>(GlobalLock(memory)));
    GlobalUnlock(memory);
    ASSERT_TRUE(SetClipboardData(CF_UNICODETEXT, memory));
    CloseClipboard();
    SendMessageW(words, EM_SETSEL, 0, -1);
    SendMessageW(words, WM_PASTE, 0, 0);
  };
  auto SideFileThere = [&] {
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW((folder_ / L"*~*.tmp").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return false;
    FindClose(search);
    return true;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    bool caught = false;
    {
      const StartedProgram& lists =
          started_.emplace_back(folder_ / "zhishi-lists.exe", folder_, CREATE_NEW_CONSOLE);
      HWND window = WindowOf(lists.Pid());
      ASSERT_TRUE(window);
      HWND words = GetDlgItem(window, kWordsId);
      Paste(words, before);
      const std::string kept = "\xEF\xBB\xBF" + rtl::WideToUtf8(before);
      std::string there;
      ASSERT_TRUE(WaitFor([&] {
        std::ifstream in(rescue, std::ios::binary);
        there.assign(std::istreambuf_iterator<char>(in), {});
        return there == kept;
      })) << there.size()
          << " bytes of " << kept.size() << ": " << there.substr(0, 200);
      Paste(words, after);
      if (c.save) PostMessageW(window, WM_COMMAND, MAKEWPARAM(404, BN_CLICKED), 0);
      // Watched without a pause: the side file stands for a few milliseconds.
      for (const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(6);
           !caught && std::chrono::steady_clock::now() < until;)
        caught = SideFileThere();
      ASSERT_TRUE(TerminateProcess(lists.Info().hProcess, 9));
      EXPECT_EQ(lists.ExitCode(5000), 9);
    }
    EXPECT_TRUE(caught) << "the side file was never seen";
    // The next start shows them at once (saved), or asks and shows them.
    const StartedProgram& next =
        started_.emplace_back(folder_ / "zhishi-lists.exe", folder_, CREATE_NEW_CONSOLE);
    HWND window = WindowOf(next.Pid());
    ASSERT_TRUE(window);
    HWND words = GetDlgItem(window, kWordsId);
    // Another process's field answers its messages, not GetWindowTextW.
    auto Shown = [&] {
      const auto length = static_cast<std::size_t>(SendMessageW(words, WM_GETTEXTLENGTH, 0, 0));
      std::wstring text(length + 1, L'\0');
      text.resize(static_cast<std::size_t>(
          SendMessageW(words, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()))));
      return text == before || text == after;
    };
    HWND box = nullptr;
    ASSERT_TRUE(
        WaitFor([&] { return Shown() || (box = FindVisible(next.Pid(), L"#32770")) != nullptr; }));
    if (box) {
      EXPECT_NE(BoxText(box).find(rescue.filename().wstring()), std::wstring::npos) << BoxText(box);
      PostMessageW(box, WM_COMMAND, IDYES, 0);
      EXPECT_TRUE(WaitFor(Shown));
    }
    ASSERT_TRUE(TerminateProcess(next.Info().hProcess, 9));
    EXPECT_EQ(next.ExitCode(5000), 9);
    // The next case starts clean: the copy and its lock go, the words are emptied.
    for (const auto& entry : fs::directory_iterator(folder_)) {
      const std::wstring name = entry.path().filename().wstring();
      if (name.find(L"\u043d\u0435 \u0441\u043e\u0445") != std::wstring::npos) fs::remove(entry);
    }
    std::ofstream(folder_ / "words.txt", std::ios::binary) << "";
  }
}

// Started from cmd, the window lets cmd's console go: a Ctrl+Break there
// does not end it, and cmd still waits for it and gets its exit code.
TEST_F(ProgramTest, AWindowStartedFromAConsoleNoLongerDependsOnIt) {
  const fs::path cmd = fs::path(_wgetenv(L"SystemRoot")) / "system32" / "cmd.exe";
  const std::wstring line = L"/c zhishi-lists.exe";
  const StartedProgram& shell = started_.emplace_back(cmd, folder_, CREATE_NEW_CONSOLE, line);
  ASSERT_TRUE(shell.Started());
  HWND window = nullptr;
  ASSERT_TRUE(WaitFor(
      [&] { return (window = FindVisible(0, L"ZhishiWindow", kListsCaption)) != nullptr; }));
  DWORD listsPid = 0;
  GetWindowThreadProcessId(window, &listsPid);
  // Into cmd's console, as a second program there would be.
  FreeConsole();
  ASSERT_TRUE(AttachConsole(shell.Pid())) << GetLastError();
  DWORD pids[16];
  const DWORD count = GetConsoleProcessList(pids, 16);
  EXPECT_EQ(std::find(pids, pids + std::min<DWORD>(count, 16), listsPid),
            pids + std::min<DWORD>(count, 16));
  const rtl::KernelHandle lists(OpenProcess(SYNCHRONIZE, FALSE, listsPid));
  ASSERT_TRUE(lists.get() != nullptr) << GetLastError();
  SetConsoleCtrlHandler([](DWORD) -> BOOL { return TRUE; }, TRUE);
  GenerateConsoleCtrlEvent(CTRL_BREAK_EVENT, 0);
  FreeConsole();
  // A program of the console ends within moments of the event: the window's
  // does not end within a second, and its thread still answers.
  EXPECT_EQ(WaitForSingleObject(lists.get(), 1000), WAIT_TIMEOUT);
  EXPECT_TRUE(Answers(window));
  EXPECT_TRUE(IsWindow(window));
  EXPECT_EQ(shell.ExitCode(0), -1);  // still waiting for the window
  PostMessageW(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(shell.ExitCode(10000), 0);
}

TEST_F(ProgramTest, DoubleClickedItShowsTheWindowAndNoConsole) {
  const std::vector<std::wstring> before = VisibleWindows(0);
  const PROCESS_INFORMATION lists = DoubleClick();
  HWND window = nullptr;
  ASSERT_TRUE(WaitFor([&] {
    return (window = FindVisible(lists.dwProcessId, L"ZhishiWindow", kListsCaption)) != nullptr;
  }));
  // Nothing else has appeared on the screen by the time the window's thread
  // has done its start: no console window is left.
  ASSERT_TRUE(Answers(window));
  std::vector<std::wstring> now = VisibleWindows(0);
  for (const std::wstring& cls : before) {
    auto it = std::find(now.begin(), now.end(), cls);
    if (it != now.end()) now.erase(it);
  }
  for (const std::wstring& cls : now) EXPECT_EQ(cls, L"ZhishiWindow");
  // The taskbar button is the application window's: it reads as the window does.
  wchar_t title[64] = L"";
  GetWindowTextW(GetWindow(window, GW_OWNER), title, 64);
  EXPECT_STREQ(title, kListsCaption);
  PostMessageW(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(ExitCode(lists.hProcess, 10000), 0);
}

TEST_F(ProgramTest, TheDrillButtonStartsTheDrillInTheFolder) {
  const PROCESS_INFORMATION lists = DoubleClick();
  HWND window = nullptr;
  ASSERT_TRUE(WaitFor([&] {
    return (window = FindVisible(lists.dwProcessId, L"ZhishiWindow", kListsCaption)) != nullptr;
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
  // It found its lists: no error box of its own once its window answers.
  ASSERT_TRUE(Answers(main));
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
