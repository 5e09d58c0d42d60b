#include "lists/window/windows_system.h"

#include <shellapi.h>

#include "gui/application.h"
#include "lists/library/files.h"
#include "rtl/utf16.h"

int TWindowsSystem::Start(const std::string& program, const std::string& folder) {
  return lists::files::StartProgram(program, folder);
}

long TWindowsSystem::OpenDocument(const std::string& path) {
  // The shell may hand the document to a COM server.
  gui::Application.UseCom();
  const auto code = reinterpret_cast<INT_PTR>(ShellExecuteW(
      window_, L"open", rtl::Utf8ToWide(path).c_str(), nullptr, nullptr, SW_SHOWNORMAL));
  return static_cast<long>(code);
}

void TWindowsSystem::HoldEnd(const std::string& reason) {
  // Wine answers ShutdownBlockReasonCreate with "not implemented"; Windows
  // shows the reason. Either way the session answers WM_QUERYENDSESSION.
  if (!block_ && window_) block_.emplace(window_, rtl::Utf8ToWide(reason));
}

void TWindowsSystem::ReleaseEnd() {
  block_.reset();
}

void TWindowsSystem::StartRescueTimer(unsigned ms) {
  if (window_) SetTimer(window_, kRescueTimer, ms, nullptr);
}

void TWindowsSystem::StopRescueTimer() {
  if (window_) KillTimer(window_, kRescueTimer);
}
