// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#ifndef TRIMWELL_CLI_ARGUMENTS_H_
#define TRIMWELL_CLI_ARGUMENTS_H_

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace trimwell::cli {

// An option a command takes: "--name" or "-o", with a value or without.
struct OptionSpec {
  std::string_view name;
  bool takes_value = false;
};

// A command line taken apart: the options in the order given, and the operands.
struct ParsedArguments {
  std::vector<std::pair<std::string, std::string>> options;  // name and value ("" for a flag)
  std::vector<std::string> operands;

  [[nodiscard]] bool Has(std::string_view name) const;
  // The value given last, as a later option overrides an earlier one.
  [[nodiscard]] std::optional<std::string> Value(std::string_view name) const;
  [[nodiscard]] std::vector<std::string> Values(std::string_view name) const;
};

// The one reading of a command line that every command shares. Options may come before, between
// or after the operands; a valued option is "--opt VALUE" or "--opt=VALUE" ("-o VALUE" for a
// short one). "--" ends the options, so every argument after it is an operand, whatever it starts
// with; "-" alone is an operand (standard input or output). Anything else that starts with "-" and
// is not one of `options` is a UsageError naming it.
[[nodiscard]] ParsedArguments ParseArguments(std::span<const std::string> args,
                                             std::span<const OptionSpec> options);

// Whether the arguments ask for the command's help: "--help" or "-h" before any "--".
[[nodiscard]] bool AsksForHelp(std::span<const std::string> args);

}  // namespace trimwell::cli

#endif  // TRIMWELL_CLI_ARGUMENTS_H_
