#pragma once

#include <ostream>
#include <string>
#include <utility>

#include "lists/files/files.h"
#include "lists/files/system_errors.h"

// A file error in a failed expectation's message: its code, the number and
// the file, so that the files floor's own tests print it as well.
namespace lists::files {

inline std::ostream& operator<<(std::ostream& out, const FileError& error) {
  return out << "file error " << error.code << " (" << error.system << ") at " << error.path;
}

}  // namespace lists::files

namespace testing_support {

// A failure as the system would give it, for a file step a test makes fail.
inline lists::files::FileError SystemFailure(int code, std::string path = "") {
  return {lists::files::FileError::System, code, 0, std::move(path)};
}

}  // namespace testing_support
