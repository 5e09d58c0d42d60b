#pragma once

#include <windows.h>

#include <optional>
#include <span>
#include <vector>

namespace gui {

// A monitor as a window placement sees it: its handle, its whole area and its
// work area (without the taskbar), in virtual-screen pixels.
struct MonitorInfo {
  HMONITOR Handle = nullptr;
  RECT Area{};
  RECT Work{};
  bool Primary = false;
};

// What the start of the program says about where its user is.
struct StartHints {
  HMONITOR Given = nullptr;        // the monitor the shell asked for, if it did
  std::optional<RECT> Foreground;  // the window the user was working in, not ours
  std::optional<POINT> Cursor;     // the mouse pointer
};

// The monitor a program's first window opens on: the one the shell gave, else
// the one that holds most of the window the user was working in, else the
// one under the mouse pointer, else the primary one. Monitors is not empty.
const MonitorInfo& ChooseMonitor(std::span<const MonitorInfo> monitors, const StartHints& hints);

// A window of the given size made to fit the work area, and centred in it.
RECT CentredIn(const RECT& work, SIZE window);

// The monitors of this session and the hints of this process's start.
std::vector<MonitorInfo> Monitors();
StartHints StartHintsOfThisProcess();
// The work area of a monitor (of the primary one, as SPI_GETWORKAREA says).
RECT WorkAreaOf(HMONITOR monitor);
// The work area of the monitor this program was started from.
RECT StartWorkArea();

}  // namespace gui
