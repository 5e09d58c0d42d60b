// Focus and the keyboard: the tab order, the dialog keys, the underlined
// letters (mnemonics) and the buttons' shortcuts.
#include "form.h"

#include <algorithm>

namespace gui {

TControl* TForm::ActiveControl() const {
  HWND focus = GetFocus();
  if (!focus || !IsChild(handle_, focus)) focus = savedFocus_;
  if (!focus) return nullptr;
  for (auto& control : controls_)
    if (control->Handle() == focus) return control.get();
  return nullptr;
}

TControl* TForm::DefaultControl() const {
  for (auto& control : controls_)
    if (control->Default()) return control.get();
  return nullptr;
}

std::vector<TControl*> TForm::TabOrder() const {
  std::vector<TControl*> order;
  for (auto& control : controls_) {
    HWND h = control->Handle();
    if (h && control->TabOrder() >= 0 && IsWindowVisible(h) && IsWindowEnabled(h))
      order.push_back(control.get());
  }
  std::stable_sort(order.begin(), order.end(),
                   [](TControl* a, TControl* b) { return a->TabOrder() < b->TabOrder(); });
  return order;
}

void TForm::SelectNext(TControl* from, bool forward) {
  std::vector<TControl*> order = TabOrder();
  if (order.empty()) return;
  auto it = std::find(order.begin(), order.end(), from);
  size_t i;
  if (it == order.end()) {
    i = forward ? 0 : order.size() - 1;
  } else {
    size_t at = static_cast<size_t>(it - order.begin());
    i = forward ? (at + 1) % order.size() : (at + order.size() - 1) % order.size();
  }
  SetFocus(order[i]->Handle());
}

bool TForm::Mnemonic(wchar_t key) {
  const wchar_t upper = static_cast<wchar_t>(
      reinterpret_cast<UINT_PTR>(CharUpperW(reinterpret_cast<LPWSTR>(static_cast<UINT_PTR>(key)))));
  for (auto& control : controls_) {
    const wchar_t letter = control->AccessKey();
    if (!letter || letter != upper) continue;
    if (control->TakesEnter()) {
      HWND h = control->Handle();
      if (!IsWindowVisible(h) || !IsWindowEnabled(h)) continue;
      SetFocus(h);
      if (control->Press()) return true;
      continue;
    }
    // A label's letter moves only to the control it names: one that names none
    // (a list word with "&" in it) only underlines.
    TControl* named = control->Names();
    if (!control->Handle() && control->Visible() && named && IsWindowVisible(named->Handle()) &&
        IsWindowEnabled(named->Handle())) {
      SetFocus(named->Handle());
      return true;
    }
  }
  return false;
}

bool TForm::ShortCutKey(WPARAM key) {
  unsigned shift = 0;
  if (GetKeyState(VK_SHIFT) < 0) shift |= ssShift;
  if (GetKeyState(VK_CONTROL) < 0) shift |= ssCtrl;
  if (GetKeyState(VK_MENU) < 0) shift |= ssAlt;
  if (!shift) return false;
  for (auto& control : controls_) {
    if (control->ShortCut() == ShortCut(static_cast<unsigned>(key), shift) &&
        IsWindowEnabled(control->Handle()) && control->Press())
      return true;
  }
  return false;
}

bool TForm::DialogKey(const MSG& msg) {
  if (msg.message == WM_SYSCHAR) return Mnemonic(static_cast<wchar_t>(msg.wParam));
  if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN) return false;
  TControl* focused = nullptr;
  for (auto& control : controls_)
    if (control->Handle() && control->Handle() == msg.hwnd) focused = control.get();
  if (ShortCutKey(msg.wParam)) return true;
  if (focused && focused->WantsKey(msg.wParam)) return false;
  // A button takes Enter itself, and the arrows move on from it.
  TControl* presser = focused && focused->TakesEnter() ? focused : nullptr;
  const bool shift = GetKeyState(VK_SHIFT) < 0;
  const bool ctrl = GetKeyState(VK_CONTROL) < 0;
  const bool alt = msg.message == WM_SYSKEYDOWN || GetKeyState(VK_MENU) < 0;
  switch (msg.wParam) {
    case VK_TAB:
      if (ctrl || alt) return false;
      SelectNext(focused, !shift);
      return true;
    case VK_RETURN:
      // With Shift, Ctrl or Alt, Enter does nothing.
      if (shift || ctrl || alt) return true;
      if (presser) {
        presser->Press();
      } else if (TControl* def = DefaultControl();
                 def && IsWindowVisible(def->Handle()) && IsWindowEnabled(def->Handle())) {
        def->Press();
      }
      return true;
    case VK_ESCAPE:
      return true;
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
      if (!presser || alt) return false;
      SelectNext(focused, msg.wParam == VK_RIGHT || msg.wParam == VK_DOWN);
      return true;
    default:
      return false;
  }
}

void TForm::Activated(HWND hwnd, WPARAM wp) {
  if (LOWORD(wp) == WA_INACTIVE) {
    HWND focus = GetFocus();
    if (focus && IsChild(hwnd, focus)) savedFocus_ = focus;
  } else if (!HIWORD(wp)) {
    // The control that had the focus gets it back; at first the first in tab order.
    if (savedFocus_ && IsWindow(savedFocus_) && IsWindowVisible(savedFocus_) &&
        IsWindowEnabled(savedFocus_)) {
      SetFocus(savedFocus_);
    } else if (std::vector<TControl*> order = TabOrder(); !order.empty()) {
      SetFocus(order.front()->Handle());
    } else {
      SetFocus(hwnd);
    }
  }
}

}  // namespace gui
