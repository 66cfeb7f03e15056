// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

// The commands on the text form of a model: export, import, diff.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "cli/arguments.h"
#include "cli/cli.h"
#include "cli/model_io.h"
#include "textform/model_diff.h"
#include "textform/model_text.h"

namespace trimwell::cli {
namespace {

// export and import accept the same options; only -o takes a value.
constexpr OptionSpec kExportOptions[] = {{"-o", true}, {"--force"}};
constexpr OptionSpec kImportOptions[] = {{"-o", true}, {"--force"}};

int RunExport(std::span<const std::string> args, Output& output) {
  const ParsedArguments parsed = ParseArguments(args, kExportOptions);
  if (parsed.operands.size() != 1) throw UsageError("expected one model file");
  const std::string& file = parsed.operands[0];
  // Without -o the text goes to "-", standard output.
  const std::string out = parsed.Value("-o").value_or("-");
  // Checked before FILE is read; the operands go along so that OUT can be compared with the input,
  // which the help says is never replaced, and an existing OUT needs --force.
  if (!MayWriteOrReport(out, parsed.operands, parsed.Has("--force"), output)) return kExitFailed;
  const std::optional<ModelRecord> record = LoadOrReport(file, output);
  if (!record) return kExitFailed;
  return WriteOrReport(out, ExportModelText(*record), output) ? kExitOk : kExitFailed;
}

int RunImport(std::span<const std::string> args, Output& output) {
  const ParsedArguments parsed = ParseArguments(args, kImportOptions);
  if (parsed.operands.size() != 1) throw UsageError("expected one model text");
  // Unlike export, import has no default target: -o is required.
  const std::optional<std::string> out = parsed.Value("-o");
  if (!out) throw UsageError("-o FILE is missing: the model file to write");
  const std::string& text = parsed.operands[0];
  // Refused before the text is read, so a refused target costs no parsing.
  if (!MayWriteOrReport(*out, parsed.operands, parsed.Has("--force"), output)) {
    return kExitFailed;
  }
  // ImportOrReport has reported each problem with its line already; here only the outcome is
  // added.
  const std::optional<ModelRecord> record = ImportOrReport(text, output);
  if (!record) {
    output.err << "nothing was written\n";
    return kExitFailed;
  }
  // SaveOrReport writes the record with its checksum and reports a failure itself.
  if (!SaveOrReport(*record, *out, output)) return kExitFailed;
  // The record itself may be what goes to standard output.
  (NamesStandardOutput(*out) ? output.err : output.out)
      << *out << ": written from " << (IsStandardStream(text) ? "standard input" : text) << '\n';
  // Exit 0 only after the file is written and the note printed.
  return kExitOk;
}

// diff's own convention: 0 equal, 1 different, 2 when a file cannot be read.
constexpr int kExitDiffTrouble = 2;

// No options are declared, so only "--" and the two operands are read.
int RunDiff(std::span<const std::string> args, Output& output) {
  const ParsedArguments parsed = ParseArguments(args, {});
  if (parsed.operands.size() != 2) throw UsageError("expected two files");
  // Standard input can be read only once, so both operands cannot be "-".
  if (NamesStandardInput(parsed.operands[0]) && NamesStandardInput(parsed.operands[1])) {
    throw UsageError("standard input (\"-\") can be only one of the two");
  }
  // Both are read before either result is checked, so the problems of both files are reported in
  // one run.
  const std::optional<ModelRecord> first = ReadEitherOrReport(parsed.operands[0], output);
  const std::optional<ModelRecord> second = ReadEitherOrReport(parsed.operands[1], output);
  // Exit 2 when either file cannot be read, even when the other was read.
  if (!first || !second) return kExitDiffTrouble;
  const std::vector<FieldDifference> differences = DiffRecords(*first, *second);
  for (const FieldDifference& difference : differences) {
    output.out << difference.name << ": " << difference.first << " -> " << difference.second
               << '\n';
  }
  // kExitFailed serves as diff's "different" status, beside 0 for equal and 2 for unreadable.
  return differences.empty() ? kExitOk : kExitFailed;
}

// std::array deduces its size from the three Command entries; TextCommands hands out this table.
constexpr std::array kTextCommands{
    Command{"export", "write a model file as YAML text",
            "Usage: trimwell-cli export FILE [-o OUT.yaml] [--force]\n"
            "\n"
            "Writes the model in FILE as text: a header with the format version, model type and\n"
            "name, one section per section of the List view with each field's value as the list\n"
            "shows it, and the bytes that have no name for the model type under \"raw bytes\".\n"
            "The text holds every byte, so 'import' gives back the same file. Without -o, or\n"
            "with -o -, the text goes to standard output; FILE \"-\" is read from standard\n"
            "input.\n"
            "\n"
            "  -o OUT     write to OUT: a new file, or an existing one with --force (replaced\n"
            "             atomically); a FIFO or device is written as it is; never FILE itself\n"
            "  --force    replace OUT when it exists\n"
            "  --         end of options: a following name starting with \"-\" is a file\n",
            RunExport},
    Command{"import", "write a model file from YAML text",
            "Usage: trimwell-cli import IN.yaml -o FILE [--force]\n"
            "\n"
            "Reads a model text (as 'export' writes it; comments are ignored, a field left out\n"
            "keeps its default) and writes the model file FILE with a fresh checksum. The text\n"
            "is checked first, as 'set' checks a value: an unknown section or field, a value\n"
            "outside the field's range or between its steps, a key given twice, a missing\n"
            "header or an unknown format version is reported with its line and nothing is\n"
            "written. FILE is replaced atomically, and only with --force when it exists; it is\n"
            "never IN itself. IN \"-\" is read from standard input, FILE \"-\" goes to standard\n"
            "output (the message then goes to standard error). \"--\" ends the options.\n",
            RunImport},
    Command{"diff", "list the fields that differ between two models",
            "Usage: trimwell-cli diff [--] A B\n"
            "\n"
            "Prints each field whose value differs, in the List view's order by content, as\n"
            "\"NAME: VALUE-IN-A -> VALUE-IN-B\". A and B are model files or model texts (.yaml,\n"
            ".yml). Exits with 0 when no field differs, 1 when some do, 2 when a file cannot be\n"
            "read. One of A and B may be \"-\", standard input: a model file when it is exactly\n"
            "one 792-byte record starting with the magic \"DV07\", a model text otherwise.\n"
            "\"--\" ends the options, so a following name starting with \"-\" is a file.\n",
            RunDiff},
};

}  // namespace

// The span refers to the static table, so it stays valid for the whole run.
std::span<const Command> TextCommands() { return kTextCommands; }

}  // namespace trimwell::cli
