/*
 * Carries out the file steps, the name claims and the starting of programs with POSIX calls. A
 * failed read, write or rename turns errno into a FileError through SystemFailure, so errno has to
 * be read before another call can change it. Reading opens the file first, checks what was opened
 * and then lets ReadOpenFile drive the loop. A claim is a locked file whose descriptor sits in
 * handle_, while a started program keeps its process id there; kNone means neither is held.
 */
#include <dirent.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "lists/files/files.h"
#include "lists/files/paths.h"
#include "lists/files/system_errors.h"

namespace lists::files {

namespace {

// The tool speaks of failures in the words of its one table, which is keyed
// by Windows' codes: each errno goes to the code of the same failure.
FileError SystemFailure(int error, const std::string& path) {
  const auto as = [&path](SystemError code) {
    return FileError{.code = FileError::System, .system = code, .limit = 0, .path = path};
  };
  switch (error) {
    case ENOENT:
      return as(kFileNotFound);
    case ENOTDIR:
      return as(kPathNotFound);
    case EACCES:
    case EPERM:
    case EISDIR:  // what Windows says of a folder in the way
      return as(kAccessDenied);
    case EMFILE:
    case ENFILE:
      return as(kTooManyOpenFiles);
    case ENOSPC:
    case EDQUOT:
      return as(kDiskFull);
    case EROFS:
      return as(kWriteProtect);
    case ENAMETOOLONG:
      return as(kFileNameTooLong);
    case EIO:
      return as(kGenFailure);
    case EBUSY:
    case ETXTBSY:
      return as(kSharingViolation);
    case ELOOP:
      return as(kCantResolveFileName);
    case EEXIST:
    case ENOTEMPTY:
      return as(kAlreadyExists);
    case ENOMEM:
      return as(kNotEnoughMemory);
    case EXDEV:
      return as(kNotSameDevice);
    // The raw errno is kept under Unmapped, so that it is not taken for a Windows code.
    default:
      return {.code = FileError::Unmapped, .system = error, .limit = 0, .path = path};
  }
}

// A descriptor closed with its owner, so that a throwing allocation while the
// file is read does not leave it open.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

bool Stat(const std::string& path, struct stat& info) {
  return ::stat(path.c_str(), &info) == 0;
}

}  // namespace

bool Exists(const std::string& path) {
  struct stat info;
  return Stat(path, info);
}

bool SameFile(const std::string& a, const std::string& b) {
  struct stat first, second;
  // The comparison runs only when both calls succeeded, as a failed stat leaves its struct
  // unfilled. An inode number is unique only within its device, so both must match.
  return Stat(a, first) && Stat(b, second) && first.st_dev == second.st_dev &&
         first.st_ino == second.st_ino;
}

bool IsDirectory(const std::string& path) {
  struct stat info;
  return Stat(path, info) && S_ISDIR(info.st_mode);
}

bool IsRegularFile(const std::string& path) {
  struct stat info;
  return Stat(path, info) && S_ISREG(info.st_mode);
}

bool ReadInput(const std::string& path, std::string& bytes, FileError& error) {
  return ReadWhole(path, kMaxInputSize, bytes, error);
}

bool ReadWhole(const std::string& path, std::size_t limit, std::string& bytes, FileError& error) {
  bytes.clear();
  // Not blocking: opening a pipe would otherwise wait for a writer.
  int fd;
  do {
    fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    error = SystemFailure(errno, path);
    return false;
  }
  const Descriptor file(fd);
  struct stat info;
  // Asks about the open descriptor and not the path, so the file checked is the one read even if
  // the name is given to another file meanwhile.
  if (::fstat(fd, &info) != 0) {
    error = SystemFailure(errno, path);
    return false;
  }
  if (!S_ISREG(info.st_mode)) {
    error = {.code = FileError::NotAFile, .system = 0, .limit = 0, .path = path};
    return false;
  }
  const bool read = ReadOpenFile(
      static_cast<unsigned long long>(info.st_size),
      [fd, &path](char* buffer, std::size_t count, FileError& reason) -> std::ptrdiff_t {
        for (;;) {
          const ssize_t n = ::read(fd, buffer, count);
          if (n >= 0) return n;
          // A read interrupted by a signal before it got any bytes is simply repeated; other
          // failures end the whole read with -1.
          if (errno != EINTR) {
            reason = SystemFailure(errno, path);
            return -1;
          }
        }
      },
      bytes, error, limit);
  // ReadOpenFile does not know the name and leaves it empty in a TooLarge error, so it is filled
  // in here.
  if (!read) error.path = path;
  return read;
}

bool WriteNewFile(const std::string& path, std::string_view bytes, FileError& error, bool flush) {
  // O_EXCL makes the open fail with EEXIST when the name is taken, so the unlink after a failed
  // write can only follow a file this call created.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = SystemFailure(errno, path);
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
    // A write may take fewer bytes than offered: if 4 of 10 go out, the next turn offers the 6
    // left from offset 4.
    done += static_cast<std::size_t>(wrote);
  }
  if (failure == 0 && flush && ::fsync(fd) != 0) failure = errno;
  // Closes whatever happened before, and counts its failure too, since some file systems report a
  // lost write only here. An earlier failure is kept as the reason.
  if (::close(fd) != 0 && failure == 0) failure = errno;
  if (failure != 0) {
    ::unlink(path.c_str());
    error = SystemFailure(failure, path);
    return false;
  }
  return true;
}

bool Rename(const std::string& from, const std::string& to, FileError& error, bool& busy) {
  busy = false;
  if (std::rename(from.c_str(), to.c_str()) != 0) {
    busy = errno == EBUSY || errno == ETXTBSY;
    error = SystemFailure(errno, to);
    return false;
  }
  return true;
}

bool Remove(const std::string& path) {
  return ::unlink(path.c_str()) == 0;
}

bool MakeFolders(const std::string& path) {
  const std::string folder = paths::Trimmed(path);
  if (folder.empty() || IsDirectory(folder)) return true;
  const std::string above = paths::Trimmed(paths::FolderOf(folder));
  // Goes up until a folder exists or the path has nothing above it, then makes the missing ones on
  // the way back. The test against folder itself stops the recursion at a path that is its own
  // parent.
  if (!above.empty() && above != folder && !MakeFolders(above)) return false;
  // If another process makes the folder first, mkdir fails but the folder is there, which counts
  // as success.
  return ::mkdir(folder.c_str(), 0755) == 0 || IsDirectory(folder);
}

std::vector<std::string> Names(const std::string& folder) {
  std::vector<std::string> names;
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return names;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  ::closedir(dir);
  return names;
}

std::optional<std::uint32_t> KeptAttributes(const std::string& path) {
  struct stat info;
  if (!Stat(path, info)) return std::nullopt;
  // The mask drops the file type bits and keeps the permissions with setuid, setgid and sticky:
  // 0100644 becomes 0644.
  return static_cast<std::uint32_t>(info.st_mode & 07777);
}

bool SetKeptAttributes(const std::string& path, std::uint32_t attributes) {
  return ::chmod(path.c_str(), static_cast<mode_t>(attributes & 07777)) == 0;
}

// flock belongs to the open file, so two claims in one process are two.
Claim::Result Claim::Take(const std::string& path) {
  // Whatever was held is given up first, so a Take that fails leaves the claim empty.
  Release();
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return Failed;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Noted before close, which may change errno. Because of LOCK_NB a lock held elsewhere is
    // reported at once instead of waited for.
    const bool held = errno == EWOULDBLOCK;
    ::close(fd);
    return held ? HeldElsewhere : Failed;
  }
  // Locked after its holder unlinked it on letting go: that name is free
  // again, under a file of its own.
  struct stat locked, named;
  // Compares the locked file with the one the path names now. If the holder unlinked it between
  // our open and flock, we hold a lock on a file with no name, and another program could lock a
  // new file at the same path; so the attempt starts over.
  if (::fstat(fd, &locked) != 0 || !Stat(path, named) || locked.st_ino != named.st_ino ||
      locked.st_dev != named.st_dev) {
    ::close(fd);
    return Take(path);
  }
  handle_ = fd;
  path_ = path;
  return Taken;
}

void Claim::Release() {
  if (handle_ == kNone) return;
  // Unlinked while still locked, so that no one locks a name about to go.
  ::unlink(path_.c_str());
  ::close(static_cast<int>(handle_));
  handle_ = kNone;
  path_.clear();
}

// No console or show state to pass on here.
int StartProgram(const std::string& program, const StartOptions& options, StartedProgram* started) {
  posix_spawn_file_actions_t actions;
  if (posix_spawn_file_actions_init(&actions) != 0) return errno;
  int error = options.folder.empty()
                  ? 0
                  : posix_spawn_file_actions_addchdir_np(&actions, options.folder.c_str());
  pid_t pid = 0;
  if (error == 0) {
    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
    // posix_spawn takes program as a path and, unlike posix_spawnp, does not search PATH. The
    // child gets this process's environment.
    error = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
  }
  posix_spawn_file_actions_destroy(&actions);
  if (error == 0 && started) {
    started->Release();
    started->handle_ = pid;
  }
  return error;
}

int StartedProgram::WaitForExit() {
  if (handle_ == kNone) return -1;
  int status = 0;
  pid_t done;
  do {
    done = ::waitpid(static_cast<pid_t>(handle_), &status, 0);
  } while (done < 0 && errno == EINTR);
  // Once waited for, the id may be given to another process, so it is forgotten and a second call
  // returns -1.
  handle_ = kNone;
  // A program ended by a signal has no exit code and gives -1 as well.
  return done >= 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void StartedProgram::Release() {
  // A process id has nothing to close, so letting go only forgets the number and the program runs
  // on.
  handle_ = kNone;
}

}  // namespace lists::files
