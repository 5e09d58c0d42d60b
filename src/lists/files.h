#pragma once

#include <string>
#include <string_view>

// Writing and renaming files, for putting a new pair of lists in place. Names
// are UTF-8. files_win32.cpp and files_posix.cpp. Each call returns false on
// failure and leaves the system's reason, in English, in error.
namespace lists::files {

bool Exists(const std::string& path);
bool IsDirectory(const std::string& path);
bool IsRegularFile(const std::string& path);
// Creates the file, which must not exist yet, writes the bytes and flushes
// them to the disk.
bool WriteNewFile(const std::string& path, std::string_view bytes, std::string& error);
// Replaces an existing file at to, but not a folder.
bool Rename(const std::string& from, const std::string& to, std::string& error);
bool Remove(const std::string& path);
// The whole file, opened as the drill opens its lists; throws rtl::EInOutError.
std::string ReadAll(const std::string& path);

}  // namespace lists::files
