#include "control.h"

#include <commctrl.h>

#include "application.h"
#include "form.h"
#include "rtl/exceptions.h"
#include "rtl/utf16.h"

namespace gui {

namespace {

// Our procedure in front of the window's own, with the control in the
// window's user data, which a system control leaves to its program. Not
// SetWindowSubclass: its procedure looks its list up in a window property on
// every message, and under Wine each look-up is a call to the server (some 50
// microseconds); a list view sends several messages for every row it paints.
WNDPROC Hook(HWND hwnd, WNDPROC proc, TControl* control) {
  SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(control));
  return reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(proc)));
}

void Unhook(HWND hwnd, WNDPROC original) {
  SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
  SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
}

}  // namespace

TextLine WithoutMarks(const std::wstring& caption) {
  TextLine line;
  for (size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == L'&' && i + 1 < caption.size()) {
      ++i;
      if (caption[i] != L'&') line.Underline = static_cast<int>(line.Text.size());
    }
    line.Text.push_back(caption[i]);
  }
  return line;
}

TControl::TControl(TForm& owner, const ControlDesc& desc)
    : owner_(owner),
      name_(desc.Name),
      id_(desc.Id),
      tabOrder_(desc.TabOrder),
      bounds_{desc.Left, desc.Top, desc.Left + desc.Width, desc.Top + desc.Height},
      visible_(desc.Visible),
      caption_(rtl::Utf8ToWide(desc.Caption)),
      font_(std::make_unique<TFont>(desc.Font)),
      anchors_(desc.Anchors),
      shortCut_(desc.ShortCut),
      flow_(desc.Flow),
      minWidth_(desc.MinWidth),
      minHeight_(desc.MinHeight),
      showAccelChar_(desc.ShowAccelChar),
      focusControl_(desc.FocusControl ? desc.FocusControl : ""),
      describes_(desc.Describes ? desc.Describes : "") {}

TControl::~TControl() {
  // Normally gone with the form's window already; not when building the control failed.
  if (handle_) DestroyWindow(handle_);
  if (standIn_) DestroyWindow(standIn_);
}

std::wstring TControl::ShownCaption() const {
  return showAccelChar_ ? WithoutMarks(caption_).Text : caption_;
}

wchar_t TControl::AccessKey() const {
  if (!showAccelChar_) return 0;
  const TextLine line = WithoutMarks(caption_);
  if (line.Underline < 0) return 0;
  return static_cast<wchar_t>(reinterpret_cast<UINT_PTR>(CharUpperW(reinterpret_cast<LPWSTR>(
      static_cast<UINT_PTR>(line.Text[static_cast<size_t>(line.Underline)])))));
}

void TControl::CreateStandIn() {
  // Transparent: the form paints under it too, so a view of the form's own
  // pixels sees the label as well. It holds the caption as shown, and no
  // letter of it is a key: the system's own mnemonics must not act on a word.
  standIn_ = CreateWindowExW(WS_EX_TRANSPARENT, L"STATIC", ShownCaption().c_str(),
                             WS_CHILD | (visible_ ? WS_VISIBLE : 0) | SS_LEFT | SS_NOPREFIX,
                             bounds_.left, bounds_.top, Width(), Height(), owner_.Handle(),
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(id_)),
                             GetModuleHandleW(nullptr), nullptr);
  if (!standIn_) throw rtl::Exception("The control " + name_ + " could not be created");
  standInOriginal_ = Hook(standIn_, StandInProc, this);
}

void TControl::Link() {
  auto find = [this](const std::string& name) {
    TControl* control = owner_.FindControl(name);
    if (!control || !control->Handle())
      throw rtl::Exception("The label " + name_ + " refers to no window control " + name);
    return control;
  };
  if (!focusControl_.empty()) {
    TControl* target = find(focusControl_);
    named_ = target;
    target->facts_.NameFrom = AccessibleHandle();
    target->facts_.AccessKey = AccessKey();
    // Right before it, where the system's own proxies look for the label of a field.
    HWND before = GetWindow(target->Handle(), GW_HWNDPREV);
    if (standIn_ && before != standIn_)
      SetWindowPos(standIn_, before ? before : HWND_TOP, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOREDRAW);
  }
  if (!describes_.empty()) {
    TControl* target = find(describes_);
    described_ = target->Handle();
    target->facts_.DescriptionFrom = AccessibleHandle();
  }
  facts_.Role = AccessibleRole();
}

HWND TControl::MakeStandIn(HWND above) {
  CreateStandIn();
  SetWindowPos(standIn_, above ? above : HWND_TOP, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOREDRAW);
  return standIn_;
}

void TControl::CreateChild(const wchar_t* className, DWORD style, DWORD exStyle) {
  handle_ = CreateWindowExW(
      exStyle, className, caption_.c_str(), WS_CHILD | (visible_ ? WS_VISIBLE : 0) | style,
      bounds_.left, bounds_.top, Width(), Height(), owner_.Handle(),
      reinterpret_cast<HMENU>(static_cast<INT_PTR>(id_)), GetModuleHandleW(nullptr), nullptr);
  if (!handle_) throw rtl::Exception("The control " + name_ + " could not be created");
  childOriginal_ = Hook(handle_, ChildProc, this);
  SendMessageW(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(font_->Handle()), FALSE);
}

void TControl::Invalidate() {
  if (handle_) {
    InvalidateRect(handle_, nullptr, TRUE);
  } else if (owner_.Handle()) {
    // The stand-ins over the box paint it too.
    RedrawWindow(owner_.Handle(), &bounds_, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
  }
}

void TControl::SetBoundsRect(const RECT& r) {
  if (EqualRect(&r, &bounds_)) return;
  Invalidate();
  const bool resized = r.right - r.left != Width() || r.bottom - r.top != Height();
  bounds_ = r;
  if (HWND h = AccessibleHandle())
    SetWindowPos(h, nullptr, r.left, r.top, Width(), Height(), SWP_NOZORDER | SWP_NOACTIVATE);
  Invalidate();
  if (resized) Resized();
  Placed();
}

void TControl::SetVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  if (handle_) {
    ShowWindow(handle_, visible ? SW_SHOWNA : SW_HIDE);
  } else {
    if (standIn_) ShowWindow(standIn_, visible ? SW_SHOWNA : SW_HIDE);
    Invalidate();
  }
}

void TControl::SetCaption(const std::wstring& caption) {
  if (caption == caption_) return;
  caption_ = caption;
  CaptionChanged();
  if (!standIn_) return;
  // Told as Windows expects, so that a screen reader reads the new word or result.
  SetWindowTextW(standIn_, ShownCaption().c_str());
  NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, standIn_, OBJID_CLIENT, CHILDID_SELF);
  if (named_) {
    named_->facts_.AccessKey = AccessKey();
    NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, named_->Handle(), OBJID_CLIENT, CHILDID_SELF);
  }
  if (described_)
    NotifyWinEvent(EVENT_OBJECT_DESCRIPTIONCHANGE, described_, OBJID_CLIENT, CHILDID_SELF);
}

void TControl::SetFontColor(TColor color) {
  if (color == font_->Color()) return;
  font_->SetColor(color);
  Invalidate();
}

LRESULT CALLBACK TControl::ChildProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  auto* control = reinterpret_cast<TControl*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (!control) return DefWindowProcW(hwnd, msg, wp, lp);
  const WNDPROC original = control->childOriginal_;
  try {
    switch (msg) {
      case WM_LBUTTONDBLCLK:
        if (control->DoubleClickIsClick()) msg = WM_LBUTTONDOWN;
        break;
      case WM_SETFOCUS:
      case WM_KILLFOCUS: {
        LRESULT r = CallWindowProcW(original, hwnd, msg, wp, lp);
        for (const auto& other : control->owner_.Controls()) other->FocusMoved();
        return r;
      }
      case WM_GETOBJECT: {
        const AccessibleFacts& facts = control->facts_;
        if (facts.Role || facts.NameFrom || facts.DescriptionFrom)
          if (LRESULT r = AnswerGetObject(hwnd, wp, lp, facts)) return r;
        break;
      }
      case WM_NCDESTROY:
        Unhook(hwnd, original);
        control->handle_ = nullptr;
        break;
    }
    return CallWindowProcW(original, hwnd, msg, wp, lp);
  } catch (...) {
    Application.HandleException();
    return 0;
  }
}

void TControl::PaintStandIn() {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(standIn_, &ps);
  if (!dc) return;
  RECT area;
  GetClientRect(standIn_, &area);
  MapWindowPoints(standIn_, owner_.Handle(), reinterpret_cast<POINT*>(&area), 2);
  owner_.PaintArea(dc, area);
  EndPaint(standIn_, &ps);
}

LRESULT CALLBACK TControl::StandInProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  auto* control = reinterpret_cast<TControl*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (!control) return DefWindowProcW(hwnd, msg, wp, lp);
  const WNDPROC original = control->standInOriginal_;
  try {
    switch (msg) {
      case WM_ERASEBKGND:
        return 1;
      case WM_PAINT:
        control->PaintStandIn();
        return 0;
      case WM_NCHITTEST:
        return HTTRANSPARENT;
      case WM_GETOBJECT:
        // Its name is its text as it stands: a proxy would take an "&" of a word for a mark.
        if (LRESULT r = AnswerGetObject(hwnd, wp, lp,
                                        {.Role = control->AccessibleRole(), .NameFrom = hwnd}))
          return r;
        break;
      case WM_NCDESTROY:
        Unhook(hwnd, original);
        control->standIn_ = nullptr;
        break;
    }
    return CallWindowProcW(original, hwnd, msg, wp, lp);
  } catch (...) {
    Application.HandleException();
    return 0;
  }
}

}  // namespace gui
