#include <cstdio>
#include <string>
#include <vector>

#include "lists/program/command.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  lists::program::CommandOutput output;
  const int code = lists::program::RunCommand(args, output);
  std::fwrite(output.out.data(), 1, output.out.size(), stdout);
  std::fwrite(output.err.data(), 1, output.err.size(), stderr);
  return std::fflush(stdout) == 0 ? code : lists::program::kProblems;
}
