#include "lists/files/paths.h"

namespace lists::paths {

namespace {

std::size_t NameStart(std::string_view path) {
  const std::size_t slash = path.find_last_of("/\\");
  return slash == std::string_view::npos ? 0 : slash + 1;
}

bool IsRoot(std::string_view folder) {
  return folder.size() == 1 || (folder.size() == 3 && folder[1] == ':');
}

// The next letter of text from at, lower case where Latin or Cyrillic.
char32_t NextFolded(std::string_view text, std::size_t& at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  char32_t c = byte(at);
  std::size_t length = 1;
  if (c >= 0xC0 && c < 0xE0 && at + 1 < text.size()) {
    c = ((c & 0x1F) << 6) | (byte(at + 1) & 0x3F);
    length = 2;
  } else if (c >= 0xE0 && c < 0xF0 && at + 2 < text.size()) {
    c = ((c & 0x0F) << 12) | ((byte(at + 1) & 0x3F) << 6) | (byte(at + 2) & 0x3F);
    length = 3;
  }
  at += length;
  if (c >= U'A' && c <= U'Z') return c + 32;
  if (c >= U'А' && c <= U'Я') return c + 32;
  if (c >= U'Ѐ' && c <= U'Џ') return c + 80;
  if (c == U'\\') return U'/';
  return c;
}

}  // namespace

bool IsSeparator(char c) {
  return c == '/' || c == '\\';
}

std::string FolderOf(std::string_view path) {
  return std::string(path.substr(0, NameStart(path)));
}

std::string Name(std::string_view path) {
  return std::string(path.substr(NameStart(path)));
}

std::string Stem(std::string_view path) {
  std::string name = Name(path);
  if (const std::size_t dot = name.rfind('.'); dot != std::string::npos && dot > 0)
    name.resize(dot);
  return name;
}

std::string Trimmed(std::string_view folder) {
  while (folder.size() > 1 && IsSeparator(folder.back()) && !IsRoot(folder))
    folder.remove_suffix(1);
  return std::string(folder);
}

bool SameName(std::string_view a, std::string_view b) {
  std::size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (NextFolded(a, i) != NextFolded(b, j)) return false;
  }
  return i == a.size() && j == b.size();
}

bool SameFolder(std::string_view a, std::string_view b) {
  return SameName(Trimmed(a), Trimmed(b));
}

std::string Join(std::string_view folder, std::string_view name) {
  std::string path(folder);
  if (!path.empty() && !IsSeparator(path.back())) {
    const std::size_t slash = path.find_last_of("/\\");
    const bool drive = path.size() >= 2 && path[1] == ':';
    path += slash != std::string::npos ? path[slash] : drive ? '\\' : '/';
  }
  return path + std::string(name);
}

}  // namespace lists::paths
