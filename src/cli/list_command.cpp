// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include <algorithm>
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "cli/arguments.h"
#include "cli/cli.h"
#include "cli/model_io.h"
#include "core/atomic_file.h"
#include "core/data_dictionary.h"
#include "core/model_file.h"
#include "listview/csv_export.h"
#include "listview/record_lists.h"

namespace trimwell::cli {
namespace {

// Shown by the command's help; it names the same options as kListOptions below.
constexpr std::string_view kListHelp =
    "Usage: trimwell-cli list FILE [--compare FILE]... [--all] [--unknown] [--offset] [--raw]\n"
    "                         [--differences-only] [--sort offset|content] [-o OUT [--force]]\n"
    "\n"
    "Prints the detailed list of a model file as semicolon-separated text: the same bytes the\n"
    "window's export writes for the same file and options.\n"
    "\n"
    "  --compare FILE  add the values of another model file in columns captioned with its\n"
    "                  name; may be given several times\n"
    "  --all           also list the bytes that belong to the other model type\n"
    "  --unknown       also list the bytes whose meaning is unknown\n"
    "  --offset        add the Len column (the offset is always the first field)\n"
    "  --raw           add the raw bytes of the file and of each comparison\n"
    "  --differences-only\n"
    "                  with comparisons, list only the rows where some comparison differs\n"
    "                  from FILE, each under its section's header\n"
    "  --sort ORDER    offset or content (the default)\n"
    "  -o OUT          write to OUT instead of standard output: a new file, or an existing\n"
    "                  one with --force (replaced atomically); a FIFO or device is written as\n"
    "                  it is; never one of the files listed. \"-\" is standard output\n"
    "  --force         replace OUT when it exists\n"
    "  --              end of options: a following name starting with \"-\" is a file\n"
    "\n"
    "FILE or a comparison \"-\" is read from standard input.\n";

// Defaults: sort by content, no extra rows or columns, and output "-", which means standard
// output.
struct ListArgs {
  std::string file;
  std::vector<std::string> comparisons;
  RowOptions row_options;
  bool show_offset = false;
  bool show_raw_data = false;
  bool differences_only = false;
  int sort_column = kContentColumn;
  std::string out = "-";
  bool force = false;
};

// Entries marked true take a value; "--compare" may repeat and is read with Values.
constexpr OptionSpec kListOptions[] = {
    {"--compare", true},    {"--all"},        {"--unknown"}, {"--offset"}, {"--raw"},
    {"--differences-only"}, {"--sort", true}, {"-o", true},  {"--force"},
};

ListArgs ParseListArgs(std::span<const std::string> args) {
  const ParsedArguments given = ParseArguments(args, kListOptions);
  if (given.operands.empty()) throw UsageError("FILE is missing");
  if (given.operands.size() > 1) throw UsageError("only one FILE can be listed");
  ListArgs parsed;
  parsed.file = given.operands[0];
  parsed.comparisons = given.Values("--compare");
  parsed.row_options.show_all_data = given.Has("--all");
  parsed.row_options.show_unknown_data = given.Has("--unknown");
  parsed.show_offset = given.Has("--offset");
  parsed.show_raw_data = given.Has("--raw");
  parsed.differences_only = given.Has("--differences-only");
  // Only "offset" changes the order; "content" keeps the default, and any other word is a usage
  // error.
  if (const std::optional<std::string> order = given.Value("--sort")) {
    if (*order == "offset") {
      parsed.sort_column = kOffsetColumn;
    } else if (*order != "content") {
      throw UsageError("--sort takes offset or content, not \"" + *order + "\"");
    }
  }
  parsed.out = given.Value("-o").value_or("-");
  parsed.force = given.Has("--force");
  // Counts only the literal "-": "list - --compare -" gives 2 and is refused, because standard
  // input can be read only once.
  const std::size_t stdin_readers =
      std::count(parsed.comparisons.begin(), parsed.comparisons.end(), "-") +
      (parsed.file == "-" ? 1 : 0);
  if (stdin_readers > 1) throw UsageError("standard input (\"-\") can be read only once");
  return parsed;
}

// Nothing is stored and no page is shown; files are read as the window reads them.
class CliListHost : public RecordListsHost {
 public:
  // Adapts RecordLists to the command line: files load through LoadOrReport, and stored options
  // and page refreshes do nothing.
  explicit CliListHost(Output& output) : output_(output) {}
  bool LoadFile(const std::filesystem::path& path, ModelRecord& record) override {
    // On failure the reason is already printed and the caller's record is left untouched.
    const std::optional<ModelRecord> loaded = LoadOrReport(path, output_);
    if (loaded) record = *loaded;
    return loaded.has_value();
  }
  void StoreOption(ListOption, int) override {}
  void RefreshActivePage() override {}

 private:
  Output& output_;
};

int RunList(std::span<const std::string> args, Output& output) {
  const ListArgs parsed = ParseListArgs(args);
  // Every file read, comparisons and FILE alike, is passed on so that -o cannot name any of them.
  std::vector<std::string> inputs = parsed.comparisons;
  inputs.push_back(parsed.file);
  // Checked before any input is read, so a refused output costs no reading.
  if (!MayWriteOrReport(parsed.out, inputs, parsed.force, output)) return kExitFailed;
  try {
    // All files are loaded before a list is built; the first failure ends the command with exit 1.
    const std::optional<ModelRecord> record = LoadOrReport(parsed.file, output);
    if (!record) return kExitFailed;
    std::vector<ModelRecord> comparison_records;
    for (const std::string& path : parsed.comparisons) {
      const std::optional<ModelRecord> comparison = LoadOrReport(path, output);
      if (!comparison) return kExitFailed;
      comparison_records.push_back(*comparison);
    }

    // The same steps as the window: options applied at start, the rebuild of a load, the
    // Compare commands, then the List view page filling the main values.
    CliListHost host(output);
    // The setters run before the rebuilds, so the lists are built with the options already in
    // place.
    RecordLists lists(host);
    lists.SetSortColumn(parsed.sort_column, false);
    lists.SetShowOffset(parsed.show_offset, false);
    lists.SetShowRawData(parsed.show_raw_data, false);
    lists.SetRowOptions(parsed.row_options);
    lists.SetDifferencesOnly(parsed.differences_only, false);
    lists.RebuildRawList();
    // The detailed rows follow the model type of FILE, not of any comparison.
    lists.RebuildDetailedList(ModelTypeOf(*record));
    // comparison_records[i] was loaded from parsed.comparisons[i], so names and records pair by
    // index.
    for (std::size_t i = 0; i < parsed.comparisons.size(); ++i) {
      lists.AddComparison(PathFromText(parsed.comparisons[i]), comparison_records[i]);
    }
    // FILE's own values are filled last, after the comparisons, in the order the window uses.
    lists.FillListValues(*record);

    return WriteOrReport(parsed.out, DetailedListCsv(lists.detailed()), output) ? kExitOk
                                                                                : kExitFailed;
  } catch (const FileError& error) {
    output.err << error.what() << '\n';
    return kExitFailed;
  }
}

// The registry entry for "list".
constexpr std::array kListCommands{
    Command{"list", "print the detailed list of a model file as CSV", kListHelp, RunList},
};

}  // namespace

std::span<const Command> ListCommands() { return kListCommands; }

}  // namespace trimwell::cli
