/*
 * Holds what does not depend on the system: the moves of the two handle owners and a bounded read
 * loop. A move leaves its source at kNone, so only one object later releases the handle, and an
 * assignment first releases what its target held. ReadOpenFile pulls bytes through the caller's
 * callback and hands back nothing when it fails.
 */
#include "lists/files/files.h"

#include <algorithm>
#include <utility>

namespace lists::files {

Claim::Claim(Claim&& other) noexcept : handle_(other.handle_), path_(std::move(other.path_)) {
  other.handle_ = kNone;
}

Claim& Claim::operator=(Claim&& other) noexcept {
  if (this != &other) {
    Release();
    handle_ = other.handle_;
    path_ = std::move(other.path_);
    other.handle_ = kNone;
  }
  return *this;
}

StartedProgram::StartedProgram(StartedProgram&& other) noexcept
    : handle_(std::exchange(other.handle_, kNone)) {}

StartedProgram& StartedProgram::operator=(StartedProgram&& other) noexcept {
  if (this != &other) {
    Release();
    handle_ = std::exchange(other.handle_, kNone);
  }
  return *this;
}

bool ReadOpenFile(unsigned long long size, const ReadSome& read, std::string& bytes,
                  FileError& error, std::size_t limit) {
  bytes.clear();
  if (size > limit) {
    error = {.code = FileError::TooLarge, .system = 0, .limit = limit, .path = ""};
    return false;
  }
  // Room for one byte more than the size tells a file that grew meanwhile;
  // it may grow up to one byte past the limit, never further.
  bytes.resize(static_cast<std::size_t>(size) + 1);
  // With size 10 and limit 100 the buffer starts at 11 bytes: after 10 are read, one byte of room
  // is left and the next read returns 0. If the file keeps growing, the buffer goes to 22, 44, 88
  // and then 101.
  std::size_t got = 0;
  while (got < limit + 1) {
    if (got == bytes.size()) bytes.resize(std::min(2 * bytes.size(), limit + 1));
    const std::ptrdiff_t n = read(bytes.data() + got, bytes.size() - got, error);
    if (n < 0) {
      bytes.clear();
      return false;
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  bytes.resize(got);
  if (got > limit) {
    bytes.clear();
    error = {.code = FileError::TooLarge, .system = 0, .limit = limit, .path = ""};
    return false;
  }
  return true;
}

}  // namespace lists::files
