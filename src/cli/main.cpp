#include <iostream>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "cli/terminal.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  trimwell::cli::Output output{std::cout, std::cerr, trimwell::cli::StderrIsTerminal()};
  const int code = trimwell::cli::RunCli(args, output);
  std::cout.flush();
  return code;
}
