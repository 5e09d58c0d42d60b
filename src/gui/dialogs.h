#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace gui {

// The system's Open and Save As dialogs, which open in InitialDir. Like the
// folder dialog they need COM on the calling thread. Filter holds pairs of a name and its
// patterns, each ended by "|": "Текстовые файлы|*.txt|Все файлы|*.*|".
struct FileDialogOptions {
  HWND Owner = nullptr;
  std::wstring Title{};
  std::wstring Filter{};
  std::wstring DefaultExt{};  // without the dot; added when the name has none
  std::wstring InitialDir{};
  std::wstring FileName{};
  int FilterIndex = 1;  // the type offered first, 1-based
};

// How a dialog ended: a path chosen, cancelled, or failed (it could not be
// shown, or could not give its answer), which must not pass for a cancel.
struct DialogResult {
  std::optional<std::wstring> Path{};  // nothing when cancelled or failed
  // 0 unless it failed; then the failing HRESULT (negative).
  long Error = 0;
  bool Failed() const { return Error != 0; }
};

DialogResult OpenFileDialog(const FileDialogOptions& options);
// Asks before replacing an existing file.
DialogResult SaveFileDialog(const FileDialogOptions& options);

struct FolderDialogOptions {
  HWND Owner = nullptr;
  std::wstring Title{};
  std::wstring InitialDir{};
};

// A message box whose buttons read in the program's language rather than in
// that of Windows; a caption left null keeps the system's.
struct BoxButtons {
  const wchar_t* Ok = nullptr;
  const wchar_t* Yes = nullptr;
  const wchar_t* No = nullptr;
  const wchar_t* Cancel = nullptr;
};
int MessageBoxWithButtons(HWND owner, const std::wstring& text, const std::wstring& caption,
                          UINT flags, const BoxButtons& buttons);

// The system's folder chooser. It needs COM on the calling thread, which
// Application.Initialize starts for the program's own.
DialogResult FolderDialog(const FolderDialogOptions& options);

}  // namespace gui
