#include "utf16.h"

#include <windows.h>

#include <limits>
#include <new>

namespace rtl {

namespace {

int Length(std::size_t size) {
  // The API counts in int.
  if (size > static_cast<std::size_t>(std::numeric_limits<int>::max())) throw std::bad_alloc();
  return static_cast<int>(size);
}

bool ToWide(std::string_view utf8, DWORD flags, std::wstring& wide) {
  wide.clear();
  if (utf8.empty()) return true;
  const int size = Length(utf8.size());
  const int length = MultiByteToWideChar(CP_UTF8, flags, utf8.data(), size, nullptr, 0);
  if (length <= 0) return false;
  wide.resize(static_cast<std::size_t>(length));
  MultiByteToWideChar(CP_UTF8, flags, utf8.data(), size, wide.data(), length);
  return true;
}

}  // namespace

std::wstring Utf8ToWide(std::string_view utf8) {
  std::wstring wide;
  ToWide(utf8, 0, wide);
  return wide;
}

bool Utf8ToWideExact(std::string_view utf8, std::wstring& wide) {
  return ToWide(utf8, MB_ERR_INVALID_CHARS, wide);
}

std::string WideToUtf8(std::wstring_view wide) {
  if (wide.empty()) return {};
  const int size = Length(wide.size());
  const int length =
      WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
  if (length <= 0) return {};
  std::string utf8(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, utf8.data(), length, nullptr, nullptr);
  return utf8;
}

}  // namespace rtl
