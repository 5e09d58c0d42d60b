// A long session through the real loop: thousands of presses with random
// answers, repeat passes, the rule window shown and closed, error boxes
// raised and dismissed. The window system's objects and the process's memory
// must stay flat once everything that is made once has been made.
#include "gui/handles.h"
#include "gui_fixture.h"
// psapi.h needs windows.h first.
#include <psapi.h>

#include <cstdio>
#include <random>
#include <utility>

namespace {

struct Usage {
  DWORD gdiObjects = 0;   // 0 where the system does not count them
  DWORD userObjects = 0;  // 0 where the system does not count them
  int windows = 0;        // this thread's windows, children included
  // The commit charge: private memory, GDI objects' memory included (Wine
  // keeps those outside the process's Windows heap, but counts them here).
  SIZE_T pagefileUsage = 0;
  SIZE_T workingSet = 0;
};

BOOL CALLBACK CountChild(HWND, LPARAM count) {
  ++*reinterpret_cast<int*>(count);
  return TRUE;
}

BOOL CALLBACK CountWindow(HWND hwnd, LPARAM count) {
  ++*reinterpret_cast<int*>(count);
  EnumChildWindows(hwnd, CountChild, count);
  return TRUE;
}

Usage Measure() {
  Usage u;
  u.gdiObjects = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
  u.userObjects = GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS);
  EnumThreadWindows(GetCurrentThreadId(), CountWindow, reinterpret_cast<LPARAM>(&u.windows));
  // Wine leaves PrivateUsage 0; PagefileUsage is the same figure on Windows.
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof counters;
  GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
  u.pagefileUsage = counters.PagefileUsage;
  u.workingSet = counters.WorkingSetSize;
  return u;
}

void Print(const char* when, const Usage& u) {
  std::printf("%-10s GDI %lu, USER %lu, windows %d, PagefileUsage %zu KiB, working set %zu KiB\n",
              when, u.gdiObjects, u.userObjects, u.windows, u.pagefileUsage / 1024,
              u.workingSet / 1024);
}

class LongRunTest : public ProgramTest {
 protected:
  void SetUp() override {
    std::vector<std::string> gapped, right;
    for (int k = 1; k <= 40; ++k) {
      gapped.push_back((k % 2 ? "ш...на" : "ч...ща") + std::to_string(k));
      right.push_back((k % 2 ? "шина" : "чаща") + std::to_string(k));
    }
    dir_.WriteList("in1.txt", gapped);
    dir_.WriteList("in2.txt", right);
    Start();
  }

  // One press of the start/check button with a random answer in the field,
  // by Enter or by the mouse; after a pass with mistakes the rule window
  // comes up, and is closed again now and then.
  void Press() {
    std::wstring answer;
    if (Task.Current >= 1 && Task.Current <= drill::QuestionCount) {
      switch (random_() % 4) {
        case 0:
          answer = L"\u044b";  // ы: wrong
          break;
        case 1:
          answer = L"";
          break;
        default:
          answer = RightAnswer();
      }
    }
    for (wchar_t ch : answer) PostMessageW(Form1->Edit1->Handle(), WM_CHAR, ch, 1);
    if (random_() % 2) {
      SetFocus(Form1->Edit1->Handle());
      Key(VK_RETURN);
    } else {
      Click(Form1->Button2);
    }
    ++presses_;
    if (Form2->Visible() && random_() % 2) {
      SendMessageW(Form2->Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
      Pump();
    }
    if (Task.Current == drill::Evaluated) {
      // A finished task offers nothing new in a run; a new one begins here
      // as it would at the next start.
      drill::InitTask(Task);
    }
  }

  void ShowAndCloseTheRule() {
    Click(Form1->Button3);
    EXPECT_TRUE(Form2->Visible());
    PostMessageW(Form2->Handle(), WM_CLOSE, 0, 0);
    Pump();
    EXPECT_FALSE(Form2->Visible());
  }

  // A start with too few words: the error box, dismissed as a user would.
  void RaiseErrorBox() {
    const int count = Lists.WordCount;
    const drill::ExerciseTask task = Task;
    Lists.WordCount = 5;
    drill::InitTask(Task);
    {
      BoxWatcher watcher;
      Click(Form1->Button2);
      EXPECT_EQ(watcher.Wait().size(), 1u);
    }
    Lists.WordCount = count;
    Task = task;
    ++boxes_;
  }

  void Session(int presses) {
    for (int i = 0; i < presses; ++i) {
      Press();
      if (i % 50 == 25) ShowAndCloseTheRule();
      if (i % 250 == 125) RaiseErrorBox();
    }
  }

  std::mt19937 random_{20261215};
  int presses_ = 0;
  int boxes_ = 0;
};

TEST_F(LongRunTest, ObjectsAndMemoryStayFlatOverThousandsOfPresses) {
  // Everything made once (fonts, the decoded rule picture, the box's
  // resources, the allocator's first pools) is made during the warm-up.
  Session(200);
  const Usage before = Measure();
  Print("warm", before);
  Session(2000);
  const Usage after = Measure();
  Print("after", after);
  std::printf("%d presses, %d error boxes\n", presses_, boxes_);

  EXPECT_EQ(after.windows, before.windows);
  // Wine does not count GUI objects (GetGuiResources gives 0): a known Wine
  // difference; there a GDI leak still shows in the memory below.
  EXPECT_LE(after.gdiObjects, before.gdiObjects + 4);
  EXPECT_LE(after.userObjects, before.userObjects + 4);
  if (before.gdiObjects == 0) std::printf("GetGuiResources gives 0 here (Wine)\n");
  EXPECT_LE(after.pagefileUsage, before.pagefileUsage + 512 * 1024);
}

// The flat result above means something only if the measure sees a leak.
TEST(LeakMeasureTest, SeesLeakedBitmapsAndMemory) {
  const Usage before = Measure();
  std::vector<gui::GdiObject<HBITMAP>> bitmaps;
  Usage after;
  {
    gui::WindowDC screen;
    gui::MemoryDC dc(screen.get());
    for (int i = 0; i < 40; ++i) {
      gui::GdiObject<HBITMAP> bitmap(CreateCompatibleBitmap(screen.get(), 256, 256));
      gui::SelectedObject selected(dc.get(), bitmap.get());
      PatBlt(dc.get(), 0, 0, 256, 256, WHITENESS);
      bitmaps.push_back(std::move(bitmap));
    }
    after = Measure();
  }
  bitmaps.clear();
  Print("before", before);
  Print("40 leaked", after);
  EXPECT_GE(after.pagefileUsage, before.pagefileUsage + 40 * 256 * 256 * 3);
  if (before.gdiObjects != 0) {
    EXPECT_GE(after.gdiObjects, before.gdiObjects + 40);
  }
}

}  // namespace
