#include "input_file.h"

#include <windows.h>

#include <string>

#include "exceptions.h"
#include "utf16.h"

namespace rtl {

namespace {

HANDLE AsHandle(std::intptr_t handle) {
  return reinterpret_cast<HANDLE>(handle);
}

// The name exactly as given, or no file at all.
std::wstring FileName(std::string_view name) {
  if (name.find('\0') != std::string_view::npos) throw EInOutError(ERROR_INVALID_NAME);
  std::wstring wide;
  if (!Utf8ToWideExact(name, wide)) throw EInOutError(ERROR_NO_UNICODE_TRANSLATION);
  return wide;
}

}  // namespace

InputFile::InputFile(std::string_view name) {
  const std::wstring wide = FileName(name);
  // Shared for reading only: the open fails while another program has the
  // file open for writing (ERROR_SHARING_VIOLATION, 32), and no one can open
  // it for writing while we hold it. A folder gives ERROR_ACCESS_DENIED.
  HANDLE file = CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) throw EInOutError(static_cast<int>(GetLastError()));
  handle_ = reinterpret_cast<std::intptr_t>(file);
}

InputFile::~InputFile() {
  CloseHandle(AsHandle(handle_));
}

std::size_t InputFile::Read(char* buffer, std::size_t size) {
  // ReadFile takes a 32-bit count; a shorter read is fine for the caller.
  const DWORD chunk = size > 0x40000000 ? 0x40000000 : static_cast<DWORD>(size);
  DWORD got = 0;
  if (!ReadFile(AsHandle(handle_), buffer, chunk, &got, nullptr)) {
    const DWORD error = GetLastError();
    if (error == ERROR_HANDLE_EOF) return 0;
    throw EInOutError(static_cast<int>(error));
  }
  return got;
}

std::optional<std::uint64_t> InputFile::Size() const {
  LARGE_INTEGER size;
  if (GetFileType(AsHandle(handle_)) != FILE_TYPE_DISK || !GetFileSizeEx(AsHandle(handle_), &size))
    return std::nullopt;
  return static_cast<std::uint64_t>(size.QuadPart);
}

}  // namespace rtl
