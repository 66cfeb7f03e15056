// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

// trimwell-cli find: the fields whose names or places in the window match some words, found in
// the page model with the captions the page rules give them for the model; no widget is made.

#include <QString>
#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "cli/arguments.h"
#include "cli/cli.h"
#include "cli/model_io.h"
#include "core/data_dictionary.h"
#include "core/model_file.h"
#include "core/value_codec.h"
#include "pages/field_finder.h"
#include "pages/record_pages.h"

namespace trimwell::cli {
namespace {

// Shown by the command's help; per the text, a usage error exits 2 and a missing match or
// unreadable FILE exits 1.
constexpr std::string_view kFindHelp =
    "Usage: trimwell-cli find TEXT [FILE]\n"
    "\n"
    "Lists the fields whose name (as 'show' and the List view name it) or place in the window\n"
    "contains every word of TEXT, in any order, letter case ignored: one line per field with\n"
    "its name and the way to its control (\"Function > Travel Adjust > Elevator > Up\"). With\n"
    "FILE, the fields of its model type and their values as 'show' prints them; without, the\n"
    "fields of both model types, under \"Heli:\" and \"Aero:\". The window's Edit > Find field\n"
    "finds the same fields. Needs no display.\n"
    "\n"
    "  --         end of options: a following name starting with \"-\" is a file\n"
    "\n"
    "Exit status: 0 when fields match, 1 when none does (or FILE cannot be read), 2 on a usage\n"
    "error. FILE \"-\" is read from standard input.\n";

// One printed row: value stays empty when no FILE is given, and PrintLines then prints no third
// column.
struct Line {
  std::string name;
  std::string path;
  std::string value;
};

// The width of a text in a terminal's columns: its characters, not its bytes.
std::size_t Width(std::string_view text) {
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    // UTF-8 continuation bytes have the top bits 10; only the other bytes are counted, so "é"
    // (0xC3 0xA9) counts as one column.
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

void PrintLines(const std::vector<Line>& lines, std::string_view indent, Output& output) {
  // Both widths are the widest entry over all lines, so every path and every value starts in the
  // same column.
  std::size_t name_width = 0;
  std::size_t path_width = 0;
  for (const Line& line : lines) {
    name_width = std::max(name_width, Width(line.name));
    path_width = std::max(path_width, Width(line.path));
  }
  for (const Line& line : lines) {
    std::string text = std::string(indent) + line.name;
    // Names are padded to the widest name plus two spaces: with "Gyro" and "Elevator", "Gyro" gets
    // 6 spaces before its path.
    text += std::string(name_width - Width(line.name) + 2, ' ') + line.path;
    if (!line.value.empty())
      text += std::string(path_width - Width(line.path) + 2, ' ') + line.value;
    output.out << text << '\n';
  }
}

// The matching fields of the record's model type, under the captions the window shows for it
// once every page has been in view.
std::vector<Line> MatchingFields(const std::string& text, const ModelRecord& record,
                                 bool with_values) {
  // The pages are built from the record, so the captions follow that record's model type and
  // settings.
  const RecordPages pages(record);
  FieldFinder::Texts texts;
  // The caption arrives as a string_view that may lack a terminating null, so its size is passed
  // explicitly.
  texts.caption = [&pages](std::int16_t node) {
    const std::string_view caption = pages.controls().Caption(node);
    return QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size()));
  };
  FieldFinder finder(std::move(texts));
  // Refresh runs once, after the caption callback is in place and before the Match below.
  finder.Refresh();

  const ModelType type = ModelTypeOf(record);
  std::vector<Line> lines;
  // Each matched place carries an index into the data dictionary and the caption path the window
  // shows.
  for (const FieldPlace* place : finder.Match(QString::fromStdString(text), type)) {
    const FieldDescriptor& descriptor = DataDictionary()[place->descriptor];
    std::string value;
    // Values are read only for a real FILE; for the models built in RunFind they would not come
    // from any file.
    if (with_values) {
      value = DisplayText(descriptor, GetFieldValue(record, descriptor.offset, descriptor.size,
                                                    descriptor.value_type));
    }
    lines.push_back({std::string(descriptor.name), place->path.toStdString(), std::move(value)});
  }
  return lines;
}

int RunFind(std::span<const std::string> args, Output& output) {
  // No options of its own: the empty spec leaves only "--" to end the options.
  const ParsedArguments parsed = ParseArguments(args, {});
  if (parsed.operands.empty()) throw UsageError("TEXT is missing");
  if (parsed.operands.size() > 2) throw UsageError("expected TEXT and at most one FILE");
  const std::string& text = parsed.operands[0];
  // Text made only of spaces would have no words to match, so it is a usage error rather than "no
  // match".
  if (QString::fromStdString(text).trimmed().isEmpty()) throw UsageError("TEXT has no words");
  std::optional<ModelRecord> record;
  if (parsed.operands.size() == 2) {
    // LoadOrReport has already printed why the file failed, so only the exit status is left to
    // set.
    record = LoadOrReport(parsed.operands[1], output);
    if (!record) return kExitFailed;
  }

  bool found = false;
  if (record) {
    const std::vector<Line> lines = MatchingFields(text, *record, true);
    PrintLines(lines, "", output);
    found = !lines.empty();
  } else {
    // Without FILE each model type gets a record from InitRecord, so fields are found under the
    // captions that type's pages give.
    for (const ModelType type : {ModelType::Heli, ModelType::Aero}) {
      ModelRecord model{};
      InitRecord(model, type);
      const std::vector<Line> lines = MatchingFields(text, model, false);
      // A type with no matching field prints neither its header nor any lines.
      if (lines.empty()) continue;
      output.out << (type == ModelType::Heli ? "Heli:" : "Aero:") << '\n';
      PrintLines(lines, "  ", output);
      found = true;
    }
  }
  // Reached when nothing matched for the given file, or for either model type.
  if (!found) {
    output.err << "no field matches \"" << text << "\"\n";
    return kExitFailed;
  }
  return kExitOk;
}

// The registry entry: name, one-line summary, help text and handler.
constexpr std::array kFindCommands{
    Command{"find", "list the fields whose names or places in the window match some words",
            kFindHelp, RunFind},
};

}  // namespace

std::span<const Command> FindCommands() { return kFindCommands; }

}  // namespace trimwell::cli
