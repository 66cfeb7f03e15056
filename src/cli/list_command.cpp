#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "cli/model_io.h"
#include "core/atomic_file.h"
#include "core/data_dictionary.h"
#include "core/model_file.h"
#include "listview/csv_export.h"
#include "listview/record_lists.h"

namespace trimwell::cli {
namespace {

constexpr std::string_view kListHelp =
    "Usage: trimwell-cli list FILE [--compare FILE]... [--all] [--unknown] [--offset] [--raw]\n"
    "                         [--differences-only] [--sort offset|content] [-o OUT]\n"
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
    "  -o OUT          write to OUT, replacing it, instead of standard output\n";

struct ListArgs {
  std::filesystem::path file;
  std::vector<std::filesystem::path> comparisons;
  RowOptions row_options;
  bool show_offset = false;
  bool show_raw_data = false;
  bool differences_only = false;
  int sort_column = kContentColumn;
  std::optional<std::filesystem::path> out;
};

ListArgs ParseListArgs(std::span<const std::string> args) {
  ListArgs parsed;
  bool have_file = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const auto value = [&]() -> const std::string& {
      if (i + 1 >= args.size()) throw UsageError(arg + " needs a value");
      return args[++i];
    };
    if (arg == "--compare") {
      parsed.comparisons.push_back(PathFromText(value()));
    } else if (arg == "--all") {
      parsed.row_options.show_all_data = true;
    } else if (arg == "--unknown") {
      parsed.row_options.show_unknown_data = true;
    } else if (arg == "--offset") {
      parsed.show_offset = true;
    } else if (arg == "--raw") {
      parsed.show_raw_data = true;
    } else if (arg == "--differences-only") {
      parsed.differences_only = true;
    } else if (arg == "--sort") {
      const std::string& order = value();
      if (order == "offset") {
        parsed.sort_column = kOffsetColumn;
      } else if (order == "content") {
        parsed.sort_column = kContentColumn;
      } else {
        throw UsageError("--sort takes offset or content, not \"" + order + "\"");
      }
    } else if (arg == "-o") {
      parsed.out = PathFromText(value());
    } else if (arg.size() > 1 && arg.front() == '-') {
      throw UsageError("unknown option \"" + arg + "\"");
    } else if (have_file) {
      throw UsageError("only one FILE can be listed");
    } else {
      parsed.file = PathFromText(arg);
      have_file = true;
    }
  }
  if (!have_file) throw UsageError("FILE is missing");
  return parsed;
}

// Nothing is stored and no page is shown; files are read as the window reads them.
class CliListHost : public RecordListsHost {
 public:
  explicit CliListHost(Output& output) : output_(output) {}
  bool LoadFile(const std::filesystem::path& path, ModelRecord& record) override {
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
  try {
    const std::optional<ModelRecord> record = LoadOrReport(parsed.file, output);
    if (!record) return kExitFailed;
    std::vector<ModelRecord> comparison_records;
    for (const std::filesystem::path& path : parsed.comparisons) {
      const std::optional<ModelRecord> comparison = LoadOrReport(path, output);
      if (!comparison) return kExitFailed;
      comparison_records.push_back(*comparison);
    }

    // The same steps as the window: options applied at start, the rebuild of a load, the
    // Compare commands, then the List view page filling the main values.
    CliListHost host(output);
    RecordLists lists(host);
    lists.SetSortColumn(parsed.sort_column, false);
    lists.SetShowOffset(parsed.show_offset, false);
    lists.SetShowRawData(parsed.show_raw_data, false);
    lists.SetRowOptions(parsed.row_options);
    lists.SetDifferencesOnly(parsed.differences_only, false);
    lists.RebuildRawList();
    lists.RebuildDetailedList(ModelTypeOf(*record));
    for (std::size_t i = 0; i < parsed.comparisons.size(); ++i) {
      lists.AddComparison(parsed.comparisons[i], comparison_records[i]);
    }
    lists.FillListValues(*record);

    if (parsed.out) {
      ExportToCsv(lists.detailed(), *parsed.out);
    } else {
      output.out << DetailedListCsv(lists.detailed());
    }
    return kExitOk;
  } catch (const FileError& error) {
    output.err << error.what() << '\n';
    return kExitFailed;
  }
}

constexpr std::array kListCommands{
    Command{"list", "print the detailed list of a model file as CSV", kListHelp, RunList},
};

}  // namespace

std::span<const Command> ListCommands() { return kListCommands; }

}  // namespace trimwell::cli
