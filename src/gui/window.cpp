#include "window.h"

#include "application.h"
#include "rtl/exceptions.h"

namespace gui {

namespace {

LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCCREATE) {
    auto* cs = reinterpret_cast<CREATESTRUCTW*>(lp);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
  }
  // This procedure's windows are all of this process.
  auto* object = reinterpret_cast<TWindowObject*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (!object) return DefWindowProcW(hwnd, msg, wp, lp);
  if (msg == WM_NCDESTROY) SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
  try {
    return object->Dispatch(hwnd, msg, wp, lp);
  } catch (...) {
    Application.HandleException();
    return 0;
  }
}

}  // namespace

const wchar_t* WindowClassName() {
  static const wchar_t* const name = [] {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = WindowProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = L"ZhishiWindow";
    if (!RegisterClassExW(&wc)) throw rtl::Exception("The window class could not be registered");
    return L"ZhishiWindow";
  }();
  return name;
}

}  // namespace gui
