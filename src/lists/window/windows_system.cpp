#include "lists/window/windows_system.h"

#include <shellapi.h>

#include "gui/application.h"
#include "lists/files/files.h"
#include "rtl/utf16.h"

namespace lists::window {

void TWindowsSystem::Attach(gui::TForm& window, std::function<void()> rescueDue) {
  window_ = &window;
  rescueDue_ = std::move(rescueDue);
}

int TWindowsSystem::StartProgram(const std::string& program, const std::string& folder) {
  return lists::files::StartProgram(program, {.folder = folder});
}

long TWindowsSystem::OpenDocument(const std::string& path) {
  // The shell may hand the document to a COM server.
  gui::Application.UseCom();
  const auto code = reinterpret_cast<INT_PTR>(ShellExecuteW(window_ ? window_->Handle() : nullptr,
                                                            L"open", rtl::Utf8ToWide(path).c_str(),
                                                            nullptr, nullptr, SW_SHOWNORMAL));
  return static_cast<long>(code);
}

void TWindowsSystem::HoldEnd(const std::string& reason) {
  // Wine answers ShutdownBlockReasonCreate with "not implemented"; Windows
  // shows the reason. Either way the session answers WM_QUERYENDSESSION.
  if (!block_ && window_) block_.emplace(window_->Handle(), rtl::Utf8ToWide(reason));
}

void TWindowsSystem::ReleaseEnd() {
  block_.reset();
}

void TWindowsSystem::StartRescueTimer(unsigned ms) {
  // A timer already running keeps its time: the copy is due so long after
  // the first change it holds, however many follow.
  if (!window_ || rescue_) return;
  rescue_ = window_->After(ms, [this] {
    rescue_.reset();
    if (rescueDue_) rescueDue_();
  });
}

void TWindowsSystem::StopRescueTimer() {
  if (!rescue_) return;
  window_->Cancel(*rescue_);
  rescue_.reset();
}

}  // namespace lists::window
