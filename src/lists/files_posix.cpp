#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <system_error>

#include "files.h"

namespace lists::files {

namespace {

std::string ErrorText(int error) {
  return std::generic_category().message(error);
}

bool Stat(const std::string& path, struct stat& info) {
  return ::stat(path.c_str(), &info) == 0;
}

}  // namespace

bool Exists(const std::string& path) {
  struct stat info;
  return Stat(path, info);
}

bool IsDirectory(const std::string& path) {
  struct stat info;
  return Stat(path, info) && S_ISDIR(info.st_mode);
}

bool IsRegularFile(const std::string& path) {
  struct stat info;
  return Stat(path, info) && S_ISREG(info.st_mode);
}

bool WriteNewFile(const std::string& path, std::string_view bytes, std::string& error) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = ErrorText(errno);
    return false;
  }
  std::size_t done = 0;
  int failure = 0;
  while (done < bytes.size()) {
    const ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (wrote < 0) {
      if (errno == EINTR) continue;
      failure = errno;
      break;
    }
    done += static_cast<std::size_t>(wrote);
  }
  if (failure == 0 && ::fsync(fd) != 0) failure = errno;
  if (::close(fd) != 0 && failure == 0) failure = errno;
  if (failure != 0) {
    ::unlink(path.c_str());
    error = ErrorText(failure);
    return false;
  }
  return true;
}

bool Rename(const std::string& from, const std::string& to, std::string& error) {
  if (std::rename(from.c_str(), to.c_str()) != 0) {
    error = ErrorText(errno);
    return false;
  }
  return true;
}

bool Remove(const std::string& path) {
  return ::unlink(path.c_str()) == 0;
}

}  // namespace lists::files
