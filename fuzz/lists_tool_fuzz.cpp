// The teachers' tool on arbitrary bytes: make on them as a source list, check
// on them split into a pair of list files. No crash, a bounded record, and
// whatever make writes, check finds sound, with as many pairs as make made
// words, read back as the drill reads them.
//
// Input: the bytes of a source list. For the pair, the first two bytes give
// where in1.txt ends within the rest.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "check.h"
#include "lists/words/check_lists.h"
#include "lists/words/make_lists.h"

namespace {

namespace fs = std::filesystem;

// One scratch folder for the whole run, emptied for each input.
const fs::path& ScratchDir() {
  static const fs::path dir = [] {
    fs::path d = fs::temp_directory_path() / ("zhishi-fuzz-lists-" + std::to_string(::getpid()));
    fs::create_directories(d);
    std::atexit([] {
      std::error_code ignored;
      fs::remove_all(ScratchDir(), ignored);
    });
    return d;
  }();
  return dir;
}

void WriteFile(const fs::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  FUZZ_CHECK(out.good());
}

void MakeThenCheck(std::string_view source) {
  const lists::MadeLists made = lists::MakeLists(source, "words.txt");
  FUZZ_CHECK(made.words.size() <= static_cast<std::size_t>(lists::MaxExamined));
  FUZZ_CHECK(made.findings.size() <= 2 * made.words.size() + 2);
  if (lists::CountProblems(made.findings) > 0) {
    FUZZ_CHECK(made.gapped.empty() && made.correct.empty());
    return;
  }
  FUZZ_CHECK(made.wordCount >= drill::MinWords && made.wordCount <= drill::MaxWords);
  FUZZ_CHECK(made.words.size() == static_cast<std::size_t>(made.wordCount));

  const std::string dir = ScratchDir().string();
  FUZZ_CHECK(lists::WriteListPair(dir, made, true).empty());
  const lists::CheckResult checked = lists::CheckListPair(dir);
  for (const lists::Finding& finding : checked.findings) {
    if (!lists::IsWarning(finding.kind))
      std::fprintf(stderr, "%s %d: %s\n", finding.file.c_str(), finding.line, finding.text.c_str());
  }
  FUZZ_CHECK(lists::CountProblems(checked.findings) == 0);
  FUZZ_CHECK(checked.pairCount == made.wordCount);
  FUZZ_CHECK(checked.lists.WordCount == made.wordCount);
  for (int k = 1; k <= made.wordCount; ++k) {
    const lists::MadeWord& word = made.words[static_cast<std::size_t>(k - 1)];
    FUZZ_CHECK(checked.lists.CorrectWords[static_cast<std::size_t>(k)] == word.correct);
    FUZZ_CHECK(checked.lists.GappedWords[static_cast<std::size_t>(k)] == word.gapped);
    FUZZ_CHECK(drill::AnswerFor(word.gapped, word.correct) ==
               word.correct.substr(static_cast<std::size_t>(word.gap), 1));
  }
}

void CheckPair(std::string_view bytes) {
  if (bytes.size() < 2) return;
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::string_view rest = bytes.substr(2);
  const std::size_t split = (data[0] | (std::size_t{data[1]} << 8)) % (rest.size() + 1);
  WriteFile(ScratchDir() / "in1.txt", rest.substr(0, split));
  WriteFile(ScratchDir() / "in2.txt", rest.substr(split));
  const lists::CheckResult checked = lists::CheckListPair(ScratchDir().string());
  FUZZ_CHECK(checked.pairCount >= 0 && checked.pairCount <= drill::MaxWords);
  FUZZ_CHECK(checked.findings.size() <= 2000);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  for (const char* name : {"in1.txt", "in2.txt"}) fs::remove(ScratchDir() / name);
  MakeThenCheck(bytes);
  CheckPair(bytes);
  return 0;
}
