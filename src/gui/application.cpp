#include "application.h"

#include <algorithm>

#include "graphics.h"
#include "rtl/exceptions.h"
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

std::wstring ProgramPath() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (n < path.size()) {
      path.resize(n);
      break;
    }
    path.resize(path.size() * 2);
  }
  return path;
}

void TApplication::SetTitle(const std::wstring& title) {
  title_ = title;
  if (handle_) SetWindowTextW(handle_, title_.c_str());
}

void TApplication::Initialize() {
  if (handle_) return;
  try {
    // Apartment-threaded, as the shell's dialogs need it.
    if (!com_) com_.emplace(COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    title_ = TitleFromPath(ProgramPath());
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
  bool any = formShowing ||
             std::any_of(forms_.begin(), forms_.end(), [](TForm* f) { return f->Visible(); });
  if (any && !IsWindowVisible(handle_)) ShowWindow(handle_, SW_SHOWNA);
  if (!any && IsWindowVisible(handle_)) ShowWindow(handle_, SW_HIDE);
}

bool TApplication::ProcessMessage(MSG& msg) {
  if (!PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) return false;
  if (msg.message == WM_QUIT) {
    terminated_ = true;
    return true;
  }
  if (msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST) {
    // The focused control's form handles the dialog keys first.
    if (TForm* form = TForm::FromHandle(msg.hwnd); form && form->DialogKey(msg)) return true;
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
  terminated_ = false;
}

namespace {

BOOL CALLBACK DisableWindow(HWND hwnd, LPARAM list) noexcept {
  if (!IsWindowVisible(hwnd) || !IsWindowEnabled(hwnd)) return TRUE;
  try {
    // Listed first, so that a window is never disabled without being enabled again.
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(hwnd);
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
  // No input reaches the program's windows while the box is open.
  std::vector<HWND> disabled;
  EnumThreadWindows(GetCurrentThreadId(), DisableWindow, reinterpret_cast<LPARAM>(&disabled));
  MessageBoxW(handle_, text.c_str(), title_.c_str(), MB_OK | MB_ICONERROR);
  for (HWND hwnd : disabled)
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
      if (LOWORD(wp) != WA_INACTIVE && !HIWORD(wp)) {
        for (HWND w = GetTopWindow(nullptr); w; w = GetWindow(w, GW_HWNDNEXT)) {
          if (dynamic_cast<TForm*>(WindowObject(w)) && IsWindowVisible(w) && IsWindowEnabled(w)) {
            SetActiveWindow(w);
            return 0;
          }
        }
      }
      return 0;
  }
  return DefWindowProcW(hwnd, msg, wp, lp);
}

}  // namespace gui
