#include "files.h"

#include "rtl/input_file.h"

namespace lists::files {

std::string ReadAll(const std::string& path) {
  rtl::InputFile file(path);
  std::string bytes;
  char buffer[64 * 1024];
  while (const std::size_t got = file.Read(buffer, sizeof buffer)) bytes.append(buffer, got);
  return bytes;
}

}  // namespace lists::files
