#pragma once

#include <windows.h>

#include <cstdlib>
#include <exception>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "form.h"
#include "handles.h"

namespace gui {

// The application object: title, icon, the hidden application window that
// owns every form and holds the one taskbar button, form creation, the message
// loop and the one path by which failures reach the user.
class TApplication : public TWindowObject {
 public:
  // Creates the application window. Without it no form can be built: a
  // failure is reported and ends the program with exit code 1.
  void Initialize();
  // Starts COM on the application window's thread, apartment-threaded as the
  // shell's dialogs need it, the first time something there needs it (a
  // dialog, a picture, a screen reader's question); it stays on until the
  // application object ends. Started with the program, it would cost every
  // start a few milliseconds.
  void UseCom();

  // Allocates the form into ref before constructing it, so its creation
  // handler can reach it; the first form becomes the main form only after
  // its creation handler has run.
  template <typename T>
  void CreateForm(T*& ref) {
    void* memory = ::operator new(sizeof(T));
    ref = static_cast<T*>(memory);
    try {
      new (memory) T();
    } catch (...) {
      ::operator delete(memory);
      ref = nullptr;
      // A form that cannot be built leaves no main window to go on with.
      HandleFatalException();
    }
    Created(ref);
  }

  // Shows the main form and serves messages until Terminate.
  void Run();
  // Serves the messages waiting in the queue, then returns.
  void ProcessMessages();
  void Terminate();
  bool Terminated() const { return terminated_; }

  // Destroys every form and forgets the main form (the end of the program).
  void DestroyForms();

  // Every form of this process registers itself while it lives; only these
  // are ever taken for forms, never a window of another program of ours.
  void AddForm(TForm* form);
  void RemoveForm(TForm* form);
  // The form whose window hwnd is, or the form of the control hwnd is; null if none.
  TForm* FindForm(HWND hwnd) const;
  // The form last active among the shown and enabled ones, but except; null if none.
  TForm* FrontForm(const TForm* except = nullptr) const;
  // A form became the active window: it is now the front one.
  void FormActivated(TForm* form);

  // The whole application minimised to its taskbar button, its forms hidden;
  // restored (the button, Win+D again), they come back as they were, the
  // front one active.
  void Minimize();
  bool Minimized() const { return handle_ && IsIconic(handle_); }

  const std::wstring& Title() const { return title_; }
  // Another title than the program file's: the taskbar button's and the error box's.
  void SetTitle(const std::wstring& title);
  HWND Handle() const { return handle_; }
  TForm* MainForm() const { return mainForm_; }

  // The error box for an exception that no handler caught.
  void ReportException(std::exception_ptr error);
  // The words of the error box for an exception, UTF-8. A program that speaks
  // to its users in another language than the class library's English gives
  // its own; null goes back to ExceptionMessage.
  using ErrorTextFunction = std::string (*)(std::exception_ptr error);
  void SetErrorText(ErrorTextFunction errorText);
  // Reports the exception being handled; for use inside catch blocks only.
  void HandleException() noexcept;
  // The same for a failure that leaves nothing to go on with: the box says
  // why, then the program ends with exit code 1.
  [[noreturn]] void HandleFatalException() noexcept;

  // Keeps the application window shown exactly while a form is visible:
  // called before a form is shown and after one is hidden.
  void UpdateVisible(bool formShowing);

  LRESULT Dispatch(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) override;

 private:
  void Created(TForm* form);
  bool ProcessMessage(MSG& msg);
  // Activation passed on to the front form, which is brought back first if
  // it is minimised on its own (Windows 10 leaves it so otherwise).
  void ActivateFrontForm();
  void ShowForms();
  void HideForms();

  std::optional<ComApartment> com_;
  ErrorTextFunction errorText_ = nullptr;
  std::wstring title_;
  HWND handle_ = nullptr;
  TForm* mainForm_ = nullptr;
  std::vector<TForm*> forms_;  // made by CreateForm: the application destroys them
  std::vector<TForm*> live_;   // every form, the most recently active first
  bool terminated_ = false;
};

extern TApplication Application;

// The title formed from the program file's path: what follows the last "\",
// up to its first ".", every character after the first in lower case.
std::wstring TitleFromPath(std::wstring_view path);
// The error box's text: the message with a "." appended unless it is empty or
// its last character's code is not above that of ".".
std::wstring BoxText(std::wstring message);
// The message of any exception, UTF-8.
std::string ExceptionMessage(std::exception_ptr error);

}  // namespace gui
