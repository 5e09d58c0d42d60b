#include "dialogs.h"

#include <commdlg.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "handles.h"

namespace gui {

namespace {

DialogResult RunFileDialog(const FileDialogOptions& options, bool save) {
  std::wstring filter = options.Filter;
  for (wchar_t& c : filter)
    if (c == L'|') c = L'\0';
  filter.push_back(L'\0');
  std::vector<wchar_t> name(32768, L'\0');
  options.FileName.copy(name.data(), name.size() - 1);
  OPENFILENAMEW ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = options.Owner;
  ofn.lpstrFilter = filter.c_str();
  ofn.nFilterIndex = static_cast<DWORD>(options.FilterIndex);
  ofn.lpstrFile = name.data();
  ofn.nMaxFile = static_cast<DWORD>(name.size());
  ofn.lpstrInitialDir = options.InitialDir.empty() ? nullptr : options.InitialDir.c_str();
  ofn.lpstrTitle = options.Title.empty() ? nullptr : options.Title.c_str();
  ofn.lpstrDefExt = options.DefaultExt.empty() ? nullptr : options.DefaultExt.c_str();
  ofn.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_NOCHANGEDIR |
              (save ? OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST : OFN_FILEMUSTEXIST);
  const BOOL chosen = save ? GetSaveFileNameW(&ofn) : GetOpenFileNameW(&ofn);
  // A cancel leaves no extended error; anything else is a failure.
  if (!chosen) return {.Error = static_cast<long>(CommDlgExtendedError())};
  if (options.ChosenFilter) *options.ChosenFilter = static_cast<int>(ofn.nFilterIndex);
  return {.Path = std::wstring(name.data())};
}

struct TaskMemory {
  void operator()(void* memory) const { CoTaskMemFree(memory); }
};

DialogResult Failure(HRESULT hr) {
  return {.Error = static_cast<long>(hr)};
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
  ComPtr<IFileOpenDialog> dialog;
  HRESULT hr = CoCreateInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER,
                                IID_PPV_ARGS(dialog.put()));
  if (FAILED(hr)) return Failure(hr);
  FILEOPENDIALOGOPTIONS flags = 0;
  if (FAILED(hr = dialog->GetOptions(&flags))) return Failure(hr);
  hr = dialog->SetOptions(flags | FOS_PICKFOLDERS | FOS_FORCEFILESYSTEM | FOS_PATHMUSTEXIST);
  if (FAILED(hr)) return Failure(hr);
  if (!options.Title.empty()) dialog->SetTitle(options.Title.c_str());
  if (!options.InitialDir.empty()) {
    // A folder that has gone only means the dialog opens somewhere else.
    ComPtr<IShellItem> folder;
    if (SUCCEEDED(SHCreateItemFromParsingName(options.InitialDir.c_str(), nullptr,
                                              IID_PPV_ARGS(folder.put()))))
      dialog->SetFolder(folder.get());
  }
  hr = dialog->Show(options.Owner);
  if (hr == HRESULT_FROM_WIN32(ERROR_CANCELLED)) return {};
  if (FAILED(hr)) return Failure(hr);
  ComPtr<IShellItem> item;
  if (FAILED(hr = dialog->GetResult(item.put()))) return Failure(hr);
  PWSTR path = nullptr;
  if (FAILED(hr = item->GetDisplayName(SIGDN_FILESYSPATH, &path))) return Failure(hr);
  std::unique_ptr<wchar_t, TaskMemory> owned(path);
  return {.Path = std::wstring(owned.get())};
}

}  // namespace gui
