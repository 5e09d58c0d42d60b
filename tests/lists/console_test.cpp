// The built tool as cmd and scripts call it: the window program and its
// console twin, each with its subsystem; the commands' answers on a console's
// screen and their exit codes, through cmd and from the window program; and
// the window opened through the twin.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <list>
#include <string>
#include <vector>

#include "support/scratch_dir.h"
#include "support/windows.h"

namespace fs = std::filesystem;

namespace {

using testing_support::StartedProgram;
using testing_support::WaitFor;

using testing_support::kListsCaption;

// The subsystem in a program's PE header: what makes Windows open a console for it or not.
WORD Subsystem(const fs::path& program) {
  std::ifstream in(program, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
  IMAGE_DOS_HEADER dos{};
  if (bytes.size() < sizeof dos) return 0;
  memcpy(&dos, bytes.data(), sizeof dos);
  IMAGE_NT_HEADERS64 nt{};
  if (dos.e_magic != IMAGE_DOS_SIGNATURE || dos.e_lfanew < 0 ||
      bytes.size() < static_cast<std::size_t>(dos.e_lfanew) + sizeof nt)
    return 0;
  memcpy(&nt, bytes.data() + dos.e_lfanew, sizeof nt);
  if (nt.Signature != IMAGE_NT_SIGNATURE ||
      nt.OptionalHeader.Magic != IMAGE_NT_OPTIONAL_HDR64_MAGIC)
    return 0;
  return nt.OptionalHeader.Subsystem;
}

TEST(ConsoleTwin, TheWindowProgramOpensNoConsoleAndItsTwinIsACommand) {
  struct Case {
    const char* program;
    WORD subsystem;
  };
  const Case cases[] = {{ZHISHI_LISTS_EXE, IMAGE_SUBSYSTEM_WINDOWS_GUI},
                        {ZHISHI_LISTS_COM, IMAGE_SUBSYSTEM_WINDOWS_CUI}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program);
    EXPECT_EQ(Subsystem(testing_support::HostPath(c.program)), c.subsystem);
  }
}

// Both programs laid out as the package lays them out, the twin in a folder
// of its own below the window program and the sample lists, and a console of
// this process's own that the programs started from here share, as cmd's.
class ConsoleTest : public testing::Test {
 protected:
  void SetUp() override {
    fs::create_directory(Twins());
    fs::copy_file(testing_support::HostPath(ZHISHI_LISTS_EXE), dir_.Path() / "zhishi-lists.exe");
    fs::copy_file(testing_support::HostPath(ZHISHI_LISTS_COM), Twins() / "zhishi-lists.com");
    const fs::path data = testing_support::HostPath(ZHISHI_SOURCE_DIR) / "data";
    for (const char* name : {"words.txt", "in1.txt", "in2.txt"})
      fs::copy_file(data / name, dir_.Path() / name);
    fs::create_directory(dir_.Path() / "empty");
    // A window it opens keeps its record of open files here, not in the prefix.
    SetEnvironmentVariableW(L"LOCALAPPDATA", local_.Path().c_str());
    FreeConsole();
    ASSERT_TRUE(AllocConsole()) << GetLastError();
    screen_ = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                          FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(screen_, INVALID_HANDLE_VALUE);
  }
  void TearDown() override {
    started_.clear();
    CloseHandle(screen_);
    FreeConsole();
  }
  void ClearScreen() {
    CONSOLE_SCREEN_BUFFER_INFO info;
    ASSERT_TRUE(GetConsoleScreenBufferInfo(screen_, &info));
    DWORD written;
    FillConsoleOutputCharacterW(screen_, L' ', info.dwSize.X * info.dwSize.Y, {0, 0}, &written);
    SetConsoleCursorPosition(screen_, {0, 0});
  }
  // What the console shows, its rows run together (a long line wraps) and
  // each run of blanks one blank.
  std::wstring Screen() const {
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (!GetConsoleScreenBufferInfo(screen_, &info)) return L"";
    std::wstring rows;
    for (SHORT y = 0; y <= info.dwCursorPosition.Y; ++y) {
      std::wstring row(info.dwSize.X, L' ');
      DWORD read = 0;
      ReadConsoleOutputCharacterW(screen_, row.data(), info.dwSize.X, {0, y}, &read);
      rows += row.substr(0, read);
    }
    std::wstring text;
    for (wchar_t c : rows)
      if (c != L' ' || text.empty() || text.back() != L' ') text.push_back(c);
    return text;
  }
  fs::path Cmd() const { return fs::path(_wgetenv(L"SystemRoot")) / "system32" / "cmd.exe"; }
  // The twin's folder, as the read-me names it.
  fs::path Twins() const { return dir_.Path() / kTwinsFolder; }
  static constexpr const wchar_t* kTwinsFolder =
      L"\u041a\u043e\u043c\u0430\u043d\u0434\u043d\u0430\u044f "
      L"\u0441\u0442\u0440\u043e\u043a\u0430";  // Командная строка

  testing_support::ScratchDir dir_{false};
  testing_support::ScratchDir local_{false};
  HANDLE screen_ = INVALID_HANDLE_VALUE;
  std::list<StartedProgram> started_;
};

// The answer lands on the console that started the command, and the exit
// code comes back: through cmd, which runs the twin for "zhishi-lists" from
// its folder on the path or by its path as the read-me says, and waits for a
// window program under /c; and from the window program started with a
// command by a program with a console.
TEST_F(ConsoleTest, CommandsPrintOnTheCallersConsoleAndReturnTheirCode) {
  struct Case {
    bool throughCmd;
    const wchar_t* line;  // cmd's after /c, or the window program's arguments
    long code;
    const wchar_t* shown;
    bool inLessonFolder = false;  // cmd in a folder of the teacher's, the twin's on the path
  };
  const wchar_t* const sound =
      L"\u041f\u0440\u043e\u0432\u0435\u0440\u0435\u043d\u043e 129 \u043f\u0430\u0440 "
      L"\u0441\u043b\u043e\u0432: \u043e\u0448\u0438\u0431\u043e\u043a "
      L"\u043d\u0435\u0442";  // Проверено 129 пар слов: ошибок нет
  const wchar_t* const unread =
      L"in1.txt: \u043e\u0448\u0438\u0431\u043a\u0430: \u043d\u0435 "
      L"\u0443\u0434\u0430\u043b\u043e\u0441\u044c "
      L"\u043f\u0440\u043e\u0447\u0438\u0442\u0430\u0442\u044c";  // ошибка: не удалось прочитать
  const wchar_t* const usage = L"\u0421\u043f\u0440\u0430\u0432\u043a\u0430: zhishi-lists --help";
  const wchar_t* const made = L"\u0417\u0430\u043f\u0438\u0441\u0430\u043d\u044b";  // Записаны
  const std::wstring byPath = L"\"" + std::wstring(kTwinsFolder) + L"\\zhishi-lists\"";
  const std::wstring checkByPath = byPath + L" check", emptyByPath = byPath + L" check empty";
  const Case cases[] = {
      {true, L"zhishi-lists check ..", 0, sound, true},
      {true, L"zhishi-lists check", 1, unread, true},
      {true, L"zhishi-lists frobnicate", 2, usage, true},
      {true, checkByPath.c_str(), 0, sound},
      {true, emptyByPath.c_str(), 1, unread},
      {true, L"zhishi-lists check", 0, sound},
      {true, L"zhishi-lists.exe check empty", 1, unread},
      {false, L"check", 0, sound},
      {false, L"frobnicate", 2, usage},
      // Last: the lists it makes are no longer missing.
      {true, L"zhishi-lists make ..\\words.txt", 0, made, true},
  };
  // The teacher has put the twin's folder on the path.
  const std::wstring path = _wgetenv(L"PATH");
  SetEnvironmentVariableW(L"PATH", (Twins().wstring() + L";" + path).c_str());
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.throughCmd ? "cmd /c " : "zhishi-lists.exe ")
                                    << std::string(c.line, c.line + wcslen(c.line)));
    ClearScreen();
    const fs::path folder = c.inLessonFolder ? dir_.Path() / "empty" : dir_.Path();
    const StartedProgram& program =
        c.throughCmd ? started_.emplace_back(Cmd(), folder, 0, std::wstring(L"/c ") + c.line)
                     // As Windows starts a window program: outside the console.
                     : started_.emplace_back(dir_.Path() / "zhishi-lists.exe", dir_.Path(),
                                             DETACHED_PROCESS, c.line);
    ASSERT_TRUE(program.Started());
    EXPECT_EQ(program.ExitCode(30000), c.code);
    EXPECT_TRUE(WaitFor([&] { return Screen().find(c.shown) != std::wstring::npos; }, 5000))
        << testing::PrintToString(Screen());
  }
  SetEnvironmentVariableW(L"PATH", path.c_str());
  EXPECT_TRUE(fs::exists(dir_.Path() / "empty" / "in1.txt"));
}

// Without a command the twin opens the window program. From cmd or a script
// in a console, it waits for the window and passes its exit code on, and a
// Ctrl+C or Ctrl+Break there ends neither; double-clicked, the twin's console
// goes at once and the window stays.
TEST_F(ConsoleTest, TheTwinWithoutACommandOpensTheWindow) {
  enum class Start { ThroughCmd, InThisConsole, DoubleClicked };
  struct Case {
    const char* what;
    Start start;
  };
  const Case cases[] = {{"cmd /c \"Командная строка\\zhishi-lists\"", Start::ThroughCmd},
                        {"zhishi-lists.com in this console", Start::InThisConsole},
                        {"zhishi-lists.com double-clicked", Start::DoubleClicked}};
  // This process shares the console, and lets Ctrl+C and Ctrl+Break pass.
  SetConsoleCtrlHandler([](DWORD) -> BOOL { return TRUE; }, TRUE);
  const fs::path twin = Twins() / "zhishi-lists.com";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const StartedProgram& program =
        c.start == Start::ThroughCmd
            ? started_.emplace_back(Cmd(), dir_.Path(), 0,
                                    L"/c \"" + std::wstring(kTwinsFolder) + L"\\zhishi-lists\"")
            : started_.emplace_back(twin, dir_.Path(),
                                    c.start == Start::DoubleClicked ? CREATE_NEW_CONSOLE : 0);
    ASSERT_TRUE(program.Started());
    HWND window = nullptr;
    ASSERT_TRUE(WaitFor([&] {
      return (window = testing_support::FindVisible(0, L"ZhishiWindow", kListsCaption)) != nullptr;
    }));
    DWORD windowPid = 0;
    GetWindowThreadProcessId(window, &windowPid);
    EXPECT_NE(windowPid, program.Pid());
    if (c.start == Start::DoubleClicked) {
      EXPECT_EQ(program.ExitCode(10000), 0);
    } else {
      // Wine's cmd itself ends on a Ctrl+C, so the keys go to the twin alone.
      if (c.start == Start::InThisConsole) {
        GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0);
        GenerateConsoleCtrlEvent(CTRL_BREAK_EVENT, 0);
      }
      // The window has done its start and answers, long after the twin
      // started it: a twin that did not wait, or ended on a key, is gone.
      EXPECT_TRUE(testing_support::Answers(window));
      EXPECT_EQ(program.ExitCode(0), -1) << "no longer waits for the window";
    }
    EXPECT_TRUE(IsWindowVisible(window));
    PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_TRUE(WaitFor([&] { return !IsWindow(window); }));
    EXPECT_EQ(program.ExitCode(10000), 0);
  }
}

}  // namespace
