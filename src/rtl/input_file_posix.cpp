#include "input_file.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "exceptions.h"

// POSIX has no share modes: we cannot keep other programs from writing the
// file while we read it, nor refuse one that another program is writing. The
// error codes follow the Windows ones, so that the drill logic fails alike.

namespace rtl {

namespace {

int WindowsCode(int error) {
  switch (error) {
    case ENOENT:
      return 2;
    case ENOTDIR:
    case ENAMETOOLONG:
      return 3;
    case EMFILE:
    case ENFILE:
      return 4;
    case EACCES:
    case EPERM:
    case EISDIR:
      return 5;
    case EIO:
      return 30;  // a read fault, not "access denied", whose code EIO shares
    default:
      return error;
  }
}

constexpr int kInvalidName = 123;  // Windows' code for a name it cannot hold

}  // namespace

InputFile::InputFile(std::string_view name) : handle_(-1) {
  if (name.find('\0') != std::string_view::npos) throw EInOutError(kInvalidName);
  const std::string path(name);
  int fd;
  do {
    fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) throw EInOutError(WindowsCode(errno));
  // A folder opens fine here; Windows refuses it as access denied.
  struct stat info;
  if (::fstat(fd, &info) != 0) {
    const int code = WindowsCode(errno);
    ::close(fd);
    throw EInOutError(code);
  }
  if (S_ISDIR(info.st_mode)) {
    ::close(fd);
    throw EInOutError(5);
  }
  handle_ = fd;
}

InputFile::~InputFile() {
  ::close(static_cast<int>(handle_));
}

std::size_t InputFile::Read(char* buffer, std::size_t size) {
  for (;;) {
    const ssize_t got = ::read(static_cast<int>(handle_), buffer, size);
    if (got >= 0) return static_cast<std::size_t>(got);
    if (errno != EINTR) throw EInOutError(WindowsCode(errno));
  }
}

std::optional<std::uint64_t> InputFile::Size() const {
  struct stat info;
  if (::fstat(static_cast<int>(handle_), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  return static_cast<std::uint64_t>(info.st_size);
}

}  // namespace rtl
