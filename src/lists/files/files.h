#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Reading lists and putting a new pair in place. Names are UTF-8.
// files_win32.cpp and files_posix.cpp. A call that fails returns false and
// leaves the reason in error, as a code the front ends' catalogues word.
namespace lists::files {

// Why a file step failed.
struct FileError {
  enum Code {
    None,
    System,    // system holds the failure as Windows numbers it (SystemError)
    Unmapped,  // system holds a number of the system's own that no table knows
    NotAFile,  // a folder, a device or a pipe, where a file was to be read
    TooLarge,  // larger than limit bytes
  };
  Code code = None;
  long system = 0;
  std::size_t limit = 0;
  std::string path;
  bool Failed() const { return code != None; }
};

// A word list of 200 words takes a few kilobytes; anything this big is some
// other file, and is refused before it is read.
constexpr std::size_t kMaxInputSize = 1024 * 1024;

bool Exists(const std::string& path);
// Whether two names are one file or folder, as the system knows it: the
// volume and the file's index on Windows, the device and inode on POSIX. So
// "слова.txt", "./слова.txt", "СЛОВА.TXT", "слова.txt." (on Windows), a hard
// link and a symbolic link are all the same file. False when either is not
// there.
bool SameFile(const std::string& a, const std::string& b);
bool IsDirectory(const std::string& path);
bool IsRegularFile(const std::string& path);
// The whole file: only a regular file (not a folder, a device or a pipe) of
// at most kMaxInputSize bytes, and no more than that is ever read.
bool ReadInput(const std::string& path, std::string& bytes, FileError& error);
// The same for a file that may be larger, up to limit bytes (a program being
// copied, say).
bool ReadWhole(const std::string& path, std::size_t limit, std::string& bytes, FileError& error);
// Creates the file, which must not exist yet, writes the bytes and, unless
// told not to, flushes them to the disk.
bool WriteNewFile(const std::string& path, std::string_view bytes, FileError& error,
                  bool flush = true);
// Replaces an existing file at to in one step (so that to names the old file
// or the new one at every instant), but not a folder. Only replace_file.cpp
// and the lists' pair rename. busy tells a refusal that another program's passing hold on a file
// explains (access denied, a sharing violation), worth trying again.
bool Rename(const std::string& from, const std::string& to, FileError& error, bool& busy);
bool Remove(const std::string& path);
// Makes the folder and any missing folders above it; true when it is there.
bool MakeFolders(const std::string& path);
// The names of the files and folders in folder; none when it cannot be read.
std::vector<std::string> Names(const std::string& folder);

// How StartProgram starts a program.
struct StartOptions {
  std::string folder;  // its working folder; "" for this program's own
  // With no console, as a window program is never in one: started from a
  // console program, it would else share that console (and its Ctrl+C).
  bool detached = false;
  // Shown as this program was told to show itself (a shortcut's "minimised").
  bool passShowState = false;
};

// A program StartProgram started, held until it is waited for or its holder
// lets it go; letting go leaves it running.
class StartedProgram {
 public:
  StartedProgram() = default;
  ~StartedProgram() { Release(); }
  StartedProgram(StartedProgram&& other) noexcept;
  StartedProgram& operator=(StartedProgram&& other) noexcept;
  StartedProgram(const StartedProgram&) = delete;
  StartedProgram& operator=(const StartedProgram&) = delete;

  // Waits for it to end: its exit code, -1 when there is none to wait for.
  int WaitForExit();
  void Release();

 private:
  friend int StartProgram(const std::string&, const StartOptions&, StartedProgram*);
  static constexpr std::intptr_t kNone = -1;
  std::intptr_t handle_ = kNone;  // the process's handle (Windows), its id (POSIX)
};

// Starts a program and does not wait for it: 0, or the system's error
// number. Started this way rather than through the shell, so that a program
// beside lists is run and never a document. started, when given, holds it.
int StartProgram(const std::string& program, const StartOptions& options = {},
                 StartedProgram* started = nullptr);

// What a replaced file keeps: its attributes on Windows (read-only, hidden,
// archive...), its permission bits on POSIX. None for a file that is not there.
std::optional<std::uint32_t> KeptAttributes(const std::string& path);
bool SetKeptAttributes(const std::string& path, std::uint32_t attributes);

// A hold on a name that lasts while its holder lives and ends however the
// process ends: a lock file the system deletes with its last handle
// (Windows) or unlocks (POSIX), so that a killed program holds nothing.
class Claim {
 public:
  enum Result { Taken, HeldElsewhere, Failed };
  Claim() = default;
  ~Claim() { Release(); }
  Claim(Claim&& other) noexcept;
  Claim& operator=(Claim&& other) noexcept;
  Claim(const Claim&) = delete;
  Claim& operator=(const Claim&) = delete;

  // Takes the claim named path, letting go of any held before. Failed: it
  // cannot be made there (a folder that takes no file, say).
  Result Take(const std::string& path);
  // Lets go; the lock file goes.
  void Release();
  bool Held() const { return handle_ != kNone; }

 private:
  static constexpr std::intptr_t kNone = -1;
  std::intptr_t handle_ = kNone;
  std::string path_;
};

// What both systems' ReadInput do once the file is open and known to be a
// regular one of size bytes: refuse it above kMaxInputSize, else read it
// whole through read, which reads up to count bytes into buffer and returns
// how many (0 at the end), or -1 with the reason in error.
using ReadSome = std::function<std::ptrdiff_t(char* buffer, std::size_t count, FileError& error)>;
bool ReadOpenFile(unsigned long long size, const ReadSome& read, std::string& bytes,
                  FileError& error, std::size_t limit = kMaxInputSize);

}  // namespace lists::files
