// The commands on the text form of a model: export, import, diff.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "cli/model_io.h"
#include "core/atomic_file.h"
#include "core/model_file.h"
#include "textform/model_diff.h"
#include "textform/model_text.h"
#include "textform/model_text_file.h"

namespace trimwell::cli {
namespace {

std::optional<ModelRecord> ImportOrReport(const std::filesystem::path& path, Output& output) {
  try {
    ModelTextImport imported = ImportModelTextFile(path);
    if (!imported.record) {
      output.err << PathText(path) << ":" << imported.error.line << ": " << imported.error.message
                 << '\n';
    }
    return imported.record;
  } catch (const FileError& error) {
    output.err << error.what() << '\n';
    return std::nullopt;
  }
}

// A model file, or a model text when the name ends in .yaml or .yml.
std::optional<ModelRecord> ReadEitherOrReport(const std::filesystem::path& path, Output& output) {
  return IsModelTextFile(path) ? ImportOrReport(path, output) : LoadOrReport(path, output);
}

struct FileArgs {
  std::vector<std::string> files;
  std::optional<std::string> out;
  bool force = false;
};

FileArgs ParseFileArgs(std::span<const std::string> args, bool takes_force) {
  FileArgs parsed;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "-o") {
      if (i + 1 >= args.size()) throw UsageError("-o needs a file name");
      parsed.out = args[++i];
    } else if (arg == "--force" && takes_force) {
      parsed.force = true;
    } else if (arg.size() > 1 && arg.front() == '-') {
      throw UsageError("unknown option \"" + arg + "\"");
    } else {
      parsed.files.push_back(arg);
    }
  }
  return parsed;
}

int RunExport(std::span<const std::string> args, Output& output) {
  const FileArgs parsed = ParseFileArgs(args, false);
  if (parsed.files.size() != 1) throw UsageError("expected one model file");
  const std::optional<ModelRecord> record = LoadOrReport(parsed.files[0], output);
  if (!record) return kExitFailed;
  if (!parsed.out) {
    output.out << ExportModelText(*record);
    return kExitOk;
  }
  try {
    ExportModelTextFile(*record, PathFromText(*parsed.out));
  } catch (const FileError& error) {
    output.err << error.what() << '\n';
    return kExitFailed;
  }
  return kExitOk;
}

int RunImport(std::span<const std::string> args, Output& output) {
  const FileArgs parsed = ParseFileArgs(args, true);
  if (parsed.files.size() != 1) throw UsageError("expected one model text");
  if (!parsed.out) throw UsageError("-o FILE is missing: the model file to write");
  std::error_code error;
  if (std::filesystem::exists(PathFromText(*parsed.out), error) && !parsed.force) {
    output.err << *parsed.out << ": the file exists; --force replaces it\n";
    return kExitFailed;
  }
  const std::optional<ModelRecord> record = ImportOrReport(PathFromText(parsed.files[0]), output);
  if (!record) {
    output.err << "nothing was written\n";
    return kExitFailed;
  }
  if (!SaveOrReport(*record, *parsed.out, output)) return kExitFailed;
  output.out << *parsed.out << ": written from " << parsed.files[0] << '\n';
  return kExitOk;
}

// diff's own convention: 0 equal, 1 different, 2 when a file cannot be read.
constexpr int kExitDiffTrouble = 2;

int RunDiff(std::span<const std::string> args, Output& output) {
  const FileArgs parsed = ParseFileArgs(args, false);
  if (parsed.files.size() != 2 || parsed.out) throw UsageError("expected two files");
  const std::optional<ModelRecord> first =
      ReadEitherOrReport(PathFromText(parsed.files[0]), output);
  const std::optional<ModelRecord> second =
      ReadEitherOrReport(PathFromText(parsed.files[1]), output);
  if (!first || !second) return kExitDiffTrouble;
  const std::vector<FieldDifference> differences = DiffRecords(*first, *second);
  for (const FieldDifference& difference : differences) {
    output.out << difference.name << ": " << difference.first << " -> " << difference.second
               << '\n';
  }
  return differences.empty() ? kExitOk : kExitFailed;
}

constexpr std::array kTextCommands{
    Command{"export", "write a model file as YAML text",
            "Usage: trimwell-cli export FILE [-o OUT.yaml]\n"
            "\n"
            "Writes the model in FILE as text: a header with the format version, model type and\n"
            "name, one section per section of the List view with each field's value as the list\n"
            "shows it, and the bytes that have no name for the model type under \"raw bytes\".\n"
            "The text holds every byte, so 'import' gives back the same file. Without -o the\n"
            "text goes to stdout; with it, OUT is replaced atomically.\n",
            RunExport},
    Command{"import", "write a model file from YAML text",
            "Usage: trimwell-cli import IN.yaml -o FILE [--force]\n"
            "\n"
            "Reads a model text (as 'export' writes it; comments are ignored, a field left out\n"
            "keeps its default) and writes the model file FILE with a fresh checksum. The text\n"
            "is checked first, as 'set' checks a value: an unknown section or field, a value\n"
            "outside the field's range or between its steps, a key given twice, a missing\n"
            "header or an unknown format version is reported with its line and nothing is\n"
            "written. FILE is replaced atomically, and only with --force when it exists.\n",
            RunImport},
    Command{"diff", "list the fields that differ between two models",
            "Usage: trimwell-cli diff A B\n"
            "\n"
            "Prints each field whose value differs, in the List view's order by content, as\n"
            "\"NAME: VALUE-IN-A -> VALUE-IN-B\". A and B are model files or model texts (.yaml,\n"
            ".yml). Exits with 0 when no field differs, 1 when some do, 2 when a file cannot be\n"
            "read.\n",
            RunDiff},
};

}  // namespace

std::span<const Command> TextCommands() { return kTextCommands; }

}  // namespace trimwell::cli
