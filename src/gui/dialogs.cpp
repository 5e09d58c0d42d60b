#include "dialogs.h"

#include <shlobj.h>
#include <shobjidl.h>

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "application.h"
#include "handles.h"

namespace gui {

namespace {

struct TaskMemory {
  void operator()(void* memory) const { CoTaskMemFree(memory); }
};

DialogResult Failure(HRESULT hr) {
  return {.Error = static_cast<long>(hr)};
}

// The chosen item's path on the file system.
DialogResult ResultPath(IFileDialog& dialog) {
  ComPtr<IShellItem> item;
  HRESULT hr = dialog.GetResult(item.put());
  if (FAILED(hr)) return Failure(hr);
  PWSTR path = nullptr;
  if (FAILED(hr = item->GetDisplayName(SIGDN_FILESYSPATH, &path))) return Failure(hr);
  std::unique_ptr<wchar_t, TaskMemory> owned(path);
  return {.Path = std::wstring(owned.get())};
}

// Opens in the folder asked: unlike GetOpenFileName's initial folder, which
// Windows 7 and later may pass over for the one last used.
void SetFolder(IFileDialog& dialog, const std::wstring& folder) {
  if (folder.empty()) return;
  // A folder that has gone only means the dialog opens somewhere else.
  ComPtr<IShellItem> item;
  if (SUCCEEDED(SHCreateItemFromParsingName(folder.c_str(), nullptr, IID_PPV_ARGS(item.put()))))
    dialog.SetFolder(item.get());
}

DialogResult RunFileDialog(const FileDialogOptions& options, bool save) {
  Application.UseCom();
  ComPtr<IFileDialog> dialog;
  HRESULT hr = CoCreateInstance(save ? CLSID_FileSaveDialog : CLSID_FileOpenDialog, nullptr,
                                CLSCTX_INPROC_SERVER, IID_PPV_ARGS(dialog.put()));
  if (FAILED(hr)) return Failure(hr);
  FILEOPENDIALOGOPTIONS flags = 0;
  if (FAILED(hr = dialog->GetOptions(&flags))) return Failure(hr);
  flags |= FOS_FORCEFILESYSTEM | FOS_NOCHANGEDIR | FOS_PATHMUSTEXIST;
  flags |= save ? FOS_OVERWRITEPROMPT : FOS_FILEMUSTEXIST;
  if (FAILED(hr = dialog->SetOptions(flags))) return Failure(hr);
  // "Name|patterns|Name|patterns|" into the pairs the dialog takes.
  std::vector<std::wstring> parts;
  for (size_t from = 0, bar; (bar = options.Filter.find(L'|', from)) != std::wstring::npos;
       from = bar + 1)
    parts.push_back(options.Filter.substr(from, bar - from));
  std::vector<COMDLG_FILTERSPEC> types;
  for (size_t i = 0; i + 1 < parts.size(); i += 2)
    types.push_back({parts[i].c_str(), parts[i + 1].c_str()});
  if (!types.empty()) {
    if (FAILED(hr = dialog->SetFileTypes(static_cast<UINT>(types.size()), types.data())))
      return Failure(hr);
    dialog->SetFileTypeIndex(static_cast<UINT>(options.FilterIndex));
  }
  if (!options.Title.empty()) dialog->SetTitle(options.Title.c_str());
  if (!options.DefaultExt.empty()) dialog->SetDefaultExtension(options.DefaultExt.c_str());
  if (!options.FileName.empty()) dialog->SetFileName(options.FileName.c_str());
  SetFolder(*dialog.get(), options.InitialDir);
  hr = dialog->Show(options.Owner);
  if (hr == HRESULT_FROM_WIN32(ERROR_CANCELLED)) return {};
  if (FAILED(hr)) return Failure(hr);
  return ResultPath(*dialog.get());
}

}  // namespace

namespace {

// The buttons for the boxes opened on this thread meanwhile; a box opened
// inside another's modal loop gets them too.
thread_local const BoxButtons* boxButtons = nullptr;

LRESULT CALLBACK RelabelBox(int code, WPARAM wp, LPARAM lp) noexcept {
  if (code == HCBT_ACTIVATE && boxButtons) {
    const auto box = reinterpret_cast<HWND>(wp);
    wchar_t cls[8] = {};
    GetClassNameW(box, cls, 8);
    if (std::wstring_view(cls) == L"#32770") {
      const std::pair<int, const wchar_t*> labels[] = {{IDOK, boxButtons->Ok},
                                                       {IDYES, boxButtons->Yes},
                                                       {IDNO, boxButtons->No},
                                                       {IDCANCEL, boxButtons->Cancel}};
      for (const auto& [id, label] : labels)
        if (label && GetDlgItem(box, id)) SetDlgItemTextW(box, id, label);
    }
  }
  return CallNextHookEx(nullptr, code, wp, lp);
}

}  // namespace

int MessageBoxWithButtons(HWND owner, const std::wstring& text, const std::wstring& caption,
                          UINT flags, const BoxButtons& buttons) {
  const BoxButtons* outer = std::exchange(boxButtons, &buttons);
  HHOOK hook = SetWindowsHookExW(WH_CBT, RelabelBox, nullptr, GetCurrentThreadId());
  const int answer = MessageBoxW(owner, text.c_str(), caption.c_str(), flags);
  if (hook) UnhookWindowsHookEx(hook);
  boxButtons = outer;
  return answer;
}

DialogResult OpenFileDialog(const FileDialogOptions& options) {
  return RunFileDialog(options, false);
}

DialogResult SaveFileDialog(const FileDialogOptions& options) {
  return RunFileDialog(options, true);
}

DialogResult FolderDialog(const FolderDialogOptions& options) {
  Application.UseCom();
  ComPtr<IFileOpenDialog> dialog;
  HRESULT hr = CoCreateInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER,
                                IID_PPV_ARGS(dialog.put()));
  if (FAILED(hr)) return Failure(hr);
  FILEOPENDIALOGOPTIONS flags = 0;
  if (FAILED(hr = dialog->GetOptions(&flags))) return Failure(hr);
  hr = dialog->SetOptions(flags | FOS_PICKFOLDERS | FOS_FORCEFILESYSTEM | FOS_PATHMUSTEXIST);
  if (FAILED(hr)) return Failure(hr);
  if (!options.Title.empty()) dialog->SetTitle(options.Title.c_str());
  SetFolder(*dialog.get(), options.InitialDir);
  hr = dialog->Show(options.Owner);
  if (hr == HRESULT_FROM_WIN32(ERROR_CANCELLED)) return {};
  if (FAILED(hr)) return Failure(hr);
  return ResultPath(*dialog.get());
}

}  // namespace gui
