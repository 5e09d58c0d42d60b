// Measures start-up: the time from CreateProcess to the program's main
// window being visible and painted (a pixel near its client area's corner
// in the button-face colour, as seen on the screen), and the program's peak
// working set then. The programs run in turn, so that a change in the
// machine's load touches them alike. The first program's median is set
// against each other's.
//   startup_bench RUNS FOLDER PROGRAM...   (FOLDER: the programs' current directory)
#include <windows.h>
// psapi.h needs windows.h first.
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "gui/handles.h"
#include "rtl/win32_handle.h"

namespace {

struct Search {
  DWORD pid;
  HWND found;
};

// A visible top-level window of the process with a client area: the main
// window, not the hidden zero-size one that holds the taskbar button.
BOOL CALLBACK FindMain(HWND hwnd, LPARAM lp) {
  auto* search = reinterpret_cast<Search*>(lp);
  DWORD pid = 0;
  GetWindowThreadProcessId(hwnd, &pid);
  RECT client;
  if (pid == search->pid && IsWindowVisible(hwnd) && GetClientRect(hwnd, &client) &&
      client.right > 8 && client.bottom > 8) {
    search->found = hwnd;
    return FALSE;
  }
  return TRUE;
}

bool Painted(HWND hwnd) {
  POINT probe{4, 4};
  ClientToScreen(hwnd, &probe);
  return GetPixel(gui::WindowDC().get(), probe.x, probe.y) == GetSysColor(COLOR_BTNFACE);
}

struct Run {
  double ms = 0;
  SIZE_T peakWorkingSet = 0;
  bool ok = false;
};

double Seconds(LARGE_INTEGER from, LARGE_INTEGER to) {
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  return static_cast<double>(to.QuadPart - from.QuadPart) / static_cast<double>(frequency.QuadPart);
}

Run Start(const std::wstring& program, const std::wstring& folder) {
  Run run;
  STARTUPINFOW si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  std::wstring command = L"\"" + program + L"\"";
  LARGE_INTEGER start, now;
  QueryPerformanceCounter(&start);
  if (!CreateProcessW(program.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      folder.c_str(), &si, &pi)) {
    std::fwprintf(stderr, L"cannot start %ls: %lu\n", program.c_str(), GetLastError());
    return run;
  }
  const rtl::KernelHandle process(pi.hProcess), thread(pi.hThread);
  Search search{pi.dwProcessId, nullptr};
  for (;;) {
    QueryPerformanceCounter(&now);
    if (Seconds(start, now) > 20) break;
    if (!search.found) EnumWindows(FindMain, reinterpret_cast<LPARAM>(&search));
    if (search.found && Painted(search.found)) {
      run.ok = true;
      break;
    }
    Sleep(1);
  }
  run.ms = Seconds(start, now) * 1000;
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof counters;
  if (GetProcessMemoryInfo(pi.hProcess, &counters, sizeof counters))
    run.peakWorkingSet = counters.PeakWorkingSetSize;
  if (search.found) PostMessageW(search.found, WM_CLOSE, 0, 0);
  if (WaitForSingleObject(pi.hProcess, 10000) != WAIT_OBJECT_0) TerminateProcess(pi.hProcess, 1);
  return run;
}

std::wstring FileName(const std::wstring& path) {
  return path.substr(path.find_last_of(L"\\/") + 1);
}

template <typename T>
T Median(std::vector<T> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: startup_bench RUNS FOLDER PROGRAM...\n");
    return 2;
  }
  const int runs = _wtoi(argv[1]);
  const std::wstring folder = argv[2];
  std::vector<std::wstring> programs(argv + 3, argv + argc);
  // One start each first, so that the file cache and the wine server are warm.
  for (const auto& program : programs) Start(program, folder);
  std::vector<std::vector<double>> times(programs.size());
  std::vector<std::vector<SIZE_T>> peaks(programs.size());
  for (int i = 0; i < runs; ++i) {
    for (size_t p = 0; p < programs.size(); ++p) {
      Run run = Start(programs[p], folder);
      if (!run.ok) {
        std::fwprintf(stderr, L"%ls: no painted window\n", programs[p].c_str());
        return 1;
      }
      times[p].push_back(run.ms);
      peaks[p].push_back(run.peakWorkingSet);
    }
  }
  for (size_t p = 0; p < programs.size(); ++p) {
    std::printf(
        "%-20ls median %7.1f ms  min %7.1f  max %7.1f  peak working set %6zu KiB (%d runs)\n",
        FileName(programs[p]).c_str(), Median(times[p]),
        *std::min_element(times[p].begin(), times[p].end()),
        *std::max_element(times[p].begin(), times[p].end()), Median(peaks[p]) / 1024, runs);
  }
  // The first program against each of the others.
  for (size_t p = 1; p < programs.size(); ++p) {
    std::printf("ratio of medians against %ls %.2f\n", FileName(programs[p]).c_str(),
                Median(times[0]) / Median(times[p]));
  }
  return 0;
}
