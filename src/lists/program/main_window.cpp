// zhishi-lists.exe, a window program: double-clicked, it shows the teachers'
// window and Windows opens no console for it. Commands are for its console
// twin, zhishi-lists.com, which cmd finds first; this one still carries them
// out for a script or a shortcut that names the .exe.
#include <windows.h>

#include "gui/application.h"
#include "lists/program/command_line_win32.h"
#include "lists/session/teacher_says.h"
#include "lists/window/lists_form.h"
#include "lists/window/lists_form_description.h"
#include "rtl/utf16.h"

namespace {

// A window program has no console of its own. Whatever its caller did not
// redirect goes to the console of the program that started it, if that has
// one; otherwise only the exit code answers. cmd waits for a window program
// in a batch file or under /c, not at its prompt.
void ReachCallersConsole() {
  if (!AttachConsole(ATTACH_PARENT_PROCESS)) return;
  HANDLE console = INVALID_HANDLE_VALUE;
  for (DWORD which : {STD_OUTPUT_HANDLE, STD_ERROR_HANDLE}) {
    HANDLE handle = GetStdHandle(which);
    if (handle && handle != INVALID_HANDLE_VALUE && GetFileType(handle) != FILE_TYPE_UNKNOWN)
      continue;
    if (console == INVALID_HANDLE_VALUE)
      console = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                            FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    if (console != INVALID_HANDLE_VALUE) SetStdHandle(which, console);
  }
}

int RunWindow() {
  // Windows starts a window program without a console. Wine attaches one
  // started from cmd to cmd's console, where a Ctrl+C would end it, words
  // and all.
  FreeConsole();
  gui::Application.Initialize();
  gui::Application.SetErrorText(lists::ErrorBoxText);
  // The taskbar button and the error boxes read as the window does, in Russian.
  gui::Application.SetTitle(rtl::Utf8ToWide(lists::window::TLISTSFORM.Caption));
  gui::Application.CreateForm(lists::window::ListsForm);
  gui::Application.Run();
  gui::Application.DestroyForms();
  return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc <= 1) return RunWindow();
  ReachCallersConsole();
  return lists::program::RunCommandLine(argc, argv);
}
