#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace gui {

// The standard Open and Save As dialogs. Filter holds pairs of a name and its
// patterns, each ended by "|": "Текстовые файлы|*.txt|Все файлы|*.*|".
struct FileDialogOptions {
  HWND Owner = nullptr;
  std::wstring Title{};
  std::wstring Filter{};
  std::wstring DefaultExt{};  // without the dot; added when the name has none
  std::wstring InitialDir{};
  std::wstring FileName{};
  int FilterIndex = 1;          // the type offered first, 1-based
  int* ChosenFilter = nullptr;  // where the type chosen is put, when wanted
};

// The path chosen, or nothing when the dialog was cancelled.
std::optional<std::wstring> OpenFileDialog(const FileDialogOptions& options);
// Asks before replacing an existing file.
std::optional<std::wstring> SaveFileDialog(const FileDialogOptions& options);

struct FolderDialogOptions {
  HWND Owner = nullptr;
  std::wstring Title{};
  std::wstring InitialDir{};
};

// The system's folder chooser; the folder chosen, or nothing when cancelled.
std::optional<std::wstring> FolderDialog(const FolderDialogOptions& options);

}  // namespace gui
