#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace rtl {

// A file opened for reading only, by a name relative to the current directory,
// letting other programs read it but not write it: input_file_win32.cpp and
// input_file_posix.cpp.
class InputFile {
 public:
  // name is UTF-8. Throws EInOutError with the system's code when the open fails.
  explicit InputFile(std::string_view name);
  ~InputFile();
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  // Reads up to size bytes into buffer; returns 0 only at the end of the file.
  // Throws EInOutError when the read fails.
  std::size_t Read(char* buffer, std::size_t size);
  // The size of a file on a disk; none for a pipe or a device, which may
  // never end.
  std::optional<std::uint64_t> Size() const;

 private:
  std::intptr_t handle_;
};

}  // namespace rtl
