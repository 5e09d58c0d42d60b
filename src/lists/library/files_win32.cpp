#include <windows.h>

#include <string>

#include "lists/library/files.h"
#include "rtl/utf16.h"
#include "rtl/win32_handle.h"

namespace lists::files {

namespace {

// The system's own texts follow the language of Windows, and temporary names
// would only puzzle a teacher: our own Russian words for the codes.
std::string ErrorText(DWORD code) {
  switch (code) {
    case ERROR_FILE_NOT_FOUND:
      return "файл не найден";
    case ERROR_PATH_NOT_FOUND:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
      return "путь не найден";
    case ERROR_TOO_MANY_OPEN_FILES:
      return "открыто слишком много файлов";
    case ERROR_ACCESS_DENIED:
      return "доступ запрещён";
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return "файл занят другой программой";
    case ERROR_HANDLE_DISK_FULL:
    case ERROR_DISK_FULL:
      return "на диске нет места";
    case ERROR_WRITE_PROTECT:
      return "диск защищён от записи";
    case ERROR_NOT_READY:
      return "устройство не готово";
    case ERROR_CRC:
    case ERROR_FILE_CORRUPT:
    case ERROR_DISK_CORRUPT:
      return "данные на диске повреждены";
    case ERROR_WRITE_FAULT:
    case ERROR_READ_FAULT:
    case ERROR_GEN_FAILURE:
      return "ошибка чтения или записи на диске";
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
      return "файл уже существует";
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_DIRECTORY:
      return "недопустимое имя файла";
    case ERROR_FILENAME_EXCED_RANGE:
      return "слишком длинное имя файла";
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
    case ERROR_NO_SYSTEM_RESOURCES:
      return "не хватает памяти";
    case ERROR_NETNAME_DELETED:
    case ERROR_UNEXP_NET_ERR:
      return "связь с сетевой папкой прервана";
    case ERROR_NOT_SAME_DEVICE:
      return "файл нельзя перенести на другой диск";
    default:
      return "системная ошибка " + std::to_string(code);
  }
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

bool ReadInput(const std::string& path, std::string& bytes, std::string& error) {
  bytes.clear();
  const DWORD attributes = Attributes(path);
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    error = NotAFile();
    return false;
  }
  // Shared for reading only, as the drill opens its lists.
  const rtl::KernelHandle file(CreateFileW(rtl::Utf8ToWide(path).c_str(), GENERIC_READ,
                                           FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                           FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) {
    error = ErrorText(GetLastError());
    return false;
  }
  LARGE_INTEGER size;
  if (GetFileType(file.get()) != FILE_TYPE_DISK) {
    error = NotAFile();
    return false;
  }
  if (!GetFileSizeEx(file.get(), &size)) {
    error = ErrorText(GetLastError());
    return false;
  }
  return ReadOpenFile(
      static_cast<unsigned long long>(size.QuadPart),
      [&file](char* buffer, std::size_t count, std::string& reason) -> std::ptrdiff_t {
        // ReadFile takes a 32-bit count; a shorter read is fine here.
        const DWORD chunk = count > 0x40000000 ? 0x40000000 : static_cast<DWORD>(count);
        DWORD n = 0;
        if (ReadFile(file.get(), buffer, chunk, &n, nullptr)) return n;
        const DWORD code = GetLastError();
        if (code == ERROR_HANDLE_EOF) return 0;
        reason = ErrorText(code);
        return -1;
      },
      bytes, error);
}

bool WriteNewFile(const std::string& path, std::string_view bytes, std::string& error) {
  const std::wstring name = rtl::Utf8ToWide(path);
  rtl::KernelHandle file(CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                     FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) {
    error = ErrorText(GetLastError());
    return false;
  }
  DWORD failure = 0;
  std::size_t done = 0;
  while (done < bytes.size() && failure == 0) {
    const std::size_t left = bytes.size() - done;
    const DWORD chunk = left > 0x40000000 ? 0x40000000 : static_cast<DWORD>(left);
    DWORD wrote = 0;
    if (!WriteFile(file.get(), bytes.data() + done, chunk, &wrote, nullptr))
      failure = GetLastError();
    done += wrote;
  }
  if (failure == 0 && !FlushFileBuffers(file.get())) failure = GetLastError();
  file.reset();  // closed before it can be deleted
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
