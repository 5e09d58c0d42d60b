#pragma once

#include <string>

#include "rtl/utf16.h"

// Small conversions the window's files share: the list library names files
// in UTF-8, the window in UTF-16.
namespace lists_window {

inline std::string Utf8(const std::wstring& text) {
  return rtl::WideToUtf8(text);
}

inline std::wstring W(const std::string& utf8) {
  return rtl::Utf8ToWide(utf8);
}

inline std::wstring FileNameOf(const std::wstring& path) {
  const size_t slash = path.find_last_of(L"\\/");
  return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

// The folder part of a path, without its last separator.
inline std::wstring FolderOfPath(const std::wstring& path) {
  const size_t slash = path.find_last_of(L"\\/");
  return slash == std::wstring::npos ? L"" : path.substr(0, slash);
}

// A folder as the list functions take it, so that they name files in it
// with the system's own separator.
inline std::string FolderArg(const std::wstring& folder) {
  return Utf8(folder.empty() || folder.back() == L'\\' ? folder : folder + L'\\');
}

}  // namespace lists_window
