// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include "cli/arguments.h"

#include <algorithm>

#include "cli/cli.h"

namespace trimwell::cli {

bool ParsedArguments::Has(std::string_view name) const {
  return std::any_of(options.begin(), options.end(),
                     [&](const auto& option) { return option.first == name; });
}

std::optional<std::string> ParsedArguments::Value(std::string_view name) const {
  std::optional<std::string> value;
  for (const auto& [option, given] : options) {
    // The loop does not stop at the first match, so the value given last wins; a flag's value is
    // "", and a name never given yields nullopt.
    if (option == name) value = given;
  }
  return value;
}

// Every value for the name in the order given, or an empty vector when none was.
std::vector<std::string> ParsedArguments::Values(std::string_view name) const {
  std::vector<std::string> values;
  for (const auto& [option, given] : options) {
    if (option == name) values.push_back(given);
  }
  return values;
}

ParsedArguments ParseArguments(std::span<const std::string> args,
                               std::span<const OptionSpec> options) {
  ParsedArguments parsed;
  bool options_ended = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Once "--" has been seen, the next check is skipped, so a second "--" is also kept as an
    // operand.
    if (options_ended || arg == "-" || !arg.starts_with("-")) {
      parsed.operands.push_back(arg);
      continue;
    }
    if (arg == "--") {
      options_ended = true;
      continue;
    }
    // Only a long option carries its value after "="; "-o=x" would be the file "=x".
    const std::size_t equals = arg.starts_with("--") ? arg.find('=') : std::string::npos;
    // Without "=" the name is the whole argument; for "--out=a=b" the name is "--out" and the
    // value "a=b", since the first "=" splits.
    const std::string name = arg.substr(0, equals);
    const auto spec = std::find_if(options.begin(), options.end(),
                                   [&](const OptionSpec& o) { return o.name == name; });
    // The message quotes the argument as given, "=value" included.
    if (spec == options.end()) throw UsageError("unknown option \"" + arg + "\"");
    if (!spec->takes_value) {
      if (equals != std::string::npos) throw UsageError(name + " takes no value");
      parsed.options.emplace_back(name, std::string());
    } else if (equals != std::string::npos) {
      parsed.options.emplace_back(name, arg.substr(equals + 1));
    } else if (i + 1 < args.size()) {
      // The next argument is taken even if it starts with "-", so "--out -" gives "-" and "--out
      // --" gives "--".
      parsed.options.emplace_back(name, args[++i]);
    } else {
      throw UsageError(name + " needs a value");
    }
  }
  return parsed;
}

// The option specs are not consulted, so "-h" given as another option's value still counts as a
// help request.
bool AsksForHelp(std::span<const std::string> args) {
  for (const std::string& arg : args) {
    if (arg == "--") return false;
    if (arg == "--help" || arg == "-h") return true;
  }
  return false;
}

}  // namespace trimwell::cli
