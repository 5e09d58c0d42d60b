// The built program, started as a learner starts it and driven from this
// second process through its windows: a whole drill, then the close box.
#include <windows.h>
// After windows.h.
#include <psapi.h>
#include <winioctl.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "gui/handles.h"
#include "remote.h"
#include "rtl/codepage.h"
#include "rtl/utf16.h"
#include "rtl/win32_handle.h"
#include "support/accessibility.h"
#include "support/sample_words.h"
#include "support/scratch_dir.h"

namespace fs = std::filesystem;

namespace {

// The built program, copied into the folder under the given name (or already
// there) and started there; waited for until it is ready for input.
class Program {
 public:
  Program(const fs::path& folder, const wchar_t* fileName) : Program(Copied(folder, fileName)) {}
  explicit Program(const fs::path& exe) : program_(exe, exe.parent_path()) {
    if (program_.Started()) WaitForInputIdle(program_.Info().hProcess, 10000);
  }
  bool Started() const { return program_.Started(); }
  DWORD Pid() const { return program_.Pid(); }
  // The exit code once it ended, or -1 if it still runs after the wait.
  long ExitCode(int ms) const { return program_.ExitCode(ms); }

  static fs::path Copied(const fs::path& folder, const wchar_t* fileName) {
    const fs::path exe = folder / fileName;
    fs::copy_file(testing_support::HostPath(ZHISHI_EXE), exe, fs::copy_options::overwrite_existing);
    return exe;
  }

 private:
  testing_support::StartedProgram program_;
};

class EndToEndTest : public testing::Test {
 protected:
  // The program's folder, not this process's current one.
  testing_support::ScratchDir scratch_{false};
  const fs::path folder_ = scratch_.Path();
  // Lists whose answer is always и, the letter the drive types first.
  void WriteLists() {
    using testing_support::Gapped, testing_support::ListFile, testing_support::Spelled;
    const std::vector<std::wstring> words = testing_support::TwelveMarkedWordsOfI();
    std::ofstream(folder_ / "in1.txt", std::ios::binary) << ListFile(Gapped(words));
    std::ofstream(folder_ / "in2.txt", std::ios::binary) << ListFile(Spelled(words));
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

// A screen reader is another program: it asks across processes, through COM,
// which the drill starts when the first question comes, and finds the labels'
// stand-ins, which come right after the window's first picture.
TEST_F(EndToEndTest, AScreenReaderInAnotherProcessReadsTheWindow) {
  WriteLists();
  Program program(folder_, L"Zhishi-Reader.exe");
  ASSERT_TRUE(program.Started());
  HWND main = nullptr;
  ASSERT_TRUE(
      WaitFor([&] { return (main = FindVisible(program.Pid(), L"ZhishiWindow", MainCaption)); }));
  HWND footer = nullptr;
  ASSERT_TRUE(WaitFor([&] { return (footer = GetDlgItem(main, IdLabel4)); }));
  const gui::ComApartment com;
  const testing_support::ReaderView label = testing_support::ReadAccessible(footer);
  ASSERT_EQ(label.found, S_OK);
  EXPECT_EQ(label.name, rtl::Utf8ToWide("Тренажёр «Жи-ши», 2026"));
  EXPECT_EQ(label.role, ROLE_SYSTEM_STATICTEXT);
  // The system's proxy would call the owner-drawn button a client area.
  const testing_support::ReaderView button =
      testing_support::ReadAccessible(GetDlgItem(main, IdButton1));
  ASSERT_EQ(button.found, S_OK);
  EXPECT_EQ(button.name, rtl::Utf8ToWide("Выход"));
  EXPECT_EQ(button.role, ROLE_SYSTEM_PUSHBUTTON);
  const testing_support::ReaderView field =
      testing_support::ReadAccessible(GetDlgItem(main, IdEdit1));
  EXPECT_EQ(field.name,
            rtl::Utf8ToWide("Вставьте пропущенную букву и нажмите кнопку \"Проверить\""));
  EXPECT_EQ(field.role, ROLE_SYSTEM_TEXT);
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

// Everything in a folder as a reader sees it: each name's bytes and time,
// and the folder's own time, which creating or removing a name moves.
using FolderState = std::map<fs::path, std::pair<std::string, fs::file_time_type>>;
FolderState StateOf(const fs::path& folder) {
  FolderState state{{".", {"", fs::last_write_time(folder)}}};
  for (const auto& entry : fs::directory_iterator(folder)) {
    std::ifstream in(entry.path(), std::ios::binary);
    state[entry.path().filename()] = {std::string{std::istreambuf_iterator<char>(in), {}},
                                      fs::last_write_time(entry.path())};
  }
  return state;
}

// Files and the folder marked read-only for as long as it lives.
class ReadOnly {
 public:
  explicit ReadOnly(std::vector<fs::path> paths) : paths_(std::move(paths)) {
    for (const fs::path& path : paths_) SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_READONLY);
  }
  ~ReadOnly() {
    for (const fs::path& path : paths_) SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
  }
  ReadOnly(const ReadOnly&) = delete;
  ReadOnly& operator=(const ReadOnly&) = delete;

 private:
  std::vector<fs::path> paths_;
};

// A school's lesson folder: read-only (a locked stick, a share without write
// rights), its lists read by another pupil's drill at the same moment. Tests
// run as root, whom neither the Unix write bits nor Wine's read-only attribute
// stop; the other pupil's share mode does: with it held, no one can open the
// lists for writing, so a drill that asked to would find no lists. Whatever it
// created, changed or removed in the folder, the snapshot shows.
TEST_F(EndToEndTest, RunsAPassFromAReadOnlySharedFolderAndLeavesItAsItWas) {
  WriteLists();
  const fs::path exe = Program::Copied(folder_, L"Zhishi.exe");
  const FolderState before = StateOf(folder_);
  const ReadOnly readOnly({folder_ / "in1.txt", folder_ / "in2.txt", exe, folder_});
  std::vector<rtl::KernelHandle> otherPupil;
  for (const char* name : {"in1.txt", "in2.txt"}) {
    otherPupil.emplace_back(CreateFileW((folder_ / name).c_str(), GENERIC_READ, FILE_SHARE_READ,
                                        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(otherPupil.back());
  }
  const rtl::KernelHandle writer(CreateFileW((folder_ / "in1.txt").c_str(), GENERIC_WRITE,
                                             FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                             OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
  ASSERT_FALSE(writer) << "the lists open for writing all the same";

  Program program(exe);
  ASSERT_TRUE(program.Started());
  HWND main = nullptr;
  ASSERT_TRUE(
      WaitFor([&] { return (main = FindVisible(program.Pid(), L"ZhishiWindow", MainCaption)); }));
  EXPECT_FALSE(FindVisible(program.Pid(), L"#32770")) << "no error box";
  HWND button2 = GetDlgItem(main, IdButton2), edit = GetDlgItem(main, IdEdit1);
  ASSERT_TRUE(button2 && edit);
  PostMessageW(button2, BM_CLICK, 0, 0);
  ASSERT_TRUE(WaitFor([&] { return Text(button2) == Check; })) << "the lists were not taken";
  for (int q = 0; q < 10; ++q) TypeAndEnter(edit, L"\u0438");
  RECT label3{16, 8, 841, 177};  // at 120 pixels per inch
  RedrawWindow(main, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  EXPECT_TRUE(WaitFor([&] { return CountColour(main, label3, RGB(0, 128, 0)) > 50; }))
      << "the green success text of a clean pass";
  PostMessageW(main, WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_EQ(program.ExitCode(10000), 0);

  otherPupil.clear();
  EXPECT_EQ(StateOf(folder_), before);
}

// The most memory the program has held so far, in MiB, as the system counts it.
double PeakMiB(DWORD pid) {
  const rtl::KernelHandle process(
      OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION | PROCESS_VM_READ, FALSE, pid));
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof counters;
  if (!process || !K32GetProcessMemoryInfo(process.get(), &counters, sizeof counters)) return -1;
  return static_cast<double>(counters.PeakWorkingSetSize) / (1 << 20);
}

// Whatever in1.txt holds, the drill's memory stays bounded: a file far
// larger than any list, or one that never ends, gets the error box at once,
// and then the window.
TEST_F(EndToEndTest, AListFileFarLargerThanAnyListIsRefusedAtOnce) {
  const std::wstring refusal = rtl::Utf8ToWide(
      "Файл in1.txt больше 64 МБ, а список слов занимает несколько килобайт: это не список, "
      "тренажёр его не читает.");
  std::vector<std::pair<const char*, fs::path>> folders;
  {
    // 8 GiB that take no room: the system's size, not its bytes, says so.
    const rtl::KernelHandle file(CreateFileW((folder_ / "in1.txt").c_str(), GENERIC_WRITE, 0,
                                             nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(file);
    DWORD ignored = 0;
    DeviceIoControl(file.get(), FSCTL_SET_SPARSE, nullptr, 0, nullptr, 0, &ignored, nullptr);
    LARGE_INTEGER size;
    size.QuadPart = 8LL << 30;
    ASSERT_TRUE(SetFilePointerEx(file.get(), size, nullptr, FILE_BEGIN));
    ASSERT_TRUE(SetEndOfFile(file.get()));
    folders.emplace_back("a sparse in1.txt of 8 GiB", folder_);
  }
#ifdef ZHISHI_ENDLESS_LISTS
  // A folder whose in1.txt is a device that never ends (the build makes it).
  folders.emplace_back("an in1.txt that never ends",
                       testing_support::HostPath(ZHISHI_ENDLESS_LISTS));
#endif
  for (const auto& [what, folder] : folders) {
    SCOPED_TRACE(what);
    std::error_code ignored;
    fs::remove(folder / "Zhishi.exe", ignored);  // from a run before, in the build's folder
    const auto started = std::chrono::steady_clock::now();
    Program program(folder, L"Zhishi.exe");
    ASSERT_TRUE(program.Started());
    HWND box = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (box = FindVisible(program.Pid(), L"#32770")); }));
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::steady_clock::now() - started)
                        .count();
    const double peak = PeakMiB(program.Pid());
    std::printf("%s: the box after %lld ms, peak working set %.1f MiB\n", what,
                static_cast<long long>(ms), peak);
    EXPECT_LT(ms, 5000);
    EXPECT_EQ(Text(GetDlgItem(box, 0xFFFF)), refusal);
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    HWND main = nullptr;
    ASSERT_TRUE(
        WaitFor([&] { return (main = FindVisible(program.Pid(), L"ZhishiWindow", MainCaption)); }));
    EXPECT_LT(PeakMiB(program.Pid()), 400.0);
    PostMessageW(main, WM_CLOSE, 0, 0);
    EXPECT_EQ(program.ExitCode(10000), 0);
  }
}

// Lists saved as UTF-8, as Notepad saves them by default, are refused at the
// start press with a box that says what to do; the window stays.
TEST_F(EndToEndTest, ListsSavedAsUtf8AreRefusedAtTheStartPress) {
  using testing_support::Gapped, testing_support::ListFile, testing_support::Spelled;
  const std::vector<std::wstring> words = testing_support::TwelveMarkedWordsOfI();
  const auto utf8 = [](const std::string& cp1251) {
    return rtl::WideToUtf8(rtl::Cp1251ToWide(cp1251));
  };
  const std::wstring refusal = rtl::Utf8ToWide(
      "Список in1.txt сохранён в кодировке UTF-8, а тренажёр понимает только ANSI "
      "(Windows-1251) и не узнает в нём ни одного слова: откройте файл в Блокноте, выберите "
      "«Сохранить как» и кодировку ANSI или сделайте списки программой zhishi-lists.");
  for (const std::string mark : {"", "\xEF\xBB\xBF"}) {
    SCOPED_TRACE(mark.empty() ? "without a mark" : "with a mark");
    std::ofstream(folder_ / "in1.txt", std::ios::binary | std::ios::trunc)
        << mark + utf8(ListFile(Gapped(words)));
    std::ofstream(folder_ / "in2.txt", std::ios::binary | std::ios::trunc)
        << mark + utf8(ListFile(Spelled(words)));
    Program program(folder_, L"Zhishi.exe");
    ASSERT_TRUE(program.Started());
    HWND main = nullptr;
    ASSERT_TRUE(
        WaitFor([&] { return (main = FindVisible(program.Pid(), L"ZhishiWindow", MainCaption)); }));
    EXPECT_FALSE(FindVisible(program.Pid(), L"#32770")) << "no box before the press";
    HWND button2 = GetDlgItem(main, IdButton2);
    // Every press is refused alike: the task never starts.
    for (int press = 0; press < 2; ++press) {
      PostMessageW(button2, BM_CLICK, 0, 0);
      HWND box = nullptr;
      ASSERT_TRUE(WaitFor([&] { return (box = FindVisible(program.Pid(), L"#32770")); }));
      EXPECT_EQ(Text(GetDlgItem(box, 0xFFFF)), refusal);
      PostMessageW(box, WM_COMMAND, IDOK, 0);
      ASSERT_TRUE(WaitFor([&] { return !IsWindow(box); }));
    }
    PostMessageW(main, WM_CLOSE, 0, 0);
    EXPECT_EQ(program.ExitCode(10000), 0);
  }
}

}  // namespace
