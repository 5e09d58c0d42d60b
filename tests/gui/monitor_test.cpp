// The monitor a program's window opens on, chosen from rectangles alone (the
// several monitors Wine cannot give a test), and the one monitor Wine does have.
#include <windows.h>

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>

#include "gui/monitor.h"

namespace {

using gui::MonitorInfo;
using gui::StartHints;

HMONITOR Handle(int n) {
  return reinterpret_cast<HMONITOR>(static_cast<INT_PTR>(n));
}

// A full-HD primary monitor, a smaller one to its right, a third to its left and higher.
const std::array Desk{
    MonitorInfo{Handle(1), {0, 0, 1920, 1080}, {0, 0, 1920, 1040}, true},
    MonitorInfo{Handle(2), {1920, 0, 3200, 800}, {1920, 0, 3200, 760}, false},
    MonitorInfo{Handle(3), {-1280, -200, 0, 824}, {-1280, -200, 0, 784}, false},
};

// The shell's monitor, else the one the user was working on, else the
// mouse's, else the primary; the window centred on its work area and made to fit.
TEST(MonitorChoice, WhereTheFirstWindowOpens) {
  {
    struct Case {
      const char* what;
      StartHints hints;
      int expected;
    };
    const Case cases[] = {
        {"the shell's monitor, wherever the user was",
         {Handle(2), RECT{100, 100, 900, 700}, POINT{-500, 300}},
         2},
        {"a monitor the shell named that is gone: the user's window",
         {Handle(9), RECT{-1000, 0, -200, 600}, POINT{2000, 10}},
         3},
        {"the monitor with most of the user's window",
         {nullptr, RECT{1700, 100, 2500, 700}, POINT{10, 10}},
         2},
        {"a window off every screen: the mouse",
         {nullptr, RECT{5000, 0, 5800, 600}, POINT{2500, 10}},
         2},
        {"no window: the mouse", {nullptr, std::nullopt, POINT{-10, 0}}, 3},
        {"the mouse on no monitor: the primary", {nullptr, std::nullopt, POINT{9000, 9000}}, 1},
        {"nothing known: the primary", {nullptr, std::nullopt, std::nullopt}, 1},
    };
    for (const Case& c : cases)
      EXPECT_EQ(gui::ChooseMonitor(Desk, c.hints).Handle, Handle(c.expected)) << c.what;
    // A list without a primary (a monitor unplugged meanwhile) still gives one.
    EXPECT_EQ(gui::ChooseMonitor(std::span(Desk).subspan(1), {}).Handle, Handle(2));
  }
  {
    struct Case {
      const char* what;
      RECT work;
      SIZE window;
      RECT expected;
    };
    const Case cases[] = {
        {"smaller", {0, 0, 1920, 1040}, {936, 636}, {492, 202, 1428, 838}},
        {"wider", {0, 0, 853, 493}, {1396, 340}, {0, 76, 853, 416}},
        {"taller and wider, on a monitor left of the primary",
         {-1280, -200, 0, 784},
         {1500, 1100},
         {-1280, -200, 0, 784}},
        {"beside a taskbar on the left", {60, 0, 1280, 800}, {1000, 600}, {170, 100, 1170, 700}},
    };
    for (const Case& c : cases) {
      const RECT got = gui::CentredIn(c.work, c.window);
      EXPECT_TRUE(EqualRect(&got, &c.expected))
          << c.what << ": " << got.left << "," << got.top << "-" << got.right << "," << got.bottom;
    }
  }
}

// Wine has one monitor: the primary, whose work area follows SPI_SETWORKAREA,
// so that a test can stand for a smaller screen.
TEST(MonitorChoice, ThisSessionsPrimaryMonitorFollowsItsWorkArea) {
  RECT full;
  ASSERT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &full, 0));
  const std::vector<MonitorInfo> monitors = gui::Monitors();
  ASSERT_FALSE(monitors.empty());
  int primaries = 0;
  for (const MonitorInfo& m : monitors) primaries += m.Primary;
  EXPECT_EQ(primaries, 1);
  RECT small{full.left + 40, full.top, full.left + 840, full.top + 500};
  ASSERT_TRUE(SystemParametersInfoW(SPI_SETWORKAREA, 0, &small, 0));
  const RECT work = gui::WorkAreaOf(gui::ChooseMonitor(gui::Monitors(), {}).Handle);
  const RECT start = gui::StartWorkArea();
  SystemParametersInfoW(SPI_SETWORKAREA, 0, &full, 0);
  EXPECT_TRUE(EqualRect(&work, &small));
  // With one monitor, the program starts on it, whatever the hints say.
  if (monitors.size() == 1) {
    EXPECT_TRUE(EqualRect(&start, &small));
  }
}

}  // namespace
