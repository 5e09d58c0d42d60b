#include <windows.h>

#include <string>
#include <utility>

#include "lists/files/files.h"
#include "lists/files/paths.h"
#include "lists/files/system_errors.h"
#include "rtl/utf16.h"
#include "rtl/win32_handle.h"

namespace lists::files {

namespace {

// The table's codes are Windows' own.
static_assert(kFileNotFound == ERROR_FILE_NOT_FOUND && kPathNotFound == ERROR_PATH_NOT_FOUND &&
              kAccessDenied == ERROR_ACCESS_DENIED &&
              kSharingViolation == ERROR_SHARING_VIOLATION &&
              kLockViolation == ERROR_LOCK_VIOLATION && kDiskFull == ERROR_DISK_FULL &&
              kHandleDiskFull == ERROR_HANDLE_DISK_FULL && kWriteProtect == ERROR_WRITE_PROTECT &&
              kNotReady == ERROR_NOT_READY && kDirectory == ERROR_DIRECTORY &&
              kFileExists == ERROR_FILE_EXISTS && kAlreadyExists == ERROR_ALREADY_EXISTS &&
              kInvalidName == ERROR_INVALID_NAME && kBadPathName == ERROR_BAD_PATHNAME &&
              kFileNameTooLong == ERROR_FILENAME_EXCED_RANGE &&
              kBadExeFormat == ERROR_BAD_EXE_FORMAT &&
              kNotEnoughMemory == ERROR_NOT_ENOUGH_MEMORY && kOutOfMemory == ERROR_OUTOFMEMORY &&
              kNoSystemResources == ERROR_NO_SYSTEM_RESOURCES &&
              kTooManyOpenFiles == ERROR_TOO_MANY_OPEN_FILES &&
              kNotSameDevice == ERROR_NOT_SAME_DEVICE && kCrc == ERROR_CRC &&
              kWriteFault == ERROR_WRITE_FAULT && kReadFault == ERROR_READ_FAULT &&
              kGenFailure == ERROR_GEN_FAILURE && kBadNetPath == ERROR_BAD_NETPATH &&
              kNetNameDeleted == ERROR_NETNAME_DELETED && kBadNetName == ERROR_BAD_NET_NAME &&
              kFileCorrupt == ERROR_FILE_CORRUPT && kDiskCorrupt == ERROR_DISK_CORRUPT &&
              kCantResolveFileName == ERROR_CANT_RESOLVE_FILENAME);

FileError SystemFailure(DWORD code, const std::string& path) {
  return {.code = FileError::System, .system = static_cast<long>(code), .limit = 0, .path = path};
}

// A path as the file functions take it. One near MAX_PATH (a temporary name
// beside a file the Save dialog accepted, say) goes in its extended form,
// which has no such limit.
std::wstring SystemPath(const std::string& path) {
  std::wstring wide = rtl::Utf8ToWide(path);
  constexpr std::size_t kRoom = MAX_PATH - 20;
  if (wide.size() < kRoom || wide.starts_with(L"\\\\?\\")) return wide;
  const DWORD n = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
  if (n == 0) return wide;
  std::wstring full(n, L'\0');
  const DWORD got = GetFullPathNameW(wide.c_str(), n, full.data(), nullptr);
  if (got == 0 || got >= n) return wide;
  full.resize(got);
  if (full.starts_with(L"\\\\")) return L"\\\\?\\UNC\\" + full.substr(2);
  return L"\\\\?\\" + full;
}

DWORD Attributes(const std::string& path) {
  return GetFileAttributesW(SystemPath(path).c_str());
}

}  // namespace

bool Exists(const std::string& path) {
  return Attributes(path) != INVALID_FILE_ATTRIBUTES;
}

namespace {

// Opened for no access at all, so that neither a file another program holds
// nor a folder (which only backup semantics opens) keeps it from being told.
std::optional<BY_HANDLE_FILE_INFORMATION> Identity(const std::string& path) {
  const rtl::KernelHandle file(CreateFileW(
      SystemPath(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  BY_HANDLE_FILE_INFORMATION info;
  if (!file || !GetFileInformationByHandle(file.get(), &info)) return std::nullopt;
  return info;
}

}  // namespace

bool SameFile(const std::string& a, const std::string& b) {
  const auto first = Identity(a), second = Identity(b);
  return first && second && first->dwVolumeSerialNumber == second->dwVolumeSerialNumber &&
         first->nFileIndexHigh == second->nFileIndexHigh &&
         first->nFileIndexLow == second->nFileIndexLow;
}

bool IsDirectory(const std::string& path) {
  const DWORD attributes = Attributes(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool IsRegularFile(const std::string& path) {
  const DWORD attributes = Attributes(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool ReadInput(const std::string& path, std::string& bytes, FileError& error) {
  return ReadWhole(path, kMaxInputSize, bytes, error);
}

bool ReadWhole(const std::string& path, std::size_t limit, std::string& bytes, FileError& error) {
  bytes.clear();
  const DWORD attributes = Attributes(path);
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    error = {.code = FileError::NotAFile, .system = 0, .limit = 0, .path = path};
    return false;
  }
  // Shared for reading only, as the drill opens its lists.
  const rtl::KernelHandle file(CreateFileW(SystemPath(path).c_str(), GENERIC_READ, FILE_SHARE_READ,
                                           nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) {
    error = SystemFailure(GetLastError(), path);
    return false;
  }
  LARGE_INTEGER size;
  if (GetFileType(file.get()) != FILE_TYPE_DISK) {
    error = {.code = FileError::NotAFile, .system = 0, .limit = 0, .path = path};
    return false;
  }
  if (!GetFileSizeEx(file.get(), &size)) {
    error = SystemFailure(GetLastError(), path);
    return false;
  }
  const bool read = ReadOpenFile(
      static_cast<unsigned long long>(size.QuadPart),
      [&file, &path](char* buffer, std::size_t count, FileError& reason) -> std::ptrdiff_t {
        // ReadFile takes a 32-bit count; a shorter read is fine here.
        const DWORD chunk = count > 0x40000000 ? 0x40000000 : static_cast<DWORD>(count);
        DWORD n = 0;
        if (ReadFile(file.get(), buffer, chunk, &n, nullptr)) return n;
        const DWORD code = GetLastError();
        if (code == ERROR_HANDLE_EOF) return 0;
        reason = SystemFailure(code, path);
        return -1;
      },
      bytes, error, limit);
  if (!read) error.path = path;
  return read;
}

bool WriteNewFile(const std::string& path, std::string_view bytes, FileError& error, bool flush) {
  const std::wstring name = SystemPath(path);
  rtl::KernelHandle file(CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                     FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) {
    error = SystemFailure(GetLastError(), path);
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
  if (failure == 0 && flush && !FlushFileBuffers(file.get())) failure = GetLastError();
  file.reset();  // closed before it can be deleted
  if (failure != 0) {
    DeleteFileW(name.c_str());
    error = SystemFailure(failure, path);
    return false;
  }
  return true;
}

namespace {

bool Busy(DWORD code, const std::string& to) {
  // A folder in the way, or a read-only file, is refused as access denied
  // too, and for good.
  const DWORD attributes = Attributes(to);
  const bool forGood = attributes != INVALID_FILE_ATTRIBUTES &&
                       (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) != 0;
  return (code == ERROR_ACCESS_DENIED || code == ERROR_SHARING_VIOLATION) && !forGood;
}

}  // namespace

// One step, whatever file was at to, unless it is read-only: the system's own
// ReplaceFileW moves the old file aside first (Wine's does), and a kill then
// leaves neither name.
bool Rename(const std::string& from, const std::string& to, FileError& error, bool& busy) {
  busy = false;
  // A read-only file is not replaced, as Notepad's save refuses it; Wine's
  // MoveFileExW would replace it.
  const DWORD attributes = Attributes(to);
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0) {
    error = SystemFailure(ERROR_ACCESS_DENIED, to);
    return false;
  }
  if (!MoveFileExW(SystemPath(from).c_str(), SystemPath(to).c_str(),
                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    const DWORD code = GetLastError();
    busy = Busy(code, to);
    error = SystemFailure(code, to);
    return false;
  }
  return true;
}

bool Remove(const std::string& path) {
  const std::wstring name = SystemPath(path);
  if (DeleteFileW(name.c_str())) return true;
  if (GetLastError() != ERROR_ACCESS_DENIED) return false;
  // A side file given a read-only file's attributes, its rename then refused,
  // is read-only too, which the system would not delete.
  const DWORD attributes = GetFileAttributesW(name.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_READONLY) == 0)
    return false;
  return SetFileAttributesW(name.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY) &&
         DeleteFileW(name.c_str());
}

bool MakeFolders(const std::string& path) {
  const std::string folder = paths::Trimmed(path);
  if (folder.empty() || IsDirectory(folder)) return true;
  const std::string above = paths::Trimmed(paths::FolderOf(folder));
  // A drive's root ("C:") is never made.
  if (!above.empty() && above != folder && above.back() != ':' && !MakeFolders(above)) return false;
  return CreateDirectoryW(SystemPath(folder).c_str(), nullptr) != 0 || IsDirectory(folder);
}

std::vector<std::string> Names(const std::string& folder) {
  std::vector<std::string> names;
  WIN32_FIND_DATAW found;
  const HANDLE search =
      FindFirstFileW(SystemPath(paths::Join(folder.empty() ? "." : folder, "*")).c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    const std::wstring name = found.cFileName;
    if (name != L"." && name != L"..") names.push_back(rtl::WideToUtf8(name));
  } while (FindNextFileW(search, &found));
  FindClose(search);
  return names;
}

std::optional<std::uint32_t> KeptAttributes(const std::string& path) {
  const DWORD attributes = Attributes(path);
  if (attributes == INVALID_FILE_ATTRIBUTES) return std::nullopt;
  constexpr DWORD kKept = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                          FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
  return attributes & kKept;
}

// A changed file is marked for backup, whatever it was before.
bool SetKeptAttributes(const std::string& path, std::uint32_t attributes) {
  return SetFileAttributesW(SystemPath(path).c_str(), attributes | FILE_ATTRIBUTE_ARCHIVE) != 0;
}

// Opened for no one else, and deleted by the system with its handle, which a
// killed process closes too.
Claim::Result Claim::Take(const std::string& path) {
  Release();
  const HANDLE file =
      CreateFileW(SystemPath(path).c_str(), GENERIC_READ | GENERIC_WRITE | DELETE, 0, nullptr,
                  OPEN_ALWAYS, FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    const DWORD code = GetLastError();
    // A lock file its holder is deleting refuses access as well.
    return code == ERROR_SHARING_VIOLATION || (code == ERROR_ACCESS_DENIED && Exists(path))
               ? HeldElsewhere
               : Failed;
  }
  handle_ = reinterpret_cast<std::intptr_t>(file);
  path_ = path;
  return Taken;
}

void Claim::Release() {
  if (handle_ == kNone) return;
  // The lock file's handle, closed by its owner here as every handle of ours is.
  const rtl::KernelHandle lock(reinterpret_cast<HANDLE>(std::exchange(handle_, kNone)));
  path_.clear();
}

int StartProgram(const std::string& program, const StartOptions& options, StartedProgram* started) {
  const std::wstring exe = rtl::Utf8ToWide(program);
  const std::wstring dir = rtl::Utf8ToWide(options.folder);
  std::wstring command = L"\"" + exe + L"\"";
  STARTUPINFOW si{};
  si.cb = sizeof si;
  if (options.passShowState) {
    STARTUPINFOW own{};
    own.cb = sizeof own;
    GetStartupInfoW(&own);
    si.dwFlags = own.dwFlags & STARTF_USESHOWWINDOW;
    si.wShowWindow = own.wShowWindow;
  }
  PROCESS_INFORMATION pi{};
  if (!CreateProcessW(exe.c_str(), command.data(), nullptr, nullptr, FALSE,
                      options.detached ? DETACHED_PROCESS : 0, nullptr,
                      dir.empty() ? nullptr : dir.c_str(), &si, &pi))
    return static_cast<int>(GetLastError());
  rtl::KernelHandle process(pi.hProcess);
  const rtl::KernelHandle thread(pi.hThread);
  if (started) {
    started->Release();
    started->handle_ = reinterpret_cast<std::intptr_t>(process.release());
  }
  return 0;
}

int StartedProgram::WaitForExit() {
  if (handle_ == kNone) return -1;
  const HANDLE process = reinterpret_cast<HANDLE>(handle_);
  DWORD code = 0;
  const bool ended =
      WaitForSingleObject(process, INFINITE) == WAIT_OBJECT_0 && GetExitCodeProcess(process, &code);
  // Waited for once, as on POSIX, where the child is then gone.
  Release();
  return ended ? static_cast<int>(code) : -1;
}

void StartedProgram::Release() {
  if (handle_ == kNone) return;
  const rtl::KernelHandle process(reinterpret_cast<HANDLE>(std::exchange(handle_, kNone)));
}

}  // namespace lists::files
