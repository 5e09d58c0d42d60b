#include "dialogs.h"

#include <commdlg.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <vector>

namespace gui {

namespace {

std::optional<std::wstring> RunFileDialog(const FileDialogOptions& options, bool save) {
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
  if (!chosen) return std::nullopt;
  if (options.ChosenFilter) *options.ChosenFilter = static_cast<int>(ofn.nFilterIndex);
  return std::wstring(name.data());
}

// Releases a COM interface at the end of a scope.
template <typename T>
struct ComPtr {
  T* p = nullptr;
  ~ComPtr() {
    if (p) p->Release();
  }
  T* operator->() const { return p; }
};

}  // namespace

std::optional<std::wstring> OpenFileDialog(const FileDialogOptions& options) {
  return RunFileDialog(options, false);
}

std::optional<std::wstring> SaveFileDialog(const FileDialogOptions& options) {
  return RunFileDialog(options, true);
}

std::optional<std::wstring> FolderDialog(const FolderDialogOptions& options) {
  const HRESULT init = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
  struct Uninit {
    bool on;
    ~Uninit() {
      if (on) CoUninitialize();
    }
  } uninit{SUCCEEDED(init)};
  std::optional<std::wstring> chosen;
  ComPtr<IFileOpenDialog> dialog;
  if (FAILED(CoCreateInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER,
                              IID_PPV_ARGS(&dialog.p))))
    return chosen;
  FILEOPENDIALOGOPTIONS flags = 0;
  dialog->GetOptions(&flags);
  dialog->SetOptions(flags | FOS_PICKFOLDERS | FOS_FORCEFILESYSTEM | FOS_PATHMUSTEXIST);
  if (!options.Title.empty()) dialog->SetTitle(options.Title.c_str());
  if (!options.InitialDir.empty()) {
    ComPtr<IShellItem> folder;
    if (SUCCEEDED(SHCreateItemFromParsingName(options.InitialDir.c_str(), nullptr,
                                              IID_PPV_ARGS(&folder.p))))
      dialog->SetFolder(folder.p);
  }
  if (FAILED(dialog->Show(options.Owner))) return chosen;
  ComPtr<IShellItem> item;
  if (FAILED(dialog->GetResult(&item.p))) return chosen;
  PWSTR path = nullptr;
  if (SUCCEEDED(item->GetDisplayName(SIGDN_FILESYSPATH, &path))) {
    chosen = path;
    CoTaskMemFree(path);
  }
  return chosen;
}

}  // namespace gui
