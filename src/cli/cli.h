// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#ifndef TRIMWELL_CLI_CLI_H_
#define TRIMWELL_CLI_CLI_H_

#include <functional>
#include <ostream>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace trimwell::cli {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;

// Where a command writes. Commands never touch std::cout or std::cerr themselves, so tests run
// them in-process and read what they said.
struct Output {
  std::ostream& out;
  std::ostream& err;
  bool err_is_terminal = false;  // progress lines only go to a terminal
  // Why writing `out` failed, in the system's words ("No space left on device"); unset or empty
  // when the stream cannot tell.
  std::function<std::string()> out_failure_reason;
};

// Thrown for a command line that cannot be read as the command's usage (an unknown option, a
// missing or extra operand, an option's value that is not one of its words); RunCli prints the
// message on one line, then "Try 'trimwell-cli COMMAND --help'.", and exits 2. A command line
// that reads well but asks for what cannot be done (a field the model type lacks, a value out of
// range, a plan the pages would not keep) is refused by the command itself with exit 1.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct Command {
  std::string_view name;
  std::string_view summary;  // one line for the tool's --help
  std::string_view help;     // the command's --help, starting with its usage line
  int (*run)(std::span<const std::string> args, Output& output);
};

// The whole tool: args excludes the program name. Returns the exit code. Standard output is
// flushed and checked at the end: when any write to it failed, the failure is reported and the
// exit code is 1 at least.
int RunCli(std::span<const std::string> args, Output& output);

// Each command family lives in its own file and lists its commands here.
std::span<const Command> PlanCommands();
std::span<const Command> ModelCommands();
std::span<const Command> TakeCommands();
std::span<const Command> ListCommands();
std::span<const Command> TextCommands();
std::span<const Command> TxCommands();
std::span<const Command> SlotsCommands();
std::span<const Command> ReportCommands();
std::span<const Command> FindCommands();

}  // namespace trimwell::cli

#endif  // TRIMWELL_CLI_CLI_H_
