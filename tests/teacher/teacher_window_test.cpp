// The teachers' window driven through the real loop: typing words and seeing
// what the learner will see, making, replacing and checking lists, opening
// and saving words files, and the question before changes are lost.
#include <windows.h>
// commctrl.h needs windows.h first.
#include <cderr.h>
#include <commctrl.h>

#include <atomic>
#include <functional>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <stdexcept>
#include <thread>

#include "gui/application.h"
#include "lists/words/cards.h"
#include "lists/words/check_lists.h"
#include "lists/words/make_lists.h"
#include "lists/words/file_errors.h"
#include "lists/session/teacher_says.h"
#include "rtl/exceptions.h"
#include "rtl/program_path.h"
#include "rtl/codepage.h"
#include "rtl/utf16.h"
#include "support/sample_words.h"
#include "support/windows.h"
#include "support/wine.h"
#include "teacher_fixture.h"

namespace {

namespace fs = std::filesystem;
using testing_support::OnWine;

bool StartsWith(const std::wstring& text, const std::wstring& prefix) {
  return text.rfind(prefix, 0) == 0;
}

bool Contains(const std::wstring& text, const std::wstring& part) {
  return text.find(part) != std::wstring::npos;
}

class TeacherWindowTest : public TeacherTest {
 protected:
  // Serves the window's messages, its timers' too, until the condition holds;
  // false when it still does not after ten seconds.
  static bool PumpUntil(const std::function<bool()>& condition) {
    return testing_support::WaitFor([&] {
      Pump();
      return condition();
    });
  }

  // «Сделать списки» with words that have warnings and no error: the lists are
  // made, and check finds in them the same words and warnings.
  static void MakeListsWithWarnings(int words, int warnings) {
    {
      BoxAnswerer boxes({IDOK});
      Click(ListsForm->MakeButton);
      ASSERT_EQ(boxes.Wait().size(), 1u);
      EXPECT_TRUE(Contains(boxes.Wait()[0].text,
                           W(("записаны: " + std::to_string(words) + " слов").c_str())))
          << boxes.Wait()[0].text;
    }
    const lists::CheckResult check = lists::CheckListPair("");
    EXPECT_EQ(check.pairCount, words);
    EXPECT_EQ(lists::CountProblems(check.findings), 0);
    EXPECT_EQ(lists::CountWarnings(check.findings), warnings);
  }
};

TEST_F(TeacherWindowTest, OpensEmptyWithTheFocusInTheWords) {
  Start();
  EXPECT_EQ(ListsForm->Caption(), W("Списки слов для тренажёра"));
  EXPECT_EQ(ListsForm->Words->Text(), L"");
  EXPECT_EQ(ListsForm->Findings->RowCount(), 0);
  EXPECT_EQ(ListsForm->Summary->Caption(), W("Напишите слова слева, по одному в строке"));
  EXPECT_EQ(GetFocus(), ListsForm->Words->Handle());
  EXPECT_FALSE(Modified());
  EXPECT_EQ(Folder(), fs::current_path().wstring());
}

TEST_F(TeacherWindowTest, TypedWordsShowTheirGappedFormsAndFindings) {
  Start();
  TypeLines({W("жираф"), W("кот"), W("чаш[и]")});
  // The rows: the list as a whole (too few words) first, then line by line.
  const auto rows = Rows();
  ASSERT_GE(rows.size(), 4u);
  EXPECT_EQ(rows[0][0], W("весь список"));
  EXPECT_TRUE(StartsWith(rows[0][2], W("Ошибка: "))) << rows[0][2];
  const auto jiraf = LineRow(1), kot = LineRow(2), chashi = LineRow(3);
  ASSERT_TRUE(jiraf && kot && chashi);
  EXPECT_EQ((*jiraf)[1], W("ж...раф"));
  EXPECT_EQ((*kot)[1], L"");
  EXPECT_TRUE(StartsWith((*kot)[2], W("Ошибка: "))) << (*kot)[2];
  EXPECT_EQ((*chashi)[1], W("чаш..."));
  EXPECT_TRUE(Contains(ListsForm->Summary->Caption(), W("ошибк")));
  EXPECT_TRUE(Modified());

  // Choosing the finding of line 2 puts the caret on that line of the words.
  ClickRow(RowOfLine(2));
  EXPECT_EQ(GetFocus(), ListsForm->Words->Handle());
  EXPECT_EQ(ListsForm->Words->CaretLine(), 1);

  // Fixing the word clears its finding at once.
  ListsForm->Words->SelectLine(1);
  Type(W("чудак"));
  const auto chudak = LineRow(2);
  ASSERT_TRUE(chudak);
  EXPECT_EQ((*chudak)[1], W("ч...дак"));
  EXPECT_EQ((*chudak)[2], L"");
}

// The list's window as the screen shows it, its frame and scroll bar too.
std::vector<COLORREF> ShownWhole(HWND window) {
  RECT r;
  GetWindowRect(window, &r);
  const int width = r.right - r.left, height = r.bottom - r.top;
  HDC screen = GetWindowDC(window);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, width, height, screen, 0, 0, SRCCOPY);
  std::vector<COLORREF> pixels;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) pixels.push_back(GetPixel(memory, x, y));
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(window, screen);
  return pixels;
}

// A keystroke repaints only the rows it changed that are on the screen, and
// the count and the scroll bar when rows come or go: what the list shows
// then is what it shows drawn anew as a whole, wherever it is scrolled.
TEST_F(TeacherWindowTest, AfterEachKeystrokeTheFindingsShowWhatAWholeRepaintShows) {
  Start();
  // A scroll bar's worth of rows; "чудо" reads two ways, so its repeat has two findings.
  std::wstring text = W("чудо\r\nчуд\r\n");
  for (int i = 0; i < 4; ++i)
    for (const std::wstring& word : testing_support::TenMarkedWords()) text += word + L"\r\n";
  ListsForm->Words->SetText(text + W("ш[а]лаш"));
  Pump();
  HWND words = ListsForm->Words->Handle(), list = ListsForm->Findings->Handle();
  auto caretAtEndOfLine = [&](int line) {
    const LRESULT start = SendMessageW(words, EM_LINEINDEX, static_cast<WPARAM>(line), 0);
    const LRESULT end = start + SendMessageW(words, EM_LINELENGTH, static_cast<WPARAM>(start), 0);
    SendMessageW(words, EM_SETSEL, static_cast<WPARAM>(end), end);
  };
  auto expectWhole = [&](const char* what) {
    SCOPED_TRACE(what);
    const std::vector<COLORREF> shown = ShownWhole(list);
    RedrawWindow(list, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    EXPECT_TRUE(shown == ShownWhole(list));
  };
  const int rows = ListsForm->Findings->RowCount();
  ASSERT_GT(rows, SendMessageW(list, LVM_GETCOUNTPERPAGE, 0, 0));
  // A chosen row stays on its row number while the rows after it move.
  ListView_SetItemState(list, 8, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  Pump();
  for (const bool atBottom : {false, true}) {
    SCOPED_TRACE(atBottom ? "scrolled to the end" : "at the top");
    if (atBottom) {
      SendMessageW(list, LVM_ENSUREVISIBLE, static_cast<WPARAM>(rows - 1), FALSE);
      Pump();
    }
    // A repeat with two findings, and back: a row more and a row less near the top.
    caretAtEndOfLine(1);
    Type(L"\u043e");
    EXPECT_EQ(ListsForm->Findings->RowCount(), rows + 1);
    expectWhole("a row added");
    Key(VK_BACK);
    EXPECT_EQ(ListsForm->Findings->RowCount(), rows);
    expectWhole("a row taken");
    // A word typed at the end and taken back: rows that come and go at the end.
    SendMessageW(words, EM_SETSEL, GetWindowTextLengthW(words), GetWindowTextLengthW(words));
    Key(VK_RETURN);
    Type(W("ч[а]шка"));
    expectWhole("a word at the end");
    for (int i = 0; i < 7; ++i) Key(VK_BACK);
    EXPECT_EQ(ListsForm->Findings->RowCount(), rows);
    expectWhole("the word at the end taken");
  }
}

TEST_F(TeacherWindowTest, CtrlOOpensAWordsFileThroughTheStandardDialog) {
  WriteBytes("другие.txt", "чаща\r\nщука\r\n");
  Start();
  const std::wstring path = Path("другие.txt").wstring();
  FileDialogFiller teacher(path);
  Key('O', true);
  teacher.Wait();
  Pump();
  EXPECT_EQ(teacher.Title(), W("Открыть список слов"));
  EXPECT_EQ(FilePath(), path);
  EXPECT_EQ(ListsForm->Words->Text(), W("чаща\r\nщука\r\n"));
}

TEST_F(TeacherWindowTest, CtrlSSavesTheWordsAsUtf8WithAByteOrderMark) {
  WriteBytes("words.txt", "жираф\n");
  Start();
  ListsForm->Words->SelectLine(1);
  Type(W("чаща"));
  Key('S', true);
  EXPECT_EQ(ReadBytes("words.txt"), "\xEF\xBB\xBFжираф\r\nчаща");
  EXPECT_FALSE(Modified());
}

// Every way a teacher can close the window, each with unchanged words and with
// each answer to the one question.
TEST_F(TeacherWindowTest, EveryWayOfClosingAsksTheSameQuestion) {
  struct Way {
    const char* what;
    void (*close)();
  };
  const Way ways[] = {
      {"WM_CLOSE to the window", [] { PostMessageW(ListsForm->Handle(), WM_CLOSE, 0, 0); }},
      {"the close box", [] { PostMessageW(ListsForm->Handle(), WM_SYSCOMMAND, SC_CLOSE, 0); }},
      {"Alt+F4 in the words", [] { testing_support::PostKey(GetFocus(), VK_F4, true); }},
      // The application window holds the taskbar button; its Close arrives there.
      {"WM_CLOSE to the taskbar button's window",
       [] { PostMessageW(gui::Application.Handle(), WM_CLOSE, 0, 0); }},
      {"the taskbar button's menu",
       [] { PostMessageW(gui::Application.Handle(), WM_SYSCOMMAND, SC_CLOSE, 0); }},
  };
  struct Case {
    const char* what;
    bool changed;
    int answer;  // 0: no question expected
    bool closed;
    std::string saved;  // words.txt afterwards
  };
  const Case cases[] = {
      {"unchanged", false, 0, true, "жираф\r\n"},
      {"changed, Cancel keeps the window and the words", true, IDCANCEL, false, "жираф\r\n"},
      {"changed, No closes without saving", true, IDNO, true, "жираф\r\n"},
      {"changed, Yes saves, then closes", true, IDYES, true, "\xEF\xBB\xBFжираф\r\nчаща"},
  };
  for (const Way& way : ways) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(way.what) + ", " + c.what);
      WriteBytes("words.txt", "жираф\r\n");
      Start();
      if (c.changed) {
        ListsForm->Words->SelectLine(1);
        Type(W("чаща"));
      }
      ASSERT_EQ(GetFocus(), ListsForm->Words->Handle());
      {
        // Without changes no box may come: the watcher waits a second for one in vain.
        BoxAnswerer boxes({c.answer ? c.answer : IDCANCEL}, c.answer ? 5000 : 1000);
        way.close();
        Pump();
        const std::vector<BoxSeen>& seen = boxes.Wait();
        Pump();
        if (c.answer) {
          ASSERT_EQ(seen.size(), 1u);
          EXPECT_EQ(seen[0].text, W("Сохранить изменения в «words.txt»?"));
          EXPECT_EQ(seen[0].owner, ListsForm->Handle());
        } else {
          EXPECT_TRUE(seen.empty()) << seen[0].text;
        }
      }
      EXPECT_EQ(gui::Application.Terminated(), c.closed);
      EXPECT_EQ(ReadBytes("words.txt"), c.saved);
      EXPECT_EQ(ListsForm->Words->Text(), c.changed ? W("жираф\r\nчаща") : W("жираф\r\n"));
      gui::Application.DestroyForms();
      ListsForm = nullptr;
    }
  }
}

// The message boxes of this process on the screen, the frontmost first.
std::vector<HWND> ShownBoxes() {
  std::vector<HWND> boxes;
  EnumWindows(
      [](HWND hwnd, LPARAM list) -> BOOL {
        DWORD pid = 0;
        GetWindowThreadProcessId(hwnd, &pid);
        wchar_t cls[16] = {};
        GetClassNameW(hwnd, cls, 16);
        if (pid == GetCurrentProcessId() && IsWindowVisible(hwnd) && std::wstring(cls) == L"#32770")
          reinterpret_cast<std::vector<HWND>*>(list)->push_back(hwnd);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&boxes));
  return boxes;
}

// A window of the test thread that tells when a message posted to it now is
// served: every message posted to the thread before it has been served by
// then, in whatever loop, a box's included.
class QueueMark {
 public:
  QueueMark() {
    WNDCLASSW cls{};
    cls.lpfnWndProc = Proc;
    cls.hInstance = GetModuleHandleW(nullptr);
    cls.lpszClassName = L"ZhishiTestQueueMark";
    RegisterClassW(&cls);
    window_ = CreateWindowW(cls.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                            cls.hInstance, nullptr);
    SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&served_));
  }
  ~QueueMark() { DestroyWindow(window_); }
  QueueMark(const QueueMark&) = delete;
  QueueMark& operator=(const QueueMark&) = delete;
  // From another thread: posts a mark and waits until the test thread serves it.
  bool Drained(int ms = 5000) {
    const long mark = ++posted_;
    PostMessageW(window_, kMark, static_cast<WPARAM>(mark), 0);
    return testing_support::WaitFor([&] { return served_ >= mark; }, ms);
  }

 private:
  static constexpr UINT kMark = WM_APP + 77;
  static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == kMark) {
      auto* served = reinterpret_cast<std::atomic<long>*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
      if (served) *served = static_cast<long>(wp);
      return 0;
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
  }
  HWND window_ = nullptr;
  std::atomic<long> served_{0};
  long posted_ = 0;
};

TEST_F(TeacherWindowTest, ASecondCloseWaitsForTheAnswerToTheFirst) {
  Start();
  Type(W("жираф"));
  QueueMark mark;
  // A teacher who cancels whatever box is in front, and counts the boxes.
  std::set<HWND> seen;
  std::atomic<bool> done{false};
  std::thread teacher([&] {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done && std::chrono::steady_clock::now() < deadline) {
      if (ShownBoxes().empty()) {
        Sleep(20);
        continue;
      }
      // The second close, posted before the first box came, has been served:
      // a box of its own would be up.
      if (!mark.Drained()) break;
      const std::vector<HWND> shown = ShownBoxes();
      seen.insert(shown.begin(), shown.end());
      if (shown.empty()) continue;
      PostMessageW(shown.front(), WM_COMMAND, IDCANCEL, 0);
      testing_support::WaitFor([&] { return !IsWindow(shown.front()); }, 5000);
    }
  });
  // The taskbar button's Close arrives while the question is open.
  PostMessageW(ListsForm->Handle(), WM_CLOSE, 0, 0);
  PostMessageW(gui::Application.Handle(), WM_CLOSE, 0, 0);
  Pump();
  done = true;
  teacher.join();
  EXPECT_EQ(seen.size(), 1u);
  EXPECT_FALSE(gui::Application.Terminated());
  EXPECT_EQ(ListsForm->Words->Text(), W("жираф"));
}

// The buttons of the window's boxes read in Russian, as the questions name
// them, whatever the language of Windows (under Wine here: English).
TEST_F(TeacherWindowTest, TheBoxesButtonsReadInRussian) {
  using Buttons = std::vector<std::pair<int, std::wstring>>;
  Start();
  Type(W("кот"));
  {
    BoxAnswerer reader({IDOK});
    Click(ListsForm->MakeButton);  // refused: a notice
    ASSERT_EQ(reader.Wait().size(), 1u);
    EXPECT_EQ(reader.Wait()[0].labels, (Buttons{{IDOK, W("ОК")}}));
  }
  {
    BoxAnswerer reader({IDCANCEL});
    PostMessageW(ListsForm->Handle(), WM_CLOSE, 0, 0);
    Pump();
    ASSERT_EQ(reader.Wait().size(), 1u);
    EXPECT_EQ(reader.Wait()[0].labels,
              (Buttons{{IDYES, W("&Да")}, {IDNO, W("&Нет")}, {IDCANCEL, W("Отмена")}}));
  }
  EXPECT_FALSE(gui::Application.Terminated());
}

// Wine keeps no shutdown block reasons (ShutdownBlockReasonCreate fails there,
// ShutdownBlockReasonQuery is missing): the system's own list is read on Windows only.
std::wstring SystemBlockReason(HWND hwnd) {
  wchar_t reason[MAX_STR_BLOCKREASON] = {};
  DWORD size = MAX_STR_BLOCKREASON;
  return ShutdownBlockReasonQuery(hwnd, reason, &size) ? std::wstring(reason) : std::wstring();
}

TEST_F(TeacherWindowTest, SignOutAndShutDownAreHeldWhileWordsAreUnsaved) {
  struct Case {
    const char* what;
    LPARAM reason;
  };
  const Case cases[] = {
      {"shut-down or restart", 0},
      {"sign-out", static_cast<LPARAM>(ENDSESSION_LOGOFF)},
      {"an installer closing the program", static_cast<LPARAM>(ENDSESSION_CLOSEAPP)},
  };
  WriteBytes("words.txt", "жираф\r\n");
  Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BoxAnswerer none({IDCANCEL}, 500);  // the query shows no box
    EXPECT_EQ(SendMessageW(ListsForm->Handle(), WM_QUERYENDSESSION, 0, c.reason), TRUE);
    EXPECT_EQ(BlockReason(), L"");

    ListsForm->Words->SelectLine(1);
    Type(W("чаща"));
    // Held from the first change, before Windows asks.
    EXPECT_NE(BlockReason(), L"");
    EXPECT_EQ(SendMessageW(ListsForm->Handle(), WM_QUERYENDSESSION, 0, c.reason), FALSE);
    const std::wstring reason = BlockReason();
    EXPECT_TRUE(StartsWith(reason, W("Слова в окне «Списки слов для тренажёра» не сохранены")))
        << reason;
    EXPECT_EQ(LatinLetters(reason), L"");
    if (!OnWine()) {
      EXPECT_EQ(SystemBlockReason(ListsForm->Handle()), reason);
    }
    EXPECT_TRUE(none.Wait().empty());
    // The session went on; saved, the words hold nothing up any longer.
    SendMessageW(ListsForm->Handle(), WM_ENDSESSION, FALSE, c.reason);
    Key('S', true);
    EXPECT_EQ(BlockReason(), L"");
    if (!OnWine()) {
      EXPECT_EQ(SystemBlockReason(ListsForm->Handle()), L"");
    }
    EXPECT_EQ(SendMessageW(ListsForm->Handle(), WM_QUERYENDSESSION, 0, c.reason), TRUE);
    WriteBytes("words.txt", "жираф\r\n");
    ASSERT_TRUE(OpenWordsFile(Path("words.txt").wstring()));
  }
  EXPECT_FALSE(fs::exists(Path("words (не сохранено).txt")));
}

TEST_F(TeacherWindowTest, GivingTheWordsUpLetsShutDownGoOn) {
  Start();
  Type(W("жираф"));
  EXPECT_EQ(SendMessageW(ListsForm->Handle(), WM_QUERYENDSESSION, 0, 0), FALSE);
  EXPECT_NE(BlockReason(), L"");
  BoxAnswerer boxes({IDNO});
  PostMessageW(ListsForm->Handle(), WM_CLOSE, 0, 0);
  Pump();
  ASSERT_EQ(boxes.Wait().size(), 1u);
  Pump();
  EXPECT_TRUE(gui::Application.Terminated());
  EXPECT_EQ(BlockReason(), L"");
}

// A session that ends all the same leaves the unsaved words in a file of
// their own, beside the words file or, before there is one, in the folder;
// the teacher's file stays as it was saved.
TEST_F(TeacherWindowTest, ASessionThatEndsAnywayLeavesTheWordsInAFileBeside) {
  struct Case {
    const char* what;
    bool wordsFile;
    UINT msg;
    WPARAM wp;
    LPARAM lp;
    const char* rescue;  // "" when nothing is written
  };
  const Case cases[] = {
      {"ended after all", true, WM_ENDSESSION, TRUE, 0, "words (не сохранено).txt"},
      {"ended at sign-out", true, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF,
       "words (не сохранено).txt"},
      {"one that cannot wait", true, WM_QUERYENDSESSION, 0, ENDSESSION_CRITICAL,
       "words (не сохранено).txt"},
      {"no words file yet", false, WM_ENDSESSION, TRUE, 0, "слова (не сохранено).txt"},
      {"cancelled", true, WM_ENDSESSION, FALSE, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.wordsFile) WriteBytes("words.txt", "жираф\r\n");
    Start();
    ListsForm->Words->SelectLine(c.wordsFile ? 1 : 0);
    Type(W("чаща"));
    SendMessageW(ListsForm->Handle(), c.msg, c.wp, c.lp);
    const std::string words = c.wordsFile ? "\xEF\xBB\xBFжираф\r\nчаща" : "\xEF\xBB\xBFчаща";
    if (*c.rescue) {
      EXPECT_EQ(RescuePath(), Path(c.rescue).wstring());
      EXPECT_EQ(ReadBytes(c.rescue), words);
    }
    // The window, still there, claims its copy by a lock file beside it.
    const std::wstring claim =
        *c.rescue ? L"~$" + fs::path(W(c.rescue)).stem().wstring() + L".lock" : std::wstring();
    for (const auto& entry : fs::directory_iterator("."))
      EXPECT_TRUE(entry.path().filename() == "words.txt" ||
                  (*c.rescue && (entry.path().filename() == fs::path(W(c.rescue)) ||
                                 entry.path().filename() == fs::path(claim))))
          << entry.path();
    if (c.wordsFile) {
      EXPECT_EQ(ReadBytes("words.txt"), "жираф\r\n");
    }
    gui::Application.DestroyForms();
    ListsForm = nullptr;
    for (const auto& entry : fs::directory_iterator(".")) fs::remove(entry.path());
    // Each case a first start: no record of a words file worked on before.
    for (const auto& entry : fs::directory_iterator(local_.Path())) fs::remove_all(entry.path());
  }
}

// Within a moment of the last change the unsaved words are in their rescue
// copy, before any session's end; typed back as saved, the copy goes.
TEST_F(TeacherWindowTest, UnsavedWordsAreKeptBesideTheirFileWithinAMoment) {
  WriteBytes("words.txt", "жираф\r\n");
  Start();
  const char* rescue = "words (не сохранено).txt";
  // A second instead of two: the timer is the window's, its delay the session's.
  Session().Unsaved().SetRescueDelay(1000);
  ListsForm->Words->SelectLine(1);
  Type(W("чаща"));
  EXPECT_FALSE(fs::exists(Path(rescue)));  // not while the teacher types on
  ASSERT_TRUE(PumpUntil([&] { return fs::exists(Path(rescue)); }));
  EXPECT_EQ(ReadBytes(rescue), "\xEF\xBB\xBFжираф\r\nчаща");
  EXPECT_EQ(ReadBytes("words.txt"), "жираф\r\n");
  for (int i = 0; i < 4; ++i) Key(VK_BACK);
  Pump();
  EXPECT_FALSE(Modified());
  EXPECT_FALSE(fs::exists(Path(rescue)));
}

// A words file another program holds open for a moment (a scanner, an
// indexer) is waited for; one held longer is named in a Russian message, and
// the words stay in the window, unsaved.
TEST_F(TeacherWindowTest, AWordsFileHeldByAnotherProgramIsWaitedForOrNamed) {
  struct Case {
    const char* what;
    const wchar_t* typed;
    int holdMs;
    bool saved;
  };
  const Case cases[] = {
      {"held for half a second", L"\u0447\u0430\u0449\u0430", 500, true},      // чаща
      {"held for three seconds", L"\r\u0449\u0443\u043a\u0430", 3000, false},  // щука
  };
  WriteBytes("words.txt", "жираф\r\n");
  Start();
  const std::wstring path = Path("words.txt").wstring();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string before = ReadBytes("words.txt");
    ListsForm->Words->SetFocus();
    Key(VK_END, true);
    Type(c.typed);
    const std::wstring shown = ListsForm->Words->Text();
    // Open as scanners open it: without letting it be deleted or renamed.
    HANDLE held = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    std::thread release([&] {
      Sleep(static_cast<DWORD>(c.holdMs));
      CloseHandle(held);
    });
    BoxAnswerer boxes({IDOK}, c.saved ? 500 : 10000);
    const bool saved = SaveWordsFile(path);
    const std::vector<BoxSeen>& seen = boxes.Wait();
    release.join();
    EXPECT_EQ(saved, c.saved);
    EXPECT_EQ(ListsForm->Words->Text(), shown);
    EXPECT_EQ(Modified(), !c.saved);
    if (c.saved) {
      EXPECT_TRUE(seen.empty()) << seen[0].text;
      EXPECT_EQ(ReadBytes("words.txt"), "\xEF\xBB\xBF" + rtl::WideToUtf8(shown));
    } else {
      ASSERT_EQ(seen.size(), 1u);
      const std::wstring& text = seen[0].text;
      EXPECT_TRUE(Contains(text, L"«" + path + L"»")) << text;
      EXPECT_TRUE(Contains(text, W("Слова не сохранены"))) << text;
      EXPECT_TRUE(Contains(text, W("Слова остались в окне"))) << text;
      EXPECT_EQ(LatinLetters(text, {path}), L"");
      EXPECT_EQ(ReadBytes("words.txt"), before);
    }
    // Nothing is left of the attempt but the copy of the unsaved words and
    // its claim.
    for (const auto& entry : fs::directory_iterator(".")) {
      const std::wstring name = entry.path().filename().wstring();
      EXPECT_TRUE(name == L"words.txt" || name == W("words (не сохранено).txt") ||
                  name == W("~$words (не сохранено).lock"))
          << entry.path();
    }
  }
}

// At the next start the words left by a session's end are offered back in a
// box of the window's own, once the window is up, and the window shows them
// when they are taken. Every answer, and the starts that ask nothing, are the
// session's table (WordsLeftAtASessionsEndAreOfferedAtTheNextStart).
TEST_F(TeacherWindowTest, WordsLeftAtASessionsEndAreOfferedOnceTheWindowIsUp) {
  const char* rescue = "words (не сохранено).txt";
  WriteBytes("words.txt", "жираф\r\n");
  WriteBytes(rescue, "\xEF\xBB\xBFжираф\r\nчаща");
  {
    BoxAnswerer boxes({IDYES});
    Start();
    const std::vector<BoxSeen>& seen = boxes.Wait();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_TRUE(Contains(seen[0].text, W(rescue))) << seen[0].text;
    EXPECT_EQ(seen[0].owner, ListsForm->Handle());
    EXPECT_TRUE(seen[0].anyFormVisible);
  }
  EXPECT_EQ(ListsForm->Words->Text(), W("жираф\r\nчаща"));
  EXPECT_TRUE(Modified());
}

// A paste into the variants field that is not a number leaves the count as it was.
TEST_F(TeacherWindowTest, VariantsPastedAsNoNumberStayAsTheyWere) {
  Start();
  TypeLines(TenWords);
  ASSERT_TRUE(PumpUntil([&] { return fs::exists(Path("слова (не сохранено).txt")); }));
  ListsForm->Variants->SetText(L"x");
  FileDialogFiller teacher(Path("карточки.rtf").wstring(), IDNO);
  Click(ListsForm->CardsButton);
  teacher.Wait();
  Pump();
  EXPECT_EQ(ListsForm->Variants->Text(), L"1");
  EXPECT_TRUE(Contains(teacher.Box(), W("»: 10 слов."))) << teacher.Box();
}

TEST_F(TeacherWindowTest, CardsAreSavedThroughTheStandardDialogAndOfferedToOpen) {
  Start();
  std::vector<std::wstring> words = TenWords;
  words.push_back(W("кот"));
  TypeLines(words);
  // The typed words are unsaved, so their rescue copy comes within a moment,
  // dialog or not; here it comes before the dialog, not while it runs.
  const char* rescue = "слова (не сохранено).txt";
  ASSERT_TRUE(PumpUntil([&] { return fs::exists(Path(rescue)); }));
  const std::wstring path = Path("карточки.rtf").wstring();
  // Two variants, in the window's own field: the dialog offers file types only.
  ListsForm->Variants->SetText(L"2");
  // The name, then No to opening the document.
  FileDialogFiller teacher(path, IDNO);
  Click(ListsForm->CardsButton);
  teacher.Wait();
  Pump();
  EXPECT_EQ(teacher.Title(), W("Сохранить карточки для печати"));
  const std::wstring& box = teacher.Box();
  EXPECT_TRUE(StartsWith(box, W("Карточки сохранены в файл «") + path +
                                  W("»: 10 слов, 2 варианта; не вошло 1 слово с ошибками:\n")))
      << box;
  EXPECT_TRUE(Contains(box, W("строка 11: ошибка: «кот»"))) << box;
  EXPECT_TRUE(Contains(box, W("Открыть документ"))) << box;
  const std::string doc = ReadBytes("карточки.rtf");
  EXPECT_EQ(doc.rfind("{\\rtf1", 0), 0u);
  // The first variant in the words' order; the word with an error left out.
  EXPECT_NE(doc.find(lists::RtfText("1. ж___раф")), std::string::npos);
  EXPECT_NE(doc.find(lists::RtfText("10. ш___ба")), std::string::npos);
  EXPECT_EQ(doc.find(lists::RtfText("кот")), std::string::npos);
  EXPECT_NE(doc.find(lists::RtfText("Вариант 2")), std::string::npos);
  EXPECT_EQ(doc.find(lists::RtfText("Вариант 3")), std::string::npos);
  EXPECT_EQ(ListsForm->Variants->Text(), L"2");
  std::set<fs::path> names;
  for (const auto& entry : fs::directory_iterator(".")) names.insert(entry.path().filename());
  EXPECT_EQ(names,
            (std::set<fs::path>{W("карточки.rtf"), W(rescue), W("~$слова (не сохранено).lock")}));
}

TEST_F(TeacherWindowTest, ADocumentWindowsCannotOpenIsNamed) {
  Start();
  BoxAnswerer boxes({IDOK});
  const std::wstring path = Path("нет.rtf").wstring();
  EXPECT_FALSE(OpenDocument(path));
  ASSERT_EQ(boxes.Wait().size(), 1u);
  const std::wstring& text = boxes.Wait()[0].text;
  EXPECT_TRUE(StartsWith(text, W("Документ «") + path + W("» не открыт: "))) << text;
}

TEST_F(TeacherWindowTest, TheErrorBoxesOfTheTeachersProgramSpeakRussian) {
  Start();
  Type(W("жираф"));
  struct Case {
    const char* what;
    std::exception_ptr error;
    const char* says;
  };
  const Case cases[] = {
      {"out of memory", std::make_exception_ptr(std::bad_alloc()), "Не хватило памяти"},
      {"the class library's own failure",
       std::make_exception_ptr(rtl::Exception("The control Words could not be created")),
       "Действие не выполнено из-за внутренней ошибки программы"},
      {"any other", std::make_exception_ptr(std::runtime_error("vector")),
       "Действие не выполнено из-за внутренней ошибки программы"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BoxAnswerer boxes({IDOK});
    gui::Application.ReportException(c.error);
    ASSERT_EQ(boxes.Wait().size(), 1u);
    const std::wstring& text = boxes.Wait()[0].text;
    EXPECT_TRUE(StartsWith(text, W(c.says))) << text;
    EXPECT_TRUE(Contains(text, W("сохраните"))) << text;
    EXPECT_EQ(LatinLetters(text), L"") << text;
  }
  EXPECT_EQ(ListsForm->Words->Text(), W("жираф"));
}

TEST_F(TeacherWindowTest, EveryActionIsReachableFromTheKeyboard) {
  Start();
  // Tab goes from the words to the findings, the chosen one in full, and on
  // through the buttons and the number of card variants.
  std::vector<HWND> order;
  for (int i = 0; i < 12; ++i) {
    order.push_back(GetFocus());
    Key(VK_TAB);
  }
  const std::vector<HWND> expected{
      ListsForm->Words->Handle(),       ListsForm->Findings->Handle(),
      ListsForm->FindingText->Handle(), ListsForm->OpenButton->Handle(),
      ListsForm->SaveButton->Handle(),  ListsForm->SaveAsButton->Handle(),
      ListsForm->MakeButton->Handle(),  ListsForm->CheckButton->Handle(),
      ListsForm->CardsButton->Handle(), ListsForm->Variants->Handle(),
      ListsForm->DrillButton->Handle(), ListsForm->FolderButton->Handle()};
  EXPECT_EQ(order, expected);
  EXPECT_EQ(GetFocus(), ListsForm->Words->Handle());
  // Alt with an underlined letter: a label's moves to its control, a button's presses it.
  AltLetter(W("ч")[0]);
  EXPECT_EQ(GetFocus(), ListsForm->Findings->Handle());
  AltLetter(W("Л")[0]);
  EXPECT_EQ(GetFocus(), ListsForm->Words->Handle());
  BoxAnswerer boxes({IDOK});
  AltLetter(W("д")[0]);
  ASSERT_EQ(boxes.Wait().size(), 1u);
  EXPECT_TRUE(StartsWith(boxes.Wait()[0].text, W("Списки не сделаны"))) << boxes.Wait()[0].text;
}

TEST_F(TeacherWindowTest, ThePartsFollowTheWindowsSize) {
  Start();
  const RECT words = ListsForm->Words->BoundsRect();
  const RECT list = ListsForm->Findings->BoundsRect();
  const RECT folder = ListsForm->FolderButton->BoundsRect();
  const RECT open = ListsForm->OpenButton->BoundsRect();
  const int width = ListsForm->Width(), height = ListsForm->Height();
  const int clientWidth = ListsForm->ClientWidth(), clientHeight = ListsForm->ClientHeight();
  ListsForm->SetLeft(0);
  ListsForm->SetTop(0);
  ListsForm->SetWidth(width + 100);
  ListsForm->SetHeight(height + 80);
  Pump();
  // As much as the screen allowed.
  const int dx = ListsForm->ClientWidth() - clientWidth;
  const int dy = ListsForm->ClientHeight() - clientHeight;
  EXPECT_GT(dx, 50);
  EXPECT_GT(dy, 50);
  auto moved = [](RECT r, int x, int y, int w, int h) {
    return RECT{r.left + x, r.top + y, r.right + x + w, r.bottom + y + h};
  };
  auto same = [](RECT a, RECT b) { return EqualRect(&a, &b) != FALSE; };
  EXPECT_TRUE(same(ListsForm->Words->BoundsRect(), moved(words, 0, 0, 0, dy)));
  EXPECT_TRUE(same(ListsForm->Findings->BoundsRect(), moved(list, 0, 0, dx, dy)));
  EXPECT_TRUE(same(ListsForm->FolderButton->BoundsRect(), moved(folder, dx, 0, 0, 0)));
  EXPECT_TRUE(same(ListsForm->OpenButton->BoundsRect(), open));
  RECT shown;
  GetWindowRect(ListsForm->Findings->Handle(), &shown);
  EXPECT_EQ(shown.right - shown.left, list.right - list.left + dx);
  // Smaller than designed, but only down to the least size at which all stays whole.
  ListsForm->SetWidth(width / 2);
  ListsForm->SetHeight(height / 2);
  Pump();
  EXPECT_LT(ListsForm->Width(), width);
  EXPECT_LT(ListsForm->Height(), height);
  EXPECT_EQ(ListsForm->ClientWidth(), ListsForm->MinClientSize().cx);
  EXPECT_EQ(ListsForm->ClientHeight(), ListsForm->MinClientSize().cy);
}

// A screen smaller than the design (a high density on a small monitor): the
// window takes the work area, and the parts that follow its edges come along.
TEST_F(TeacherWindowTest, AScreenSmallerThanTheDesignGetsTheWholeWindow) {
  RECT full;
  ASSERT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &full, 0));
  RECT small{full.left, full.top, full.left + 700, full.top + 500};
  ASSERT_TRUE(SystemParametersInfoW(SPI_SETWORKAREA, 0, &small, 0));
  struct Restore {
    RECT r;
    ~Restore() { SystemParametersInfoW(SPI_SETWORKAREA, 0, &r, 0); }
  } restore{full};
  RECT got;
  ASSERT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &got, 0));
  ASSERT_TRUE(EqualRect(&got, &small)) << "the work area cannot be set here";

  Start();
  RECT frame;
  GetWindowRect(ListsForm->Handle(), &frame);
  EXPECT_GE(frame.left, small.left);
  EXPECT_GE(frame.top, small.top);
  EXPECT_LE(frame.right, small.right);
  EXPECT_LE(frame.bottom, small.bottom);
  const RECT list = ListsForm->Findings->BoundsRect();
  const RECT summary = ListsForm->Summary->BoundsRect();
  const RECT folder = ListsForm->FolderButton->BoundsRect();
  EXPECT_LE(list.right, ListsForm->ClientWidth());
  EXPECT_LE(folder.right, ListsForm->ClientWidth());
  EXPECT_LE(summary.bottom, ListsForm->ClientHeight());
  EXPECT_LT(list.bottom, summary.top);
}

TEST_F(TeacherWindowTest, EveryCaptionFitsItsControlAtThisDensity) {
  Start();
  for (const auto& control : ListsForm->Controls()) {
    const std::wstring& caption = control->Caption();
    if (caption.empty()) continue;
    HDC dc = GetDC(ListsForm->Handle());
    HGDIOBJ old = SelectObject(dc, control->Font().Handle());
    RECT r{0, 0, 0, 0};
    DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &r,
              DT_SINGLELINE | DT_CALCRECT);
    SelectObject(dc, old);
    ReleaseDC(ListsForm->Handle(), dc);
    // Buttons keep room for their frame and focus rectangle.
    const int frame = control->Handle() ? 8 : 0;
    EXPECT_LE(r.right + frame, control->Width()) << control->Name();
    EXPECT_LE(r.bottom, control->Height()) << control->Name();
  }
}

// A drill that cannot be started is explained in Russian, naming the program
// or the folder, never with the system's English.
TEST_F(TeacherWindowTest, AFailedDrillStartSaysWhyInRussian) {
  Start();
  const std::wstring folder = (dir_ / L"\u0443\u0436\u0435 \u043d\u0435\u0442").wstring();
  SetFolder(folder);  // a folder that has gone
  BoxAnswerer boxes({IDOK});
  Click(ListsForm->DrillButton);
  ASSERT_EQ(boxes.Wait().size(), 1u);
  std::wstring text = boxes.Wait()[0].text;
  EXPECT_TRUE(StartsWith(text, W("Тренажёр "))) << text;
  const std::wstring program = rtl::ProgramPath();
  const std::wstring drill = program.substr(0, program.find_last_of(L"\\/")) + L"\\Zhishi.exe";
  EXPECT_EQ(LatinLetters(text, {folder, drill, L"zhishi-lists.exe", L"Zhishi.exe"}), L"") << text;
}

}  // namespace
