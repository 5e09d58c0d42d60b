// The form itself: built from its description, its controls found by name,
// its window's geometry and visibility, and its messages routed to the parts
// that handle them (form_layout.cpp, form_paint.cpp, form_keys.cpp).
#include "form.h"

#include <commctrl.h>

#include "application.h"
#include "monitor.h"
#include "rtl/exceptions.h"
#include "handles.h"
#include "scaling.h"
#include "rtl/utf16.h"

namespace gui {

namespace {

constexpr DWORD DialogStyle =
    WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
constexpr DWORD DialogExStyle = WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE;
constexpr DWORD SizeableStyle = WS_OVERLAPPEDWINDOW | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
constexpr DWORD SizeableExStyle = WS_EX_WINDOWEDGE;

// A call that Post queued.
constexpr UINT kPostedCall = WM_APP + 0x3A00;

// The height of "0" in the form's font: the measure the layout is scaled by.
int MeasureTextHeight(const FontDesc& desc) {
  TFont font(desc);
  SelectedObject selected(MeasuringDC(), font.Handle());
  SIZE size{};
  GetTextExtentPoint32W(MeasuringDC(), L"0", 1, &size);
  return size.cy;
}

}  // namespace

TForm::TForm(const FormDesc& desc, std::span<const HandlerEntry> handlers)
    : name_(desc.Name),
      handlers_(handlers),
      color_(desc.Color),
      designTextHeight_(desc.TextHeight),
      sizeable_(desc.BorderStyle == TBorderStyle::bsSizeable) {
  const int dpi = Screen.PixelsPerInch();
  textHeight_ = MeasureTextHeight(FormFontAt(desc, dpi));
  const ScaledForm layout = ScaleForm(desc, dpi, textHeight_);
  CreateHandle(desc, layout);
  try {
    for (const ControlDesc& c : layout.Controls) controls_.push_back(CreateControl(c));
    for (auto& control : controls_) control->Loaded();
    for (auto& control : controls_) control->Link();
    for (auto& control : controls_) builtBounds_.push_back(control->BoundsRect());
    for (const ControlDesc& c : layout.Controls)
      designBounds_.push_back({c.Left, c.Top, c.Left + c.Width, c.Top + c.Height});
    // The controls stand where the layout put them; a window that the system
    // made smaller than that (a screen smaller than the design) lays them out
    // at once for the size it got.
    builtClient_ = {layout.ClientWidth, layout.ClientHeight};
    if (sizeable_) AlignControls();
    OnCreate = BindHandler(desc.OnCreate, this);
  } catch (...) {
    // All or nothing: no destructor runs for a half-built form, and its window
    // must not outlive it holding a pointer to it.
    Application.RemoveForm(this);
    DestroyWindow(handle_);
    throw;
  }
}

void TForm::CreateHandle(const FormDesc& desc, const ScaledForm& layout) {
  RECT frame{0, 0, layout.ClientWidth, layout.ClientHeight};
  const DWORD style = sizeable_ ? SizeableStyle : DialogStyle;
  const DWORD exStyle = sizeable_ ? SizeableExStyle : DialogExStyle;
  AdjustWindowRectEx(&frame, style, FALSE, exStyle);
  RECT place{desc.Left, desc.Top, desc.Left + frame.right - frame.left,
             desc.Top + frame.bottom - frame.top};
  // At a high density the design can outgrow a small screen: the window then
  // takes the work area, and its controls are laid out for the size it got.
  if (desc.Position == TPosition::poScreenCenter)
    place = CentredIn(StartWorkArea(), {frame.right - frame.left, frame.bottom - frame.top});
  if (desc.Position == TPosition::poDesktopCenter)
    OffsetRect(&place, (Screen.Width() - (place.right - place.left)) / 2 - place.left,
               (Screen.Height() - (place.bottom - place.top)) / 2 - place.top);
  CreateWindowExW(exStyle, WindowClassName(), rtl::Utf8ToWide(desc.Caption).c_str(), style,
                  place.left, place.top, place.right - place.left, place.bottom - place.top,
                  Application.Handle(), nullptr, GetModuleHandleW(nullptr),
                  static_cast<TWindowObject*>(this));
  if (!handle_) throw rtl::Exception("The window " + name_ + " could not be created");
  Application.AddForm(this);
  if (!sizeable_) RemoveSystemMenuItems();
}

std::unique_ptr<TControl> TForm::CreateControl(const ControlDesc& c) {
  switch (c.Class) {
    case ControlClass::TLabel:
      return std::make_unique<TLabel>(*this, c);
    case ControlClass::TButton: {
      auto button = std::make_unique<TButton>(*this, c);
      button->OnClick = BindHandler(c.OnClick, button.get());
      return button;
    }
    case ControlClass::TEdit:
      return std::make_unique<TEdit>(*this, c);
    case ControlClass::TImage:
      return std::make_unique<TImage>(*this, c);
    case ControlClass::TMemo: {
      auto memo = std::make_unique<TMemo>(*this, c);
      memo->OnChange = BindHandler(c.OnChange, memo.get());
      return memo;
    }
    case ControlClass::TListView: {
      auto list = std::make_unique<TListView>(*this, c);
      list->OnClick = BindHandler(c.OnClick, list.get());
      return list;
    }
  }
  throw rtl::Exception("The form " + name_ + " has a control of no known class");
}

TForm::~TForm() {
  Application.RemoveForm(this);
  if (handle_) DestroyWindow(handle_);
}

std::function<void()> TForm::BindHandler(const char* name, TObject* sender) {
  if (!name) return {};
  for (const HandlerEntry& entry : handlers_) {
    if (std::string_view(entry.Name) != name) continue;
    const TNotifyEvent method = entry.Method;
    return [this, method, sender] { (this->*method)(sender); };
  }
  throw rtl::Exception("The form " + name_ + " has no handler " + name);
}

void TForm::DoCreate() {
  // The handler's place and size are kept until it is done, then set at once:
  // a window moved after it is made costs a move for each of them.
  placing_ = WindowRect();
  try {
    if (OnCreate) OnCreate();
  } catch (...) {
    Place();
    throw;
  }
  Place();
}

void TForm::Post(std::function<void()> call) {
  posted_.push_back(std::move(call));
  if (!PostMessageW(handle_, kPostedCall, 0, 0)) {
    posted_.pop_back();
    throw rtl::Exception("A call could not be posted to the window " + name_);
  }
}

void TForm::Place() {
  if (!placing_) return;
  const RECT r = *placing_;
  placing_.reset();
  const RECT now = WindowRect();
  UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
  if (r.left == now.left && r.top == now.top) flags |= SWP_NOMOVE;
  if (r.right - r.left == now.right - now.left && r.bottom - r.top == now.bottom - now.top)
    flags |= SWP_NOSIZE;
  if ((flags & SWP_NOMOVE) && (flags & SWP_NOSIZE)) return;
  SetWindowPos(handle_, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, flags);
}

TForm::TimerId TForm::After(unsigned ms, std::function<void()> due) {
  const TimerId timer = ++lastTimer_;
  if (!SetTimer(handle_, timer, ms, nullptr))
    throw rtl::Exception("The window " + name_ + " could not start a timer");
  timers_[timer] = std::move(due);
  return timer;
}

void TForm::Cancel(TimerId timer) {
  if (timers_.erase(timer)) KillTimer(handle_, timer);
}

void TForm::RemoveSystemMenuItems() {
  // A dialog frame keeps Move and Close only.
  HMENU menu = GetSystemMenu(handle_, FALSE);
  if (!menu) return;
  for (int i = GetMenuItemCount(menu) - 1; i >= 0; --i) {
    UINT id = GetMenuItemID(menu, i);
    if (id != SC_MOVE && id != SC_CLOSE) DeleteMenu(menu, static_cast<UINT>(i), MF_BYPOSITION);
  }
}

TControl* TForm::FindControl(std::string_view name) const {
  for (auto& control : controls_)
    if (control->Name() == name) return control.get();
  return nullptr;
}

TControl* TForm::RequireControl(std::string_view name) const {
  if (TControl* control = FindControl(name)) return control;
  throw rtl::Exception("The form " + name_ + " has no control " + std::string(name));
}

void TForm::ControlOfAnotherClass(std::string_view name) const {
  throw rtl::Exception("The control " + std::string(name) + " of the form " + name_ +
                       " is of another class");
}

TControl* TForm::ControlById(int id) const {
  for (auto& control : controls_)
    if (control->Id() == id) return control.get();
  return nullptr;
}

std::wstring TForm::Caption() const {
  wchar_t text[256];
  int n = GetWindowTextW(handle_, text, 256);
  return std::wstring(text, static_cast<size_t>(n));
}

RECT TForm::WindowRect() const {
  if (placing_) return *placing_;
  RECT r{};
  GetWindowRect(handle_, &r);
  return r;
}
int TForm::Left() const {
  return WindowRect().left;
}
int TForm::Top() const {
  return WindowRect().top;
}
int TForm::Width() const {
  return WindowRect().right - WindowRect().left;
}
int TForm::Height() const {
  return WindowRect().bottom - WindowRect().top;
}
int TForm::ClientWidth() const {
  RECT r;
  GetClientRect(handle_, &r);
  return r.right;
}
int TForm::ClientHeight() const {
  RECT r;
  GetClientRect(handle_, &r);
  return r.bottom;
}

void TForm::SetLeft(int left) {
  if (placing_) {
    OffsetRect(&*placing_, left - placing_->left, 0);
    return;
  }
  SetWindowPos(handle_, nullptr, left, Top(), 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
void TForm::SetTop(int top) {
  if (placing_) {
    OffsetRect(&*placing_, 0, top - placing_->top);
    return;
  }
  SetWindowPos(handle_, nullptr, Left(), top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
void TForm::SetWidth(int width) {
  if (placing_) {
    placing_->right = placing_->left + width;
    return;
  }
  SetWindowPos(handle_, nullptr, 0, 0, width, Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}
void TForm::SetHeight(int height) {
  if (placing_) {
    placing_->bottom = placing_->top + height;
    return;
  }
  SetWindowPos(handle_, nullptr, 0, 0, Width(), height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

bool TForm::Visible() const {
  return shown_ && handle_;
}

void TForm::SetVisible(bool visible) {
  if (visible == Visible()) return;
  if (visible) {
    Application.UpdateVisible(true);
    shown_ = true;
    // A minimised application shows it when it is restored.
    if (Application.Minimized()) return;
    ShowWindow(handle_, SW_SHOW);
    SetForegroundWindow(handle_);
    return;
  }
  shown_ = false;
  // The next of our forms takes over before this one goes: hidden first, the
  // system would activate whatever window is next, another program's too.
  if (GetActiveWindow() == handle_) {
    if (TForm* next = Application.FrontForm(this)) SetActiveWindow(next->Handle());
  }
  ShowWindow(handle_, SW_HIDE);
  Application.UpdateVisible(false);
}

void TForm::Close() {
  if (!CloseQuery()) return;
  if (Application.MainForm() == this) {
    Application.Terminate();
  } else {
    Hide();
  }
}

bool TForm::HandleMessage(UINT, WPARAM, LPARAM, LRESULT&) {
  return false;
}

LRESULT TForm::Dispatch(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCCREATE) handle_ = hwnd;
  if (msg == WM_NCDESTROY) handle_ = nullptr;
  if (tips_) RelayToTips(msg, wp, lp);
  LRESULT result = 0;
  if (handle_ && HandleMessage(msg, wp, lp, result)) return result;
  switch (msg) {
    case kPostedCall:
      if (!posted_.empty()) {
        const std::function<void()> call = std::move(posted_.front());
        posted_.pop_front();
        if (call) call();
      }
      return 0;
    case WM_TIMER:
      // The system's timers repeat: this one is done once it is due.
      if (const auto timer = timers_.find(static_cast<TimerId>(wp)); timer != timers_.end()) {
        KillTimer(hwnd, wp);
        const std::function<void()> due = std::move(timer->second);
        timers_.erase(timer);
        if (due) due();
        return 0;
      }
      break;
    // Sign-out, shut-down and restart, and an installer's request to close
    // the program (ENDSESSION_CLOSEAPP, from the Restart Manager).
    case WM_QUERYENDSESSION:
      if (OnQueryEndSession)
        return OnQueryEndSession((lp & ENDSESSION_CRITICAL) != 0) ? TRUE : FALSE;
      break;
    case WM_ENDSESSION:
      if (OnEndSession) {
        OnEndSession(wp != FALSE);
        return 0;
      }
      break;
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT:
      Paint();
      return 0;
    case MakeStandInsMessage:
      MakeStandIns();
      return 0;
    case WM_CLOSE:
      Close();
      return 0;
    case WM_ACTIVATE:
      if (LOWORD(wp) != WA_INACTIVE) Application.FormActivated(this);
      Activated(hwnd, wp);
      return 0;
    case WM_SYSCOMMAND:
      // A form minimised alone would stay on the desktop as a title bar: the
      // whole application goes to its taskbar button instead.
      if ((wp & 0xFFF0) == SC_MINIMIZE) {
        Application.Minimize();
        return 0;
      }
      break;
    case WM_DRAWITEM:
      if (TControl* control = ControlById(static_cast<int>(wp));
          control && control->DrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lp)))
        return TRUE;
      break;
    case WM_COMMAND:
      if (lp) {
        if (TControl* control = ControlById(LOWORD(wp)); control && control->Command(HIWORD(wp)))
          return 0;
      }
      break;
    case WM_NOTIFY: {
      const auto& header = *reinterpret_cast<const NMHDR*>(lp);
      if (TControl* control = ControlById(static_cast<int>(header.idFrom))) {
        LRESULT handled = 0;
        if (control->Notify(header, handled)) return handled;
      }
      break;
    }
    case WM_SIZE:
      if (wp != SIZE_MINIMIZED) {
        AlignControls();
      } else if (!Application.Minimized()) {
        // Minimised by another way than its minimise box (the shell's): the
        // application follows, and restores the form with the rest.
        PostMessageW(Application.Handle(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
      }
      return 0;
    case WM_SYSCOLORCHANGE:
    case WM_SETTINGCHANGE:
      // High contrast on or off, or another colour scheme: drawn anew at once.
      // Common controls hear of new colours only from their parent.
      if (msg == WM_SYSCOLORCHANGE)
        for (HWND child = GetWindow(hwnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
          SendMessageW(child, msg, wp, lp);
      RedrawWindow(hwnd, nullptr, nullptr,
                   RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
      break;
    case WM_GETMINMAXINFO:
      if (sizeable_) {
        LimitTrackSize(*reinterpret_cast<MINMAXINFO*>(lp));
        return 0;
      }
      break;
  }
  return DefWindowProcW(hwnd, msg, wp, lp);
}

}  // namespace gui
