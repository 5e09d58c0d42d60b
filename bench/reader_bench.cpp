// The list reader against reading the same bytes raw, on a list of 200 very
// long lines, at several file sizes: the reader should keep most of the raw
// throughput, and its time should grow linearly with the size. Raw is read
// two ways: into one small buffer used over and over (the bytes are dropped),
// and into fresh memory that keeps them all, as the reader must.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "drill/word_lists.h"
#include "rtl/input_file.h"

namespace {

namespace fs = std::filesystem;
constexpr std::int64_t kMiB = 1024 * 1024;

// A list of 200 lines of Cyrillic words and blanks (Windows-1251), CR LF
// ends, size bytes in all (less what 200 does not divide); written once per
// size and removed at exit.
std::string ListFile(std::int64_t size) {
  static std::map<std::int64_t, std::string> files;
  static const struct Cleanup {
    ~Cleanup() {
      for (auto& [_, path] : files) fs::remove(path);
    }
  } cleanup;
  auto& path = files[size];
  if (!path.empty()) return path;
  path = (fs::temp_directory_path() /
          ("zhishi-bench-" + std::to_string(::getpid()) + "-" + std::to_string(size) + ".txt"))
             .string();
  const std::string word = "\xF7\xE0\xF9\xE0 \xEC\xE0\xF8\xE8\xED\xE0 \xE6\xE8\xE7\xED\xFC ";
  const std::int64_t lineLength = size / 200 - 2;
  std::string line;
  while (static_cast<std::int64_t>(line.size()) < lineLength) line += word;
  line.resize(static_cast<std::size_t>(lineLength));
  line += "\r\n";
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  for (int i = 0; i < 200; ++i) out << line;
  return path;
}

void ReadList(benchmark::State& state) {
  const std::string path = ListFile(state.range(0) * kMiB);
  for (auto _ : state) {
    std::array<drill::Word, drill::MaxWords + 1> words;
    std::int32_t count = 0;
    drill::ReadWordList(path.c_str(), words, count);
    benchmark::DoNotOptimize(words.data());
    if (count != 200) state.SkipWithError("not 200 lines");
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(fs::file_size(path)));
  state.SetComplexityN(state.range(0));
}

void RawIntoOneBuffer(benchmark::State& state) {
  const std::string path = ListFile(state.range(0) * kMiB);
  std::vector<char> buffer(static_cast<std::size_t>(kMiB));
  for (auto _ : state) {
    rtl::InputFile file(path);
    std::int64_t total = 0;
    while (std::size_t got = file.Read(buffer.data(), buffer.size())) total += got;
    benchmark::DoNotOptimize(total);
    if (total != static_cast<std::int64_t>(fs::file_size(path))) state.SkipWithError("short read");
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(fs::file_size(path)));
  state.SetComplexityN(state.range(0));
}

void RawIntoFreshMemory(benchmark::State& state) {
  const std::string path = ListFile(state.range(0) * kMiB);
  const auto size = static_cast<std::size_t>(fs::file_size(path));
  for (auto _ : state) {
    rtl::InputFile file(path);
    std::unique_ptr<char[]> kept(new char[size + 1]);  // not zeroed: written once, by the read
    std::size_t total = 0;
    while (std::size_t got =
               file.Read(kept.get() + total, std::min<std::size_t>(kMiB, size + 1 - total)))
      total += got;
    benchmark::DoNotOptimize(kept.get());
    if (total != size) state.SkipWithError("short read");
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(size));
  state.SetComplexityN(state.range(0));
}

}  // namespace

#define SIZES Arg(16)->Arg(32)->Arg(64)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN)
BENCHMARK(RawIntoOneBuffer)->SIZES;
BENCHMARK(RawIntoFreshMemory)->SIZES;
BENCHMARK(ReadList)->SIZES;

// The allocator keeps what it was given, so that after the first iteration
// every one runs in memory already mapped: first-touch page faults, which
// cost the same to anything that keeps the bytes, are left out, unless
// --fresh-memory is given.
int main(int argc, char** argv) {
  bool fresh = false;
  for (int i = 1; i < argc; ++i) {
    if (std::string_view(argv[i]) == "--fresh-memory") {
      fresh = true;
      for (int j = i; j + 1 < argc; ++j) argv[j] = argv[j + 1];
      --argc;
      break;
    }
  }
  if (!fresh) {
    mallopt(M_MMAP_MAX, 0);
    mallopt(M_TRIM_THRESHOLD, -1);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
