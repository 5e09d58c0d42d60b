#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "rtl/codepage.h"

namespace lists_testing {

// The UTF-8 byte order mark Notepad writes.
inline const std::string kBom = "\xEF\xBB\xBF";

// Windows-1251 bytes of a text written as a wide literal.
inline std::string Cp(const std::wstring& text) {
  return rtl::WideToCp1251(text);
}

// Each line followed by the line end.
inline std::string Lines(const std::vector<std::string>& lines, const std::string& end = "\r\n") {
  std::string text;
  for (const std::string& line : lines) text += line + end;
  return text;
}

// A source list of sound words, each "чаща" with a number, and more.
inline std::string SoundWords(int count) {
  std::vector<std::string> lines;
  for (int i = 1; i <= count; ++i) lines.push_back(Cp(L"чаща ") + std::to_string(i));
  return Lines(lines);
}

inline std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The names in the current folder.
inline std::set<std::string> FolderContents() {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator("."))
    names.insert(entry.path().filename().string());
  return names;
}

}  // namespace lists_testing
