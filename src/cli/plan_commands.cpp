// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

// The commands that make and describe a model's plan: new, channels.

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <vector>

#include "cli/arguments.h"
#include "cli/cli.h"
#include "cli/model_io.h"
#include "pages/rules/channel_map.h"
#include "pages/rules/model_plan.h"

namespace trimwell::cli {
namespace {

using rules::Flaps;
using rules::ModelChoices;
using rules::Slot;

// Each byte goes through std::tolower as an unsigned char, because tolower has no defined result
// for a negative char.
std::string Lowered(std::string_view text) {
  std::string result(text);
  std::transform(result.begin(), result.end(), result.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return result;
}

// The word's index in words, letter case aside; a usage error naming the option otherwise.
int Pick(std::string_view option, std::string_view word,
         std::initializer_list<std::string_view> words) {
  // Only the word is lowered, so every candidate must already be lowercase. The result is the
  // candidate's position: "Flaperon" for --wing matches "flaperon" and gives 1.
  const std::string lowered = Lowered(word);
  int index = 0;
  for (std::string_view candidate : words) {
    if (lowered == candidate) return index;
    ++index;
  }
  // With no match, the candidates are joined by ", " into the error, e.g. unknown value "x" for
  // --wing; use one of normal, flaperon, delta.
  std::string list;
  for (std::string_view candidate : words)
    list += (list.empty() ? "" : ", ") + std::string(candidate);
  throw UsageError("unknown value \"" + std::string(word) + "\" for " + std::string(option) +
                   "; use one of " + list);
}

// The index is cast to Slot as it stands: none 0, gear 1, flap 2, aux2 3.
Slot PickSlot(std::string_view option, std::string_view word) {
  return static_cast<Slot>(Pick(option, word, {"none", "gear", "flap", "aux2"}));
}

// operands holds the model type and the file name as typed. choices holds the type's defaults with
// every given option applied.
struct Options {
  std::vector<std::string> operands;
  ModelChoices choices;
  bool force = false;
};

// Entries marked true take a value, as --name NAME does; the others are flags.
constexpr OptionSpec kNewOptions[] = {
    {"--throttle-hold"},
    {"--fm-trims"},
    {"--vtail"},
    {"--force"},
    {"--name", true},
    {"--swash", true},
    {"--gyro", true},
    {"--governor", true},
    {"--wing", true},
    {"--flaps", true},
    {"--aileron-mate", true},
    {"--elevator-mate", true},
    {"--rudder-mate", true},
    {"--twin", true},
};

Options ParseNew(std::span<const std::string> args) {
  const ParsedArguments parsed = ParseArguments(args, kNewOptions);
  const std::vector<std::string>& operands = parsed.operands;
  // Exactly two operands are needed. A file name that starts with "-" needs "--" before it.
  if (operands.size() != 2) throw UsageError("expected a model type and a file name");
  ModelType type;
  if (Lowered(operands[0]) == "heli") {
    type = ModelType::Heli;
  } else if (Lowered(operands[0]) == "aero") {
    type = ModelType::Aero;
  } else {
    throw UsageError("unknown model type \"" + operands[0] + "\"; use heli or aero");
  }
  // The defaults come from the type first, so each option below overrides only the field it names.
  ModelChoices c = rules::DefaultChoices(type);
  // Each entry assigns its field, so when an option appears twice the later entry wins. --force is
  // not matched here; Has reads it below.
  for (const auto& [o, value] : parsed.options) {
    if (o == "--throttle-hold") {
      c.throttle_hold = true;
    } else if (o == "--fm-trims") {
      c.fm_trims = true;
    } else if (o == "--vtail") {
      c.v_tail = true;
    } else if (o == "--name") {
      c.name = value;
    } else if (o == "--swash") {
      // swash and wing keep the index and not the text: "3-120" becomes 2 and "delta" becomes 2.
      c.swash = Pick(o, value, {"1", "2-180", "3-120", "3-140", "3-90"});
    } else if (o == "--wing") {
      c.wing = Pick(o, value, {"normal", "flaperon", "delta"});
    } else if (o == "--flaps") {
      // The flaps index is cast the same way PickSlot casts its index: none 0, manual 1, system 2.
      c.flaps = static_cast<Flaps>(Pick(o, value, {"none", "manual", "system"}));
    } else if (o == "--gyro") {
      c.gyro = PickSlot(o, value);
    } else if (o == "--governor") {
      c.governor = PickSlot(o, value);
    } else if (o == "--aileron-mate") {
      c.aileron_mate = PickSlot(o, value);
    } else if (o == "--elevator-mate") {
      c.elevator_mate = PickSlot(o, value);
    } else if (o == "--rudder-mate") {
      c.rudder_mate = PickSlot(o, value);
    } else if (o == "--twin") {
      c.twin = PickSlot(o, value);
    }
  }
  // Brace-initialised in field order: operands, choices, force.
  return {operands, c, parsed.Has("--force")};
}

void PrintMap(const std::vector<std::string>& map, Output& output) {
  for (const std::string& line : map) output.out << "  " << line << '\n';
}

int RunNew(std::span<const std::string> args, Output& output) {
  const Options options = ParseNew(args);
  // The refusal is checked before the output file is even looked at, so a refused combination
  // never touches FILE.
  if (const std::optional<std::string> refusal = rules::Refusal(options.choices)) {
    // Refused as set and take refuse a plan: the command line reads well, what it asks for
    // cannot be kept.
    output.err << "trimwell-cli new: " << *refusal << "; nothing was written\n";
    return kExitFailed;
  }
  const std::string& file = options.operands[1];
  // new reads no file, so its list of inputs is empty. Only a folder, or an existing file without
  // --force, can stop the write.
  if (!MayWriteOrReport(file, {}, options.force, output)) return kExitFailed;
  // The record is built from the choices only after both checks pass.
  const ModelRecord record = rules::BuildRecord(options.choices);
  if (!SaveOrReport(record, file, output)) return kExitFailed;
  // When the record itself goes to standard output, what was made is said on standard error.
  Output said{NamesStandardOutput(file) ? output.err : output.out, output.err,
              output.err_is_terminal, output.out_failure_reason};
  // said.out is the error stream when FILE is standard output, so only the record's bytes reach
  // standard output.
  said.out << file << ": new " << (options.choices.type == ModelType::Heli ? "Heli" : "Aero")
           << " model written\n";
  // Here each channel line is indented by two spaces under the summary line; channels prints the
  // same lines without indent.
  PrintMap(rules::ChannelMap(record), said);
  return kExitOk;
}

int RunChannels(std::span<const std::string> args, Output& output) {
  // No options are defined, so only "--" and one operand are accepted.
  const ParsedArguments parsed = ParseArguments(args, {});
  if (parsed.operands.size() != 1) throw UsageError("expected one file");
  const std::optional<ModelRecord> record = LoadOrReport(parsed.operands[0], output);
  if (!record) return kExitFailed;
  for (const std::string& line : rules::ChannelMap(*record)) output.out << line << '\n';
  return kExitOk;
}

// Each entry gives the name, the one-line summary, the help text and the function that runs it.
constexpr Command kCommands[] = {
    {"new", "write a new model: the defaults of its type, with the choices given",
     "Usage: trimwell-cli new heli|aero FILE [OPTIONS]\n"
     "\n"
     "Writes a new Heli or Aero model to FILE: the default value of every field, with the\n"
     "choices below set, and prints what each channel carries. A combination the editor\n"
     "would not keep is refused with the conflict named (exit 1) and nothing is written.\n"
     "An existing FILE is replaced only with --force; FILE \"-\" is standard output (the\n"
     "channels are then printed on standard error).\n"
     "\n"
     "  --force                         replace FILE when it exists\n"
     "  --                              end of options: a following name starting with \"-\"\n"
     "                                  is a file\n"
     "  --name NAME                     model name: up to 5 of 0..9, A..Z, +, - and space\n"
     "  --gyro gear|aux2|none           the gyro's channel (default aux2)\n"
     "  --throttle-hold                 Throttle Hold on\n"
     "  --fm-trims                      trim values saved by flight mode\n"
     "Heli:\n"
     "  --swash 1|2-180|3-120|3-140|3-90  swash type (default 1)\n"
     "  --governor gear|aux2            the governor's channel\n"
     "Aero:\n"
     "  --wing normal|flaperon|delta    wing type (default normal)\n"
     "  --vtail                         V-Tail (Normal or Flaperon wing)\n"
     "  --flaps manual|system|none      flaps by hand on the Flap channel, or by the flap\n"
     "                                  system (default system)\n"
     "  --aileron-mate gear|flap|aux2   second aileron servo (Normal wing)\n"
     "  --elevator-mate gear|flap|aux2  second elevator servo (Normal or Flaperon, no V-Tail)\n"
     "  --rudder-mate gear|flap|aux2    second rudder servo (no V-Tail)\n"
     "  --twin gear|flap|aux2           second engine (throttle mate)\n"
     "\n"
     "A channel carries one thing: a second servo needs a channel that the gyro, the flaps\n"
     "or another second servo does not use.\n"
     "\n"
     "Example:\n"
     "  trimwell-cli new aero model.dv7 --flaps manual --gyro none --aileron-mate aux2\n",
     RunNew},
    {"channels", "print what each of the seven channels of a model file carries",
     "Usage: trimwell-cli channels [--] FILE\n"
     "\n"
     "Prints the channel map of FILE: one line per channel, numbered 1 to 7, naming what the\n"
     "channel carries (\"2 Left Elevator\", \"5 Gear: Gyro\", \"7 Aux2: unused\"). FILE \"-\" is\n"
     "read from standard input; \"--\" ends the options.\n",
     RunChannels},
};

}  // namespace

std::span<const Command> PlanCommands() { return kCommands; }

}  // namespace trimwell::cli
