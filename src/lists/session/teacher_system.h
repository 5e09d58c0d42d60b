#pragma once

#include <optional>
#include <string>

#include "lists/session/teacher_says.h"

// The teacher and the system, as the teachers' session reaches them.
namespace lists {

// A file or folder the teacher is to choose.
struct Choice {
  Dialog dialog;
  std::string folder;  // where the dialog starts
  std::string name;    // the name it offers, for the save dialogs
};
// What came of it: a path, nothing when the teacher cancelled, or the
// system's error when the dialog could not be shown or answer.
struct Chosen {
  std::optional<std::string> path;
  long error = 0;
  bool Failed() const { return error != 0; }
};

class Teacher {
 public:
  virtual ~Teacher() = default;
  virtual Answer Ask(const Question& question) = 0;
  virtual void Tell(const Message& message) = 0;
  virtual Chosen Choose(const Choice& choice) = 0;
  // The words were replaced from outside the teacher's typing (a file
  // opened, a rescue copy taken): they are to be shown anew.
  virtual void WordsReplaced() {}
};

class System {
 public:
  virtual ~System() = default;
  // Starts program in folder; 0, else the system's error.
  virtual int StartProgram(const std::string& program, const std::string& folder) = 0;
  // Opens a document in the program the system has for it: a code above 32
  // when it opened, else the failure's, as ShellExecute gives them.
  virtual long OpenDocument(const std::string& path) = 0;
  // Holds up sign-out and shut-down with a reason the system shows; lets go.
  virtual void HoldEnd(const std::string& reason) = 0;
  virtual void ReleaseEnd() = 0;
  // RescueDue is called once, ms after this; a second call before then
  // changes nothing. Stop cancels it.
  virtual void StartRescueTimer(unsigned ms) = 0;
  virtual void StopRescueTimer() = 0;
};

}  // namespace lists
