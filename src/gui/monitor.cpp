#include "monitor.h"

#include <algorithm>

namespace gui {

namespace {

// The shell's flag for a program it starts on a given monitor: hStdOutput is
// then that monitor's handle, not a handle to write to.
constexpr DWORD StartOnMonitor = 0x400;

LONG OverlapArea(const RECT& a, const RECT& b) {
  RECT common;
  if (!IntersectRect(&common, &a, &b)) return 0;
  return (common.right - common.left) * (common.bottom - common.top);
}

BOOL CALLBACK AddMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM data) noexcept {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (!GetMonitorInfoW(monitor, &info)) return TRUE;
  try {
    reinterpret_cast<std::vector<MonitorInfo>*>(data)->push_back(
        {monitor, info.rcMonitor, WorkAreaOf(monitor), (info.dwFlags & MONITORINFOF_PRIMARY) != 0});
  } catch (...) {
    return FALSE;
  }
  return TRUE;
}

}  // namespace

const MonitorInfo& ChooseMonitor(std::span<const MonitorInfo> monitors, const StartHints& hints) {
  if (hints.Given) {
    for (const MonitorInfo& m : monitors)
      if (m.Handle == hints.Given) return m;
  }
  if (hints.Foreground) {
    const MonitorInfo* best = nullptr;
    LONG bestArea = 0;
    for (const MonitorInfo& m : monitors) {
      if (LONG area = OverlapArea(m.Area, *hints.Foreground); area > bestArea) {
        best = &m;
        bestArea = area;
      }
    }
    if (best) return *best;
  }
  if (hints.Cursor) {
    for (const MonitorInfo& m : monitors)
      if (PtInRect(&m.Area, *hints.Cursor)) return m;
  }
  for (const MonitorInfo& m : monitors)
    if (m.Primary) return m;
  return monitors.front();
}

RECT CentredIn(const RECT& work, SIZE window) {
  const LONG workWidth = work.right - work.left, workHeight = work.bottom - work.top;
  const LONG width = std::min(window.cx, workWidth), height = std::min(window.cy, workHeight);
  const LONG left = work.left + (workWidth - width) / 2, top = work.top + (workHeight - height) / 2;
  return {left, top, left + width, top + height};
}

std::vector<MonitorInfo> Monitors() {
  std::vector<MonitorInfo> monitors;
  EnumDisplayMonitors(nullptr, nullptr, AddMonitor, reinterpret_cast<LPARAM>(&monitors));
  return monitors;
}

StartHints StartHintsOfThisProcess() {
  StartHints hints;
  STARTUPINFOW start{};
  start.cb = sizeof start;
  GetStartupInfoW(&start);
  if ((start.dwFlags & StartOnMonitor) && !(start.dwFlags & STARTF_USESTDHANDLES))
    hints.Given = static_cast<HMONITOR>(start.hStdOutput);
  // Where the user was working: a window of another program (a console, the
  // file manager), not a window of ours, however briefly shown.
  if (HWND foreground = GetForegroundWindow();
      foreground && IsWindowVisible(foreground) && !IsIconic(foreground)) {
    DWORD process = 0;
    GetWindowThreadProcessId(foreground, &process);
    RECT r;
    if (process != GetCurrentProcessId() && GetWindowRect(foreground, &r)) hints.Foreground = r;
  }
  if (POINT cursor; GetCursorPos(&cursor)) hints.Cursor = cursor;
  return hints;
}

RECT WorkAreaOf(HMONITOR monitor) {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (GetMonitorInfoW(monitor, &info) && !(info.dwFlags & MONITORINFOF_PRIMARY)) return info.rcWork;
  // The primary monitor's as the system keeps it: the same on Windows, and
  // under Wine the only one that follows SPI_SETWORKAREA.
  RECT work{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  return work;
}

RECT StartWorkArea() {
  const std::vector<MonitorInfo> monitors = Monitors();
  if (monitors.empty()) return WorkAreaOf(nullptr);
  return ChooseMonitor(monitors, StartHintsOfThisProcess()).Work;
}

}  // namespace gui
