#include "application.h"

#include <algorithm>

#include "graphics.h"
#include "rtl/exceptions.h"
#include "rtl/program_path.h"
#include "rtl/utf16.h"

namespace gui {

TApplication Application;

std::wstring TitleFromPath(std::wstring_view path) {
  std::wstring_view name = path;
  if (size_t slash = name.rfind(L'\\'); slash != std::wstring_view::npos)
    name.remove_prefix(slash + 1);
  if (size_t dot = name.find(L'.'); dot != std::wstring_view::npos) name = name.substr(0, dot);
  std::wstring title(name);
  // The system's own case mapping, so that a Cyrillic name works too.
  if (title.size() > 1) CharLowerBuffW(title.data() + 1, static_cast<DWORD>(title.size() - 1));
  return title;
}

std::wstring BoxText(std::wstring message) {
  if (!message.empty() && message.back() > L'.') message += L'.';
  return message;
}

std::string ExceptionMessage(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::bad_alloc&) {
    return "Out of memory";
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "Unknown exception";
  }
}

void TApplication::SetTitle(const std::wstring& title) {
  title_ = title;
  if (handle_) SetWindowTextW(handle_, title_.c_str());
}

void TApplication::Initialize() {
  if (handle_) return;
  try {
    title_ = TitleFromPath(rtl::ProgramPath());
    // Zero size at the centre of the primary screen, so that the error box it
    // owns is centred there; never seen, but it holds the taskbar button.
    if (!CreateWindowExW(0, WindowClassName(), title_.c_str(),
                         WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX,
                         Screen.Width() / 2, Screen.Height() / 2, 0, 0, nullptr, nullptr,
                         GetModuleHandleW(nullptr), static_cast<TWindowObject*>(this)))
      throw rtl::Exception("The application window could not be created");
  } catch (...) {
    HandleFatalException();
  }
  if (HICON icon = LoadIconW(GetModuleHandleW(nullptr), L"MAINICON")) {
    SendMessageW(handle_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
    SendMessageW(handle_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
  }
}

void TApplication::UseCom() {
  // The windows' thread only: another thread's COM is its own affair.
  if (com_ || !handle_ || GetWindowThreadProcessId(handle_, nullptr) != GetCurrentThreadId())
    return;
  com_.emplace(COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
}

void TApplication::Created(TForm* form) {
  forms_.push_back(form);
  try {
    form->DoCreate();
  } catch (...) {
    HandleException();
  }
  if (!mainForm_) mainForm_ = form;
}

void TApplication::UpdateVisible(bool formShowing) {
  if (!handle_) return;
  bool any =
      formShowing || std::any_of(live_.begin(), live_.end(), [](TForm* f) { return f->Visible(); });
  if (any && !IsWindowVisible(handle_)) ShowWindow(handle_, SW_SHOWNA);
  if (!any && IsWindowVisible(handle_)) ShowWindow(handle_, SW_HIDE);
}

void TApplication::AddForm(TForm* form) {
  // Last: a form not yet active is behind those that have been.
  live_.push_back(form);
}

void TApplication::RemoveForm(TForm* form) {
  std::erase(live_, form);
}

TForm* TApplication::FindForm(HWND hwnd) const {
  HWND root = hwnd ? GetAncestor(hwnd, GA_ROOT) : nullptr;
  if (!root) return nullptr;
  for (TForm* form : live_)
    if (form->Handle() == root) return form;
  return nullptr;
}

TForm* TApplication::FrontForm(const TForm* except) const {
  for (TForm* form : live_)
    if (form != except && form->Visible() && IsWindowEnabled(form->Handle())) return form;
  return nullptr;
}

void TApplication::FormActivated(TForm* form) {
  auto it = std::find(live_.begin(), live_.end(), form);
  if (it != live_.end()) std::rotate(live_.begin(), it, it + 1);
}

void TApplication::Minimize() {
  if (handle_ && !IsIconic(handle_)) ShowWindow(handle_, SW_MINIMIZE);
}

void TApplication::HideForms() {
  // Their Visible stays: it is what the user left shown.
  for (TForm* form : live_)
    if (form->Visible() && IsWindowVisible(form->Handle())) ShowWindow(form->Handle(), SW_HIDE);
}

void TApplication::ShowForms() {
  // Back to front, so that the front form ends on top; one minimised on its
  // own is restored to the size it had.
  for (auto it = live_.rbegin(); it != live_.rend(); ++it) {
    HWND h = (*it)->Handle();
    if (!(*it)->Visible()) continue;
    if (IsIconic(h))
      ShowWindow(h, SW_SHOWNOACTIVATE);
    else if (!IsWindowVisible(h))
      ShowWindow(h, SW_SHOWNA);
  }
}

void TApplication::ActivateFrontForm() {
  if (IsIconic(handle_)) return;
  ShowForms();
  if (TForm* front = FrontForm()) SetActiveWindow(front->Handle());
}

bool TApplication::ProcessMessage(MSG& msg) {
  if (!PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) return false;
  if (msg.message == WM_QUIT) {
    terminated_ = true;
    return true;
  }
  if (msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST) {
    // The focused control's form handles the dialog keys first.
    if (TForm* form = FindForm(msg.hwnd); form && form->DialogKey(msg)) return true;
  }
  TranslateMessage(&msg);
  DispatchMessageW(&msg);
  return true;
}

void TApplication::Run() {
  try {
    if (mainForm_) mainForm_->Show();
  } catch (...) {
    HandleException();
  }
  MSG msg;
  while (!terminated_) {
    try {
      if (!ProcessMessage(msg)) WaitMessage();
    } catch (...) {
      HandleException();
    }
  }
}

void TApplication::ProcessMessages() {
  MSG msg;
  for (;;) {
    try {
      if (!ProcessMessage(msg)) return;
    } catch (...) {
      HandleException();
    }
  }
}

void TApplication::Terminate() {
  PostQuitMessage(0);
}

void TApplication::DestroyForms() {
  if (handle_) ShowWindow(handle_, SW_HIDE);
  mainForm_ = nullptr;
  while (!forms_.empty()) {
    TForm* form = forms_.back();
    forms_.pop_back();
    delete form;
  }
  // Left minimised, the next forms would wait for a restore to be seen.
  if (handle_ && IsIconic(handle_)) {
    ShowWindow(handle_, SW_SHOWNOACTIVATE);
    ShowWindow(handle_, SW_HIDE);
  }
  terminated_ = false;
}

namespace {

struct Disabled {
  HWND owner;  // the box's: MessageBox disables it and enables it again before the box goes
  std::vector<HWND> windows;
};

BOOL CALLBACK DisableWindow(HWND hwnd, LPARAM lp) noexcept {
  auto* disabled = reinterpret_cast<Disabled*>(lp);
  if (hwnd == disabled->owner || !IsWindowVisible(hwnd) || !IsWindowEnabled(hwnd)) return TRUE;
  try {
    // Listed first, so that a window is never disabled without being enabled again.
    disabled->windows.push_back(hwnd);
  } catch (...) {
    return FALSE;  // out of memory: the rest stay enabled
  }
  EnableWindow(hwnd, FALSE);
  return TRUE;
}

}  // namespace

void TApplication::SetErrorText(ErrorTextFunction errorText) {
  errorText_ = errorText;
}

void TApplication::ReportException(std::exception_ptr error) {
  if (GetCapture()) ReleaseCapture();
  std::wstring text =
      BoxText(rtl::Utf8ToWide(errorText_ ? errorText_(error) : ExceptionMessage(error)));
  HWND active = GetActiveWindow();
  HWND focus = GetFocus();
  // No input reaches the program's windows while the box is open. Its owner
  // is left to MessageBox, which enables it before the box goes, so that
  // activation comes back to it and not to another program.
  Disabled disabled{handle_, {}};
  EnumThreadWindows(GetCurrentThreadId(), DisableWindow, reinterpret_cast<LPARAM>(&disabled));
  MessageBoxW(handle_, text.c_str(), title_.c_str(), MB_OK | MB_ICONERROR);
  for (HWND hwnd : disabled.windows)
    if (IsWindow(hwnd)) EnableWindow(hwnd, TRUE);
  if (active && IsWindow(active) && IsWindowVisible(active)) SetActiveWindow(active);
  if (focus && IsWindow(focus) && IsWindowVisible(focus)) SetFocus(focus);
}

void TApplication::HandleException() noexcept {
  try {
    ReportException(std::current_exception());
  } catch (...) {
    // Nothing is left to report with.
  }
}

void TApplication::HandleFatalException() noexcept {
  HandleException();
  std::exit(1);
}

LRESULT TApplication::Dispatch(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_NCCREATE:
      handle_ = hwnd;
      break;
    case WM_NCDESTROY:
      handle_ = nullptr;
      break;
    case WM_CLOSE:
      // The taskbar button's Close: the main form closes as by its own close
      // box, asking first whatever it asks then.
      if (mainForm_) mainForm_->Close();
      return 0;
    case WM_ACTIVATE:
      // Clicking the taskbar button activates this window; pass it on to the front form.
      if (LOWORD(wp) != WA_INACTIVE && !HIWORD(wp)) ActivateFrontForm();
      return 0;
    case WM_SIZE:
      // The taskbar button, Win+D, "Show the desktop" minimise and restore this
      // window; the forms go and come back with it.
      if (wp == SIZE_MINIMIZED) {
        HideForms();
      } else if (GetActiveWindow() == hwnd) {
        ActivateFrontForm();
      } else {
        ShowForms();
      }
      return 0;
  }
  return DefWindowProcW(hwnd, msg, wp, lp);
}

}  // namespace gui
