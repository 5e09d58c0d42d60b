#pragma once

#include <windows.h>

namespace gui {

// Every window of ours is one of these, attached to its HWND from WM_NCCREATE
// (lpCreateParams) to WM_NCDESTROY.
class TWindowObject {
 public:
  virtual ~TWindowObject() = default;
  virtual LRESULT Dispatch(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) = 0;
};

// The one class and window procedure of every window of ours. The procedure is
// the window guard: no exception leaves it; one that reaches it is reported.
// The class is registered on the first call, which throws if it cannot be.
const wchar_t* WindowClassName();

}  // namespace gui
