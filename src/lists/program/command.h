#pragma once

#include <string>
#include <vector>

#include "lists/words/finding.h"

namespace lists::program {

enum ExitCode { kSound = 0, kProblems = 1, kUsageError = 2 };

struct CommandOutput {
  std::string out;  // UTF-8
  std::string err;  // UTF-8
};

// Runs "make SOURCE [DIR] [--force] [--strict]", "check [DIR] [--strict]",
// "cards SOURCE [FILE] [--variants N] [--title TEXT] [--force]" or "--help";
// args are UTF-8, without the program name.
int RunCommand(const std::vector<std::string>& args, CommandOutput& output);

}  // namespace lists::program
