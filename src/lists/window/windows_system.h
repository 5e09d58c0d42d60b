#pragma once

#include <functional>
#include <optional>
#include <string>

#include "gui/form.h"
#include "gui/handles.h"
#include "lists/session/teacher_session.h"

namespace lists::window {

// What the teachers' session asks of the system, as Windows does it: the
// only place the tool starts a program (through files::StartProgram), opens a
// document or holds up the session's end. The rescue timer is one of the
// window's, on its thread.
class TWindowsSystem : public lists::System {
 public:
  // The window it works for, and what the rescue timer calls when it is due.
  void Attach(gui::TForm& window, std::function<void()> rescueDue);

  int StartProgram(const std::string& program, const std::string& folder) override;
  long OpenDocument(const std::string& path) override;
  void HoldEnd(const std::string& reason) override;
  void ReleaseEnd() override;
  void StartRescueTimer(unsigned ms) override;
  void StopRescueTimer() override;

 private:
  gui::TForm* window_ = nullptr;
  std::function<void()> rescueDue_;
  std::optional<gui::TForm::TimerId> rescue_;
  std::optional<gui::ShutdownBlock> block_;
};

}  // namespace lists::window
