// The programs the checker must refuse, each built as the shipped programs
// are but for its faults: newer_program is built for Windows 8 (subsystem and
// OS version 6.2) and imports a function Windows 7 does not have;
// unguarded_program is linked without ASLR, DEP and relocations.
#ifdef ZHISHI_NEWER
#undef _WIN32_WINNT
#define _WIN32_WINNT 0x0602
#endif
#include <windows.h>

int wmain() {
  FILETIME now;
#ifdef ZHISHI_NEWER
  GetSystemTimePreciseAsFileTime(&now);
#else
  GetSystemTimeAsFileTime(&now);
#endif
  return static_cast<int>(now.dwLowDateTime & 1);
}
