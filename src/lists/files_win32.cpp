#include <windows.h>

#include "files.h"
#include "rtl/exceptions.h"
#include "rtl/utf16.h"

namespace lists::files {

namespace {

// The drill's own wording for the common codes, so both speak alike.
std::string ErrorText(DWORD code) {
  return rtl::InOutErrorMessage(static_cast<int>(code));
}

DWORD Attributes(const std::string& path) {
  return GetFileAttributesW(rtl::Utf8ToWide(path).c_str());
}

}  // namespace

bool Exists(const std::string& path) {
  return Attributes(path) != INVALID_FILE_ATTRIBUTES;
}

bool IsDirectory(const std::string& path) {
  const DWORD attributes = Attributes(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool IsRegularFile(const std::string& path) {
  const DWORD attributes = Attributes(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool WriteNewFile(const std::string& path, std::string_view bytes, std::string& error) {
  const std::wstring name = rtl::Utf8ToWide(path);
  HANDLE file = CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    error = ErrorText(GetLastError());
    return false;
  }
  DWORD failure = 0;
  std::size_t done = 0;
  while (done < bytes.size() && failure == 0) {
    const std::size_t left = bytes.size() - done;
    const DWORD chunk = left > 0x40000000 ? 0x40000000 : static_cast<DWORD>(left);
    DWORD wrote = 0;
    if (!WriteFile(file, bytes.data() + done, chunk, &wrote, nullptr)) failure = GetLastError();
    done += wrote;
  }
  if (failure == 0 && !FlushFileBuffers(file)) failure = GetLastError();
  CloseHandle(file);
  if (failure != 0) {
    DeleteFileW(name.c_str());
    error = ErrorText(failure);
    return false;
  }
  return true;
}

bool Rename(const std::string& from, const std::string& to, std::string& error) {
  if (!MoveFileExW(rtl::Utf8ToWide(from).c_str(), rtl::Utf8ToWide(to).c_str(),
                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    error = ErrorText(GetLastError());
    return false;
  }
  return true;
}

bool Remove(const std::string& path) {
  return DeleteFileW(rtl::Utf8ToWide(path).c_str()) != 0;
}

}  // namespace lists::files
