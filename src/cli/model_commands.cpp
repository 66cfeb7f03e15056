// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

// The commands that work on model files: check, show, set.

#include <algorithm>
#include <cctype>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "cli/arguments.h"
#include "cli/cli.h"
#include "cli/model_io.h"
#include "core/atomic_file.h"
#include "core/checksum.h"
#include "core/data_dictionary.h"
#include "core/field_input.h"
#include "core/field_ranges.h"
#include "core/model_file.h"
#include "pages/rules/model_plan.h"

namespace trimwell::cli {
namespace {

// Any type other than Heli is named Aero.
std::string_view TypeName(ModelType type) { return type == ModelType::Heli ? "Heli" : "Aero"; }

// "a Heli model", "an Aero model".
std::string ModelOfType(ModelType type) {
  return type == ModelType::Heli ? "a Heli model" : "an Aero model";
}

// The four-iterator std::equal fails on different lengths; each byte is compared after
// std::tolower, so "elevator up" equals "Elevator Up".
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

// --- check -----------------------------------------------------------------------------------

int RunCheck(std::span<const std::string> args, Output& output) {
  // Takes no options; the empty spec leaves only "--".
  const ParsedArguments parsed = ParseArguments(args, {});
  if (parsed.operands.empty()) throw UsageError("expected at least one file");
  // A second "-" would find standard input already drained.
  if (std::count(parsed.operands.begin(), parsed.operands.end(), "-") > 1) {
    throw UsageError("standard input (\"-\") can be read only once");
  }
  int exit_code = kExitOk;
  // A failed file does not stop the loop, so every file gets a line; the exit status becomes 1 if
  // any fails.
  for (const std::string& file : parsed.operands) {
    const std::optional<ModelRecord> record = LoadOrReport(file, output);
    if (!record) {
      exit_code = kExitFailed;
      continue;
    }
    const ModelType type = ModelTypeOf(*record);
    // The model name is formatted with the descriptor found at kNameOffset, as "show" would format
    // it.
    output.out << file << ": OK (" << TypeName(type) << ", \""
               << DisplayText(*SizedDescriptorAt(kNameOffset), ModelNameOf(*record)) << "\")\n";
  }
  return exit_code;
}

// --- show ------------------------------------------------------------------------------------

struct RowOptions {
  bool all = false;      // rows that describe the other model type's bytes
  bool unknown = false;  // rows whose meaning is unknown
  bool ranges = false;   // the values each field takes
};

// Only the low byte of the flags is tested. Flags of 0 are always listed; a field flagged unknown
// only with --unknown, another type's bytes only with --all.
bool Listed(const FieldDescriptor& descriptor, ModelType type, const RowOptions& options) {
  if (!descriptor.AppliesTo(type)) return false;
  const int flags = descriptor.flags & 0xFF;
  return flags == 0 || (options.all && (flags & kFlagOtherModelType)) ||
         (options.unknown && (flags & kFlagUnknown));
}

// An empty size marks a section header row; the printing loop relies on that.
struct ShowRow {
  std::string offset;
  std::string size;
  std::string name;
  std::string raw;
  std::string value;
  std::string range;
};

// What `set` accepts for the field, as the editor's control offers it.
std::string InputRangeText(const FieldDescriptor& field) {
  // These two are refused by ResolveField, so "-" tells the reader "set" takes nothing for them.
  if (field.offset == kMagicOffset || field.offset == kChecksumOffset) return "-";
  if (field.value_type == ValueType::Text) {
    return std::to_string(field.size) + " characters of 0..9, A..Z, +, - and space";
  }
  const FieldRange range = *InputRange(field);
  const std::span<const std::string_view> entries = ValueListEntries(field.value_list);
  // Named values are listed when the range's maximum is an index into the entries: range 0..2 over
  // three entries prints all three names, separated by commas.
  if (!entries.empty() && range.maximum < static_cast<double>(entries.size())) {
    std::string text;
    for (auto i = static_cast<std::size_t>(range.minimum);
         i <= static_cast<std::size_t>(range.maximum); ++i) {
      text += (text.empty() ? "" : ", ") + std::string(entries[i]);
    }
    return text;
  }
  // Otherwise the numeric range is used, with the step added only when it is not 1.
  std::string text = RangeText(range);
  if (range.step != 1) text += " in steps of " + ValueText(range.step);
  return text;
}

// The width of a text in a terminal's columns: its characters, not its bytes ("°" is two bytes
// of UTF-8 and one column).
std::size_t Width(std::string_view text) {
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

// Pads to the width but never cuts: text already wider is returned as it is.
std::string Padded(const std::string& text, std::size_t width) {
  const std::size_t used = Width(text);
  return text + std::string(width > used ? width - used : 0, ' ');
}

int RunShow(std::span<const std::string> args, Output& output) {
  constexpr OptionSpec kOptions[] = {{"--all"}, {"--unknown"}, {"--ranges"}};
  const ParsedArguments parsed = ParseArguments(args, kOptions);
  // The options are read before the operand count is checked, and apply in any position.
  const RowOptions options{parsed.Has("--all"), parsed.Has("--unknown"), parsed.Has("--ranges")};
  if (parsed.operands.size() != 1) throw UsageError("expected one file");
  const std::optional<ModelRecord> record = LoadOrReport(parsed.operands[0], output);
  if (!record) return kExitFailed;

  const ModelType type = ModelTypeOf(*record);
  std::vector<ShowRow> rows;
  // Rows keep the data dictionary's order, with headers where the dictionary places them.
  for (const FieldDescriptor& d : DataDictionary()) {
    if (!Listed(d, type, options)) continue;
    if (d.IsHeader()) {
      rows.push_back(
          {OffsetText(d.offset), "", "----- " + std::string(d.name) + " -----", "", "", ""});
      continue;
    }
    const FieldValue value = GetFieldValue(*record, d.offset, d.size, d.value_type);
    rows.push_back({OffsetText(d.offset), std::to_string(d.size), std::string(d.name),
                    FormatRawBytes(*record, d.offset, d.size, d.value_type), DisplayText(d, value),
                    options.ranges ? InputRangeText(d) : ""});
  }
  // Header rows leave the name width alone, because their names are printed unpadded.
  std::size_t name_width = 0, raw_width = 0, value_width = 0;
  for (const ShowRow& row : rows) {
    if (!row.size.empty()) name_width = std::max(name_width, Width(row.name));
    raw_width = std::max(raw_width, Width(row.raw));
    value_width = std::max(value_width, Width(row.value));
  }
  for (const ShowRow& row : rows) {
    // The size is right-aligned in three columns ("2" becomes "  2"); a header's empty size gives
    // three spaces; min keeps longer sizes from underflowing.
    std::string line = row.offset + "  " +
                       std::string(3 - std::min<std::size_t>(3, row.size.size()), ' ') + row.size +
                       "  ";
    line += row.size.empty() ? row.name
                             : Padded(row.name, name_width) + "  " + Padded(row.raw, raw_width) +
                                   "  " + Padded(row.value, value_width) + "  " + row.range;
    while (!line.empty() && line.back() == ' ') line.pop_back();
    output.out << line << '\n';
  }
  return kExitOk;
}

// --- set -------------------------------------------------------------------------------------

// A refusal of one assignment, with the reason the user reads.
struct Refusal {
  // Thrown while the assignments are checked and caught in RunSet, which adds the file name and
  // "nothing was changed".
  std::string message;
};

// A name made only of digits is read as a decimal offset ("12" matches only the field at offset
// 12); any other name, empty included, is matched by name ignoring case. Headers and the other
// model type's fields never match.
const FieldDescriptor& ResolveField(std::string_view name, ModelType type) {
  std::vector<const FieldDescriptor*> matches;
  const bool is_offset = !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
    return std::isdigit(static_cast<unsigned char>(c));
  });
  for (const FieldDescriptor& d : DataDictionary()) {
    if (d.IsHeader() || !d.AppliesTo(type)) continue;
    if (is_offset ? name == std::to_string(d.offset) : EqualsIgnoringCase(name, d.name)) {
      matches.push_back(&d);
    }
  }
  const std::string quoted = "\"" + std::string(name) + "\"";
  if (matches.empty()) {
    throw Refusal{is_offset ? "no field of " + ModelOfType(type) + " starts at offset " +
                                  std::string(name)
                            : "no field named " + quoted + " in " + ModelOfType(type)};
  }
  // Several fields sharing a name are refused and their offsets are listed, since an offset always
  // picks one field.
  if (matches.size() > 1) {
    std::string offsets;
    for (const FieldDescriptor* d : matches) {
      offsets += (offsets.empty() ? "" : ", ") + std::to_string(d->offset);
    }
    throw Refusal{quoted + " names " + std::to_string(matches.size()) + " fields (offsets " +
                  offsets + "); give the offset instead"};
  }
  const FieldDescriptor& field = *matches.front();
  if (field.offset == kMagicOffset) {
    throw Refusal{"\"Magic\" cannot be set: it is what marks the file as a model"};
  }
  if (field.offset == kChecksumOffset) {
    throw Refusal{"\"CheckSum\" cannot be set: it is computed when the file is written"};
  }
  return field;
}

// ParseFieldInput decides both range and steps; its refusal text reaches the user unchanged.
FieldValue ResolveValue(const FieldDescriptor& field, const std::string& text) {
  FieldInput input = ParseFieldInput(field, text);
  if (!input.value) throw Refusal{std::move(input.refusal)};
  return *std::move(input.value);
}

int RunSet(std::span<const std::string> arguments, Output& output) {
  // Only operands are kept, so "--" lets a file or an assignment start with "-".
  const std::vector<std::string> operands = ParseArguments(arguments, {}).operands;
  const std::span<const std::string> args = operands;
  if (args.size() < 2) throw UsageError("expected a file and at least one NAME=VALUE");
  // Every assignment's form is checked before the file is read, so a malformed one exits 2 without
  // touching anything.
  for (const std::string& assignment : args.subspan(1)) {
    if (assignment.find('=') == std::string::npos) {
      throw UsageError("\"" + assignment + "\" is not of the form NAME=VALUE");
    }
  }
  // "-" is refused because the result must be written back to the same file.
  if (IsStandardStream(args[0])) throw UsageError("set changes a file in place; \"-\" is none");
  const std::string& file = args[0];
  std::optional<ModelRecord> record = LoadOrReport(file, output);
  if (!record) return kExitFailed;

  // Every assignment is checked before anything is written, so a refusal leaves the file as it was.
  ModelRecord changed = *record;
  std::ostringstream report;
  try {
    for (const std::string& assignment : args.subspan(1)) {
      // The split is at the first "=", so "Name=A=B" gives Name the value "A=B".
      const std::size_t equals = assignment.find('=');
      // The model type of the record as it was decides the names; a type change applies last.
      const FieldDescriptor& field =
          ResolveField(std::string_view(assignment).substr(0, equals), ModelTypeOf(*record));
      const FieldValue value = ResolveValue(field, assignment.substr(equals + 1));
      // Read from the copy, so a field assigned twice shows the first assignment's value as
      // "before".
      const std::string before =
          DisplayText(field, GetFieldValue(changed, field.offset, field.size, field.value_type));
      SetFieldValue(changed, field.offset, field.size, field.value_type, value);
      report << field.name << ": " << before << " -> "
             << DisplayText(field,
                            GetFieldValue(changed, field.offset, field.size, field.value_type))
             << '\n';
    }
  } catch (const Refusal& refusal) {
    output.err << file << ": " << refusal.message << "; nothing was changed\n";
    return kExitFailed;
  }
  // Each value may be in range and the plan they make together still one the pages would undo.
  if (const std::optional<std::string> conflict = rules::PlanRefusal(changed)) {
    output.err << file << ": " << *conflict << "; nothing was changed\n";
    return kExitFailed;
  }
  // The checksum is computed after every change and before saving, because SaveOrReport writes the
  // bytes as they are.
  SetValueAt(changed, kChecksumOffset, ComputeChecksum(changed));
  if (!SaveOrReport(changed, file, output)) return kExitFailed;
  // The report is printed only once the file has been saved.
  output.out << report.str();
  return kExitOk;
}

constexpr Command kCommands[] = {
    {"check", "load model files and report whether they are sound",
     "Usage: trimwell-cli check [--] FILE...\n"
     "\n"
     "Loads each FILE as a model file and prints its model type and name, or why it cannot\n"
     "be loaded. Exits with 1 when any file fails. A FILE \"-\" is read from standard input;\n"
     "after \"--\" a name starting with \"-\" is a file.\n",
     RunCheck},
    {"show", "list every field of a model file with its raw bytes and value",
     "Usage: trimwell-cli show FILE [--all] [--unknown] [--ranges]\n"
     "\n"
     "Lists the fields of FILE's model type in record order, under their section headers:\n"
     "offset, size, name, raw bytes and value.\n"
     "\n"
     "  --all      also list the bytes the other model type uses\n"
     "  --unknown  also list the bytes whose meaning is unknown\n"
     "  --ranges   add the values each field takes, as the editor offers them\n"
     "  --         end of options: a following name starting with \"-\" is a file\n"
     "\n"
     "FILE \"-\" is read from standard input.\n",
     RunShow},
    {"set", "change fields of a model file",
     "Usage: trimwell-cli set [--] FILE NAME=VALUE...\n"
     "\n"
     "Sets each named field and writes FILE back with a fresh checksum. NAME is a field\n"
     "name as 'show' lists it (letter case does not matter) or the field's decimal offset;\n"
     "VALUE is one of the field's named values or a number within the field's range and on\n"
     "its steps, as the editor accepts it ('show --ranges' lists them). The changed model\n"
     "must keep a channel plan 'new' would write (one gyro, one governor, a second servo\n"
     "only on a free channel and where the wing allows it); a conflict is named. Nothing is\n"
     "written unless every assignment is valid and the plan holds. After \"--\" a name\n"
     "starting with \"-\" is a file or an assignment.\n"
     "\n"
     "Example:\n"
     "  trimwell-cli set model.dv7 \"Amplifier Power=+10 dB\" \"Travel Adjust Elevator Up=95.5\"\n",
     RunSet},
};

}  // namespace

std::span<const Command> ModelCommands() { return kCommands; }

}  // namespace trimwell::cli
