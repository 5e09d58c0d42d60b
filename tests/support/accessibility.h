#pragma once

// What a screen reader reads of a window, asked as one asks: through the
// window's accessible object, from AccessibleObjectFromWindow.
#include <windows.h>
#include <oleacc.h>

#include <string>

namespace testing_support {

// Written out: the one in mingw-w64's import library makes Wine answer E_NOINTERFACE.
inline constexpr GUID AccessibleInterface = {
    0x618736E0, 0x3C3D, 0x11CF, {0x81, 0x0C, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71}};

struct ReaderView {
  HRESULT found = E_FAIL;  // AccessibleObjectFromWindow's answer
  std::wstring name, value, description;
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

}  // namespace testing_support
