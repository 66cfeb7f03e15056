// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

// The take command: values of chosen fields and sections from one model file into another.

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <vector>

#include "cli/arguments.h"
#include "cli/cli.h"
#include "cli/model_io.h"
#include "core/data_dictionary.h"
#include "pages/rules/take_values.h"
#include "textform/model_diff.h"

namespace trimwell::cli {
namespace {

// Gives the article and type for messages, such as "an Aero model"; any type other than Heli reads
// as Aero.
std::string_view ModelOfType(ModelType type) {
  return type == ModelType::Heli ? "a Heli model" : "an Aero model";
}

// A name on the command line that the model does not have, or a field that is never taken: refused
// as set refuses one (exit 1), with nothing written.
struct Refusal {
  // The whole text printed after TO's name and before "; nothing was changed".
  std::string message;
};

// Lowers each byte through unsigned char, as std::tolower needs, and the four-iterator std::equal
// also requires equal lengths, so "pitch" equals "PITCH" but not "pitc".
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

// Every field of the model type with this name ("show" lists them, letter case does not matter)
// or starting at this decimal offset. A name two fields share names both.
std::vector<std::size_t> FieldsNamed(std::string_view name, ModelType type) {
  // A name made only of ASCII digits is read as an offset, so "12" never matches a field named
  // "12"; an empty name is not an offset and goes through the name search, which matches no field
  // with a non-empty name.
  const bool is_offset = !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
    return std::isdigit(static_cast<unsigned char>(c));
  });
  const auto dictionary = DataDictionary();
  std::vector<std::size_t> matches;
  for (std::size_t i = 0; i < dictionary.size(); ++i) {
    const FieldDescriptor& d = dictionary[i];
    // Headers, fields of the other model type and fields flagged for the other type are never
    // candidates, so an offset inside one of them reports that no field starts there.
    if (d.IsHeader() || !d.AppliesTo(type) || d.HasFlag(kFlagOtherModelType)) continue;
    // The offset is compared as text, and std::to_string writes no leading zeros, so "12" matches
    // a field at offset 12 but "012" matches none.
    if (is_offset ? name == std::to_string(d.offset) : EqualsIgnoringCase(name, d.name)) {
      matches.push_back(i);
    }
  }
  const std::string quoted = "\"" + std::string(name) + "\"";
  const std::string in_type = " in " + std::string(ModelOfType(type));
  if (matches.empty()) {
    throw Refusal{is_offset ? "no field starts at offset " + std::string(name) + in_type
                            : "no field named " + quoted + in_type};
  }
  // Magic and CheckSum are refused by the offset of the first match, so asking for them by name or
  // by offset gives the same refusal.
  const FieldDescriptor& first = dictionary[matches.front()];
  if (first.offset == kMagicOffset) {
    throw Refusal{"\"Magic\" is not taken: it is what marks the file as a model"};
  }
  if (first.offset == kChecksumOffset) {
    throw Refusal{"\"CheckSum\" is not taken: it is computed when the file is written"};
  }
  return matches;
}

// Gives the dictionary index of the section's header; RunTake puts it in the same list as the
// field indexes that it hands to rules::FieldsToTake.
std::size_t SectionHeader(std::string_view name, ModelType type) {
  const std::optional<std::size_t> header = rules::SectionNamed(name, type);
  if (!header) {
    throw Refusal{"no section named \"" + std::string(name) + "\" in " +
                  std::string(ModelOfType(type))};
  }
  return *header;
}

// Parses the arguments, loads both files, requires one model type, resolves every name to
// dictionary indexes, takes the values, and then saves and prints the differences; bad command
// lines throw UsageError, and every refusal returns kExitFailed before TO is touched.
int RunTake(std::span<const std::string> args, Output& output) {
  constexpr OptionSpec kOptions[] = {{"--field", true}, {"--section", true}, {"--dry-run"}};
  const ParsedArguments parsed = ParseArguments(args, kOptions);
  if (parsed.operands.size() != 2) throw UsageError("expected FROM and TO");
  const std::vector<std::string> field_names = parsed.Values("--field");
  const std::vector<std::string> section_names = parsed.Values("--section");
  if (field_names.empty() && section_names.empty()) {
    throw UsageError("expected at least one --field or --section");
  }
  const std::string& from_file = parsed.operands[0];
  const std::string& to_file = parsed.operands[1];
  // TO is read and then replaced, so it must be a real file; FROM may still be standard input.
  if (IsStandardStream(to_file)) throw UsageError("take changes TO in place; \"-\" is none");

  const std::optional<ModelRecord> from = LoadOrReport(from_file, output);
  if (!from) return kExitFailed;
  const std::optional<ModelRecord> to = LoadOrReport(to_file, output);
  if (!to) return kExitFailed;
  // Names are resolved against TO's type, which is the same as FROM's once the next check passes.
  const ModelType type = ModelTypeOf(*to);
  if (ModelTypeOf(*from) != type) {
    output.err << to_file << ": " << from_file << " is " << ModelOfType(ModelTypeOf(*from))
               << " and " << to_file << " " << ModelOfType(type) << "; nothing was changed\n";
    return kExitFailed;
  }

  // Indexes are kept in the order given, duplicates included, such as a field named twice or also
  // part of a named section.
  std::vector<std::size_t> selected;
  // The first unknown name ends the search, so only one refusal is reported and later names are
  // not checked.
  try {
    for (const std::string& name : field_names) {
      const std::vector<std::size_t> fields = FieldsNamed(name, type);
      selected.insert(selected.end(), fields.begin(), fields.end());
    }
    for (const std::string& name : section_names) selected.push_back(SectionHeader(name, type));
  } catch (const Refusal& refusal) {
    output.err << to_file << ": " << refusal.message << "; nothing was changed\n";
    return kExitFailed;
  }

  // Every value is checked before anything is written, so a refusal leaves TO as it was.
  const rules::TakenValues taken =
      rules::TakeValues(*to, *from, rules::FieldsToTake(selected, type));
  // Every refused value is named, one line each, before the single "nothing was changed".
  if (!taken.not_taken.empty()) {
    for (const rules::NotTaken& refused : taken.not_taken) {
      output.err << to_file << ": " << refused.message << '\n';
    }
    output.err << to_file << ": nothing was changed\n";
    return kExitFailed;
  }
  // The differences are taken against the original TO before any save, so --dry-run prints exactly
  // what a real run would change.
  const std::vector<FieldDifference> differences = DiffRecords(*to, taken.record);
  // No save happens with --dry-run, or when the taken values already equal TO's, so an unchanged
  // file is not rewritten; the run then prints nothing and exits 0.
  if (!parsed.Has("--dry-run") && taken.record != *to &&
      !SaveOrReport(taken.record, to_file, output)) {
    return kExitFailed;
  }
  // Printed only once the save has succeeded; a failed save prints no differences.
  for (const FieldDifference& difference : differences) {
    output.out << difference.name << ": " << difference.first << " -> " << difference.second
               << '\n';
  }
  return kExitOk;
}

// The help text is what "take" shows; TakeCommands hands out this table.
constexpr Command kCommands[] = {
    {"take", "copy the values of fields and sections from one model file into another",
     "Usage: trimwell-cli take FROM TO [--field NAME]... [--section NAME]... [--dry-run]\n"
     "\n"
     "Writes into TO the values FROM holds for the named fields and sections, and prints\n"
     "what changed as 'diff' prints it. Both files must be models of the same type.\n"
     "\n"
     "  --field NAME    a field as 'show' names it (letter case does not matter) or its\n"
     "                  decimal offset\n"
     "  --section NAME  every field of a section as the List view names it: \"Output\",\n"
     "                  \"Travel Adjust\"\n"
     "  --dry-run       print what would change and write nothing\n"
     "  --              end of options: a following name starting with \"-\" is a file\n"
     "\n"
     "The values are checked as 'set' checks them: each must be one the editor offers, and\n"
     "the channel plan they make must hold. When any is refused, each is named with why and\n"
     "nothing is written. TO is replaced atomically. Exits with 1 when refused (an unknown\n"
     "field or section included, as 'set' refuses an unknown field), 2 when the command\n"
     "line cannot be read.\n"
     "\n"
     "Example:\n"
     "  trimwell-cli take tuned.dv7 sister.dv7 --section \"Throttle Curve\" --dry-run\n",
     RunTake},
};

}  // namespace

// The span refers to the static table, so it stays valid for the whole run.
std::span<const Command> TakeCommands() { return kCommands; }

}  // namespace trimwell::cli
