// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include <iostream>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "cli/standard_output.h"
#include "cli/terminal.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <shellapi.h>
#include <windows.h>

#include <filesystem>

#include "core/atomic_file.h"
#endif

int main(int argc, char** argv) {
#ifdef _WIN32
  // The list writes its own "\r\n" line ends; a text-mode stdout would double the "\r".
  _setmode(_fileno(stdout), _O_BINARY);
#endif
#ifdef _WIN32
  // The 8-bit argv holds file names in the system's code page, which cannot spell every name:
  // the wide command line is taken instead, and the commands read their arguments as UTF-8.
  static_cast<void>(argv);
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> args;
  for (int i = 1; i < count; ++i)
    args.push_back(trimwell::PathText(std::filesystem::path(wide[i])));
  LocalFree(wide);
  static_cast<void>(argc);
#else
  std::vector<std::string> args(argv + 1, argv + argc);
#endif
  // Standard output goes through a buffer of ours, which keeps the system's reason for a failed
  // write; std::cout is left unused.
  trimwell::cli::DescriptorBuffer stdout_buffer(1);
  std::ostream out(&stdout_buffer);
  trimwell::cli::Output output{out, std::cerr, trimwell::cli::StderrIsTerminal(),
                               [&] { return stdout_buffer.FailureReason(); }};
  return trimwell::cli::RunCli(args, output);
}
