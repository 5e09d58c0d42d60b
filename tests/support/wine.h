#pragma once

// Windows only: where a case meets a known difference of Wine's.
#include <windows.h>

namespace testing_support {

inline bool OnWine() {
  return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
}

}  // namespace testing_support
