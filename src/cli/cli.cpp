// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include "cli/cli.h"

#include <algorithm>
#include <array>
#include <system_error>
#include <vector>

#include "cli/arguments.h"

namespace trimwell::cli {
namespace {

constexpr std::string_view kToolHelp =
    "Usage: trimwell-cli COMMAND [ARGS]\n"
    "\n"
    "Creates, checks, inspects and edits Devo 7 model files (.dv7, .bin).\n"
    "Run 'trimwell-cli COMMAND --help' for the arguments of a command. Wherever a file is\n"
    "read or written, \"-\" is standard input or output; \"--\" ends a command's options.\n"
    "\n"
    "Commands:\n";

std::vector<Command> AllCommands() {
  std::vector<Command> commands;
  for (auto family : {PlanCommands(), ModelCommands(), TakeCommands(), ListCommands(),
                      TextCommands(), TxCommands(), SlotsCommands(), ReportCommands(), FindCommands()}) {
    commands.insert(commands.end(), family.begin(), family.end());
  }
  return commands;
}

void PrintToolHelp(std::ostream& stream, const std::vector<Command>& commands) {
  stream << kToolHelp;
  for (const Command& command : commands) {
    const std::size_t padding = command.name.size() < 8 ? 10 - command.name.size() : 2;
    stream << "  " << command.name << std::string(padding, ' ') << command.summary << '\n';
  }
}

bool IsHelp(std::string_view arg) { return arg == "--help" || arg == "-h"; }

// A usage error as common tools report one: a line that names the mistake, then where the help
// is. `command` is empty for a mistake in front of any command.
int ReportUsageError(std::string_view command, std::string_view mistake, Output& output) {
  const std::string tool =
      command.empty() ? std::string("trimwell-cli") : "trimwell-cli " + std::string(command);
  output.err << tool << ": " << mistake << '\n' << "Try '" << tool << " --help'.\n";
  return kExitUsage;
}

int RunCommand(std::span<const std::string> args, Output& output) {
  const std::vector<Command> commands = AllCommands();
  if (args.empty()) return ReportUsageError({}, "no command given", output);
  if (IsHelp(args[0])) {
    PrintToolHelp(output.out, commands);
    return kExitOk;
  }
  const auto command = std::find_if(commands.begin(), commands.end(),
                                    [&](const Command& c) { return c.name == args[0]; });
  if (command == commands.end()) {
    return ReportUsageError({}, "unknown command \"" + args[0] + "\"", output);
  }
  const std::span<const std::string> rest = args.subspan(1);
  if (AsksForHelp(rest)) {
    output.out << command->help;
    return kExitOk;
  }
  try {
    return command->run(rest, output);
  } catch (const UsageError& error) {
    return ReportUsageError(command->name, error.what(), output);
  }
}

// Nothing is lost without a word: a script that saves what a command prints must learn that the
// copy is incomplete.
int CheckStandardOutput(int code, Output& output) {
  if (output.out.flush()) return code;
  std::string reason = output.out_failure_reason ? output.out_failure_reason() : std::string();
  if (reason.empty()) reason = std::make_error_code(std::errc::io_error).message();
  output.err << "Unable to write standard output: " << reason << '\n';
  return code == kExitOk ? kExitFailed : code;
}

}  // namespace

int RunCli(std::span<const std::string> args, Output& output) {
  return CheckStandardOutput(RunCommand(args, output), output);
}

}  // namespace trimwell::cli
