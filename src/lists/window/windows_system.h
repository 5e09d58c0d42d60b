#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "gui/handles.h"
#include "lists/session/teacher_session.h"

// What the teachers' session asks of the system, as Windows does it: the
// only place the tool starts a program (through files::StartProgram), opens a
// document or holds up the session's end. The rescue timer runs on the window's thread: the window
// passes its WM_TIMER on to Timer.
class TWindowsSystem : public lists::System {
 public:
  void Attach(HWND window) { window_ = window; }
  // True when the message is this timer's.
  bool Timer(WPARAM id) const { return id == kRescueTimer; }

  int Start(const std::string& program, const std::string& folder) override;
  long OpenDocument(const std::string& path) override;
  void HoldEnd(const std::string& reason) override;
  void ReleaseEnd() override;
  void StartRescueTimer(unsigned ms) override;
  void StopRescueTimer() override;

 private:
  static constexpr UINT_PTR kRescueTimer = 0x5A31;
  HWND window_ = nullptr;
  std::optional<gui::ShutdownBlock> block_;
};
