// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#ifndef TRIMWELL_TESTS_CLI_CLI_RUNNER_H_
#define TRIMWELL_TESTS_CLI_CLI_RUNNER_H_

#include <sstream>
#include <string>
#include <vector>

#include "cli/cli.h"

namespace trimwell::cli {

// What one in-process run of trimwell-cli gave.
struct CliResult {
  int code;
  std::string out;
  std::string err;
};

inline CliResult Cli(std::vector<std::string> args, bool err_is_terminal = false) {
  std::ostringstream out, err;
  Output output{out, err, err_is_terminal, {}};
  const int code = RunCli(args, output);
  return {code, out.str(), err.str()};
}

}  // namespace trimwell::cli

#endif  // TRIMWELL_TESTS_CLI_CLI_RUNNER_H_
