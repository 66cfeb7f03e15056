#include <iostream>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "cli/terminal.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

int main(int argc, char** argv) {
#ifdef _WIN32
  // The list writes its own "\r\n" line ends; a text-mode stdout would double the "\r".
  _setmode(_fileno(stdout), _O_BINARY);
#endif
  std::vector<std::string> args(argv + 1, argv + argc);
  trimwell::cli::Output output{std::cout, std::cerr, trimwell::cli::StderrIsTerminal()};
  const int code = trimwell::cli::RunCli(args, output);
  std::cout.flush();
  return code;
}
