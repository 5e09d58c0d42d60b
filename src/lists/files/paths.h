#pragma once

#include <string>
#include <string_view>

// Paths as the tool names files: UTF-8, either separator, a folder either
// ending in one or not. Only strings: nothing here asks the system.
namespace lists::paths {

bool IsSeparator(char c);
// Up to and with the last separator; "" for a bare name.
std::string FolderOf(std::string_view path);
// After the last separator.
std::string Name(std::string_view path);
// The name without its last extension; a name that starts with its only dot
// ("." files) keeps it.
std::string Stem(std::string_view path);
// The folder without its trailing separators, except a root's ("/", "C:\").
std::string Trimmed(std::string_view folder);
// Whether both are the same name (or path) as Windows compares names: either
// separator, letters (Latin and Cyrillic) in any case.
bool SameName(std::string_view a, std::string_view b);
// Whether both paths name the same folder, as names compare: trailing
// separators or none. Neither is made whole first.
bool SameFolder(std::string_view a, std::string_view b);
// name in folder, with a separator between them only where folder lacks one
// (the one folder already uses, else '\' for a path with a drive, else '/').
std::string Join(std::string_view folder, std::string_view name);

}  // namespace lists::paths
