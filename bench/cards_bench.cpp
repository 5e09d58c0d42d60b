// Cards to print against a check of the same words, in one process: the
// words file's pair is written as make would write it were the words sound
// (a line without a gap as it stands), so that check reads the same words;
// then "cards" (into a new file, and over the last one) and "check" run in
// turn through the command line's own entry, RUNS times each, and their
// medians are printed.
//   cards_bench WORDSFILE FOLDER RUNS
// scripts/bench cards times the two commands as whole processes too.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "lists/files/files.h"
#include "lists/files/paths.h"
#include "lists/words/make_lists.h"
#include "lists/program/command.h"
#include "lists/words/file_errors.h"

namespace {

double Median(std::vector<double> times) {
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: cards_bench WORDSFILE FOLDER RUNS\n");
    return 2;
  }
  const std::string words = argv[1], folder = argv[2];
  const int runs = std::atoi(argv[3]);
  std::string bytes;
  lists::files::FileError error;
  if (!lists::files::ReadInput(words, bytes, error)) {
    std::fprintf(stderr, "%s\n", lists::FileErrorText(error).c_str());
    return 2;
  }
  const lists::MadeLists made = lists::MakeLists(bytes, words);
  std::string gapped, correct;
  for (const lists::MadeWord& word : made.words) {
    gapped += (word.gapped.empty() ? word.correct : word.gapped) + "\r\n";
    correct += word.correct + "\r\n";
  }
  std::ofstream(lists::paths::Join(folder, "in1.txt"), std::ios::binary) << gapped;
  std::ofstream(lists::paths::Join(folder, "in2.txt"), std::ios::binary) << correct;

  // Cards into a new file (the old one removed first, untimed), cards over
  // the file of the run before, and check.
  const std::string cards = lists::paths::Join(folder, "cards.rtf");
  const std::vector<std::vector<std::string>> commands{
      {"cards", words, cards}, {"cards", words, cards, "--force"}, {"check", folder}};
  const char* const names[] = {"cards, new file", "cards, replacing", "check"};
  std::vector<std::vector<double>> times(commands.size());
  for (int i = 0; i < runs; ++i) {
    for (std::size_t c = 0; c < commands.size(); ++c) {
      if (c == 0) lists::files::Remove(cards);
      lists::program::CommandOutput output;
      const auto start = std::chrono::steady_clock::now();
      lists::program::RunCommand(commands[c], output);
      const auto end = std::chrono::steady_clock::now();
      times[c].push_back(std::chrono::duration<double, std::milli>(end - start).count());
      if (i == 0)
        std::printf("%s",
                    output.out.substr(output.out.rfind('\n', output.out.size() - 2) + 1).c_str());
    }
  }
  const double check = Median(times[2]);
  for (std::size_t c = 0; c < commands.size(); ++c) {
    std::printf("in-process, %d runs in turn: %-17s median %5.2f ms (%.2f of check)\n", runs,
                names[c], Median(times[c]), Median(times[c]) / check);
  }
  return 0;
}
