#pragma once

// What a screen reader reads of a window, asked as one asks: through the
// window's accessible object, from AccessibleObjectFromWindow; and the colours
// a window shows, which high contrast changes.
#include <windows.h>
#include <oleacc.h>

#include <string>
#include <vector>

namespace testing_support {

// Written out: the one in mingw-w64's import library makes Wine answer E_NOINTERFACE.
inline constexpr GUID AccessibleInterface = {
    0x618736E0, 0x3C3D, 0x11CF, {0x81, 0x0C, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71}};

struct ReaderView {
  HRESULT found = E_FAIL;  // AccessibleObjectFromWindow's answer
  std::wstring name, value, description;
  std::wstring shortcut;  // the keyboard shortcut, as "Alt+Л"
  long role = 0;
  bool invisible = true;
};

// One text of the object: its name, value or description.
template <typename Getter>
std::wstring AccessibleText(Getter get) {
  BSTR text = nullptr;
  const HRESULT hr = get(&text);
  std::wstring s = SUCCEEDED(hr) && text ? std::wstring(text, SysStringLen(text)) : L"";
  SysFreeString(text);
  return s;
}

inline ReaderView ReadAccessible(HWND hwnd) {
  ReaderView view;
  IAccessible* acc = nullptr;
  view.found = AccessibleObjectFromWindow(hwnd, static_cast<DWORD>(OBJID_CLIENT),
                                          AccessibleInterface, reinterpret_cast<void**>(&acc));
  if (FAILED(view.found) || !acc) return view;
  VARIANT self;
  VariantInit(&self);
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  view.name = AccessibleText([&](BSTR* t) { return acc->get_accName(self, t); });
  view.value = AccessibleText([&](BSTR* t) { return acc->get_accValue(self, t); });
  view.description = AccessibleText([&](BSTR* t) { return acc->get_accDescription(self, t); });
  view.shortcut = AccessibleText([&](BSTR* t) { return acc->get_accKeyboardShortcut(self, t); });
  VARIANT v;
  VariantInit(&v);
  if (SUCCEEDED(acc->get_accRole(self, &v)) && v.vt == VT_I4) view.role = v.lVal;
  VariantClear(&v);
  if (SUCCEEDED(acc->get_accState(self, &v)) && v.vt == VT_I4)
    view.invisible = (v.lVal & STATE_SYSTEM_INVISIBLE) != 0;
  VariantClear(&v);
  acc->Release();
  return view;
}

// The client area's pixels as the screen shows them, row by row: read at
// once, where GetPixel would ask the system once a pixel.
inline std::vector<COLORREF> WindowPixels(HWND window) {
  RECT r;
  GetClientRect(window, &r);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = r.right;
  info.bmiHeader.biHeight = -r.bottom;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HDC screen = GetDC(window);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  std::vector<COLORREF> pixels;
  if (bitmap) {
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, r.right, r.bottom, screen, 0, 0, SRCCOPY);
    GdiFlush();
    const auto* p = static_cast<const DWORD*>(bits);
    for (LONG i = 0; i < r.right * r.bottom; ++i)
      pixels.push_back(RGB((p[i] >> 16) & 0xFF, (p[i] >> 8) & 0xFF, p[i] & 0xFF));
    SelectObject(memory, old);
    DeleteObject(bitmap);
  }
  DeleteDC(memory);
  ReleaseDC(window, screen);
  return pixels;
}

}  // namespace testing_support
