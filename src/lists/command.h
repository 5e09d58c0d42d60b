#pragma once

#include <string>
#include <vector>

#include "finding.h"

namespace lists {

enum ExitCode { kSound = 0, kProblems = 1, kUsageError = 2 };

struct CommandOutput {
  std::string out;  // UTF-8
  std::string err;  // UTF-8
};

// Runs "make SOURCE [DIR] [--force]", "check [DIR]" or "--help"; args are
// UTF-8, without the program name.
int RunCommand(const std::vector<std::string>& args, CommandOutput& output);

// "file, строка 3: text" for one finding.
std::string FormatFinding(const Finding& finding);
// The last line of "check": "Проверено 187 пар слов: ошибок нет".
std::string CheckSummary(int pairs, int problems, int warnings);

}  // namespace lists
