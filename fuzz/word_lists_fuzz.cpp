// The line reader and the list loader on arbitrary bytes: no crash, entries
// free of LF and CR, at most MaxWords of them, and the same entries through
// every buffer size, from memory and from the two list files alike.
//
// Input: two bytes give where in1.txt ends within the rest; the rest is the
// bytes of in1.txt followed by those of in2.txt.
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "check.h"
#include "drill/word_lists.h"
#include "rtl/text_reader.h"

namespace {

namespace fs = std::filesystem;
using Words = std::array<drill::Word, drill::MaxWords + 1>;

// The lines as the list format defines them, written the plain way: LF ends
// a line, CR is dropped, Ctrl-Z at a line's start ends the text and inside a
// line ends both.
std::vector<std::string> ExpectedLines(std::string_view bytes) {
  std::vector<std::string> lines;
  std::size_t i = 0;
  while (i < bytes.size() && bytes[i] != '\x1A') {
    std::string line;
    for (; i < bytes.size() && bytes[i] != '\n' && bytes[i] != '\x1A'; ++i)
      if (bytes[i] != '\r') line += bytes[i];
    lines.push_back(line);
    if (i < bytes.size() && bytes[i] == '\x1A') break;
    ++i;
  }
  return lines;
}

struct List {
  Words words;
  std::int32_t count = 0;
};

void CheckList(const List& list, const std::vector<std::string>& expected) {
  FUZZ_CHECK(list.count >= 0 && list.count <= drill::MaxWords);
  FUZZ_CHECK(static_cast<std::size_t>(list.count) ==
             std::min<std::size_t>(expected.size(), drill::MaxWords));
  FUZZ_CHECK(list.words[0].empty());
  for (int k = 1; k <= drill::MaxWords; ++k) {
    const drill::Word& word = list.words[static_cast<std::size_t>(k)];
    FUZZ_CHECK(word.find_first_of("\r\n") == drill::Word::npos);
    if (k <= list.count) {
      FUZZ_CHECK(word == expected[static_cast<std::size_t>(k - 1)]);
    } else {
      FUZZ_CHECK(word.empty());
    }
  }
}

List ReadFromMemory(std::string_view bytes, std::size_t bufferSize) {
  rtl::TextReader reader(rtl::TextReader::Memory{bytes}, bufferSize);
  List list;
  drill::ReadWordList(reader, list.words, list.count);
  // Read to the end: the text stays ended.
  FUZZ_CHECK(reader.Eof());
  FUZZ_CHECK(reader.ReadLine().empty());
  return list;
}

// One list file's bytes, read every way the program could read them.
List CheckFile(std::string_view bytes) {
  const std::vector<std::string> expected = ExpectedLines(bytes);
  // Tiny buffers put every CR, LF and Ctrl-Z on a boundary somewhere; the
  // last size reads the whole file in one piece.
  const std::size_t sizes[] = {1, 2, 3, 7, rtl::TextReader::DefaultBufferSize, bytes.size() + 1};
  List first = ReadFromMemory(bytes, sizes[0]);
  CheckList(first, expected);
  for (std::size_t size : sizes) {
    const List other = ReadFromMemory(bytes, size);
    FUZZ_CHECK(other.count == first.count);
    FUZZ_CHECK(other.words == first.words);
  }
  return first;
}

void WriteFile(const char* name, std::string_view bytes) {
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  FUZZ_CHECK(out.good());
}

// The list files are looked up in the current directory: one scratch folder
// for the whole run.
void EnterScratchDir() {
  static const fs::path dir = [] {
    fs::path d = fs::temp_directory_path() / ("zhishi-fuzz-" + std::to_string(::getpid()));
    fs::create_directories(d);
    fs::current_path(d);
    std::atexit([] {
      std::error_code ignored;
      fs::remove_all(dir, ignored);
    });
    return d;
  }();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::string_view rest(reinterpret_cast<const char*>(data) + 2, size - 2);
  const std::size_t split = (data[0] | (std::size_t{data[1]} << 8)) % (rest.size() + 1);
  const std::string_view in1 = rest.substr(0, split), in2 = rest.substr(split);
  const List gapped = CheckFile(in1);
  const List correct = CheckFile(in2);

  EnterScratchDir();
  WriteFile("in1.txt", in1);
  WriteFile("in2.txt", in2);
  drill::WordLists lists;
  drill::LoadWordLists(lists);
  FUZZ_CHECK(lists.GappedWords == gapped.words);
  FUZZ_CHECK(lists.CorrectWords == correct.words);
  FUZZ_CHECK(lists.WordCount == correct.count);
  return 0;
}
