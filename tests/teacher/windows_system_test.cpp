// The system the teachers' session runs on, as Windows gives it: its rescue
// timer is the real one, served by the real message loop, and is held to what
// lists::System promises. The session's tests use a fake that fires once by
// construction, which proves nothing of this one.
#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

#include "gui/form.h"
#include "lists/window/windows_system.h"

namespace {

// A window of ours with nothing on it, for the timer to belong to.
const gui::FormDesc kTimerWindow{
    .Name = "TimerWindow", .Caption = "", .ClientWidth = 100, .ClientHeight = 60, .Controls = {}};

// Serves the thread's messages until a timer of the window's own, started
// now, is due: whatever the rescue timer would do by then, it has done.
void ServeTimerWindowUntil(gui::TForm& window, unsigned ms) {
  bool due = false;
  window.After(ms, [&] { due = true; });
  MSG msg;
  while (!due && GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

TEST(WindowsSystemTest, TheRescueTimerCallsOncePerStartAndAStopCancelsIt) {
  // Each step is a start (ms > 0) or a stop (ms == 0) of the rescue timer, or
  // the loop served for a while (serve > 0); calls is how often it was due then.
  struct Step {
    unsigned start = 0;
    bool stop = false;
    unsigned serve = 0;
    int calls = 0;
  };
  const struct {
    const char* name;
    std::vector<Step> steps;
  } cases[] = {
      {"once after the delay, never again", {{.start = 50}, {.serve = 400, .calls = 1}}},
      {"a stop before it is due cancels it",
       {{.start = 100}, {.stop = true}, {.serve = 400, .calls = 0}}},
      {"a second start before it is due keeps the first time",
       {{.start = 60}, {.start = 5000}, {.serve = 400, .calls = 1}}},
      {"a second, shorter start does not bring it forward",
       {{.start = 600}, {.start = 20}, {.serve = 200, .calls = 0}, {.serve = 800, .calls = 1}}},
      {"a start after it was due runs it once again",
       {{.start = 40}, {.serve = 300, .calls = 1}, {.start = 40}, {.serve = 300, .calls = 2}}},
      {"a stop after it was due changes nothing, and a start runs it again",
       {{.start = 40},
        {.serve = 300, .calls = 1},
        {.stop = true},
        {.start = 40},
        {.serve = 300, .calls = 2}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    gui::TForm window(kTimerWindow, {});
    lists::window::TWindowsSystem system;
    int calls = 0;
    ULONGLONG startedAt = 0, firstDelay = 0;
    unsigned firstMs = 0;
    system.Attach(window, [&] {
      if (++calls == 1) firstDelay = GetTickCount64() - startedAt;
    });
    for (const Step& step : c.steps) {
      if (step.start) {
        if (!firstMs) {
          startedAt = GetTickCount64();
          firstMs = step.start;
        }
        system.StartRescueTimer(step.start);
      } else if (step.stop) {
        system.StopRescueTimer();
      } else {
        ServeTimerWindowUntil(window, step.serve);
        EXPECT_EQ(calls, step.calls) << "after " << step.serve << " ms more";
      }
    }
    // The first call not before the first start's time: the system's timers
    // may be late, never early (a tick's rounding aside).
    if (calls > 0) {
      EXPECT_GE(firstDelay + 20, firstMs);
    }
  }
}

}  // namespace
