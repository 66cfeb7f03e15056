// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

// slots: a library folder of the transmitter's fifteen slots, listed and rearranged.

#include <array>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "cli/arguments.h"
#include "cli/cli.h"
#include "cli/model_io.h"
#include "cli/tx_support.h"
#include "core/atomic_file.h"
#include "library/slot_folder.h"

namespace trimwell::cli {
namespace {

using library::SlotFile;
using library::SlotFolder;

// Printed as the command's help, and listed beside the summary in kSlotsCommands.
constexpr std::string_view kSlotsHelp =
    "Usage: trimwell-cli slots DIR\n"
    "       trimwell-cli slots swap DIR A B\n"
    "       trimwell-cli slots copy DIR FROM TO\n"
    "       trimwell-cli slots put DIR N FILE\n"
    "       trimwell-cli slots get DIR N FILE [--force]\n"
    "\n"
    "Works on a library folder: the transmitter's slots as slot01.bin .. slot15.bin (plain model\n"
    "files, as 'tx backup' writes them) with the index slots.txt.\n"
    "\n"
    "  slots DIR              one line per slot: number, model name and type; \"-\" for a slot\n"
    "                         without a file, \"damaged\" and the reason for one that fails its\n"
    "                         checks\n"
    "  slots swap DIR A B     exchange the files of slots A and B (either may be empty)\n"
    "  slots copy DIR FROM TO copy the model of slot FROM into slot TO\n"
    "  slots put DIR N FILE   put the model file FILE (\"-\": standard input) into slot N\n"
    "  slots get DIR N FILE   write the model of slot N to FILE (\"-\": standard output); an\n"
    "                         existing FILE is replaced only with --force\n"
    "\n"
    "Every slot file a change replaces or removes is first kept as\n"
    "DIR/history/YYYY-MM-DDTHH-MM-SS/slotNN.bin, and slots.txt is rewritten after each change.\n"
    "A damaged slot file is never copied or moved. A folder named like a sub-command is given\n"
    "as ./swap. Exit status: 0 on success, 1 when something failed.\n";

std::string TypeName(ModelType type) { return type == ModelType::Heli ? "Heli" : "Aero"; }

// The folder's existence is tested with an error_code, so a missing or unreadable folder gives "no
// such folder" rather than an exception.
int ListSlots(const std::string& dir, Output& output) {
  const SlotFolder folder(PathFromText(dir));
  std::error_code error;
  if (!std::filesystem::is_directory(folder.Path(), error)) {
    output.err << dir << ": no such folder\n";
    return kExitFailed;
  }
  // One line is printed for every SlotFile that ReadAll returns, whatever its state.
  for (const SlotFile& file : folder.ReadAll()) {
    // Slots below 10 get a leading space, so the numbers line up on the right: " 7" and "15".
    output.out << (file.slot < 10 ? " " : "") << file.slot << "  ";
    switch (file.state) {
      case SlotFile::State::kMissing:
        output.out << "-\n";
        break;
      case SlotFile::State::kDamaged:
        output.out << "damaged  " << file.fault << '\n';
        break;
      case SlotFile::State::kSound:
        // The name is padded to kNameSize, so the type column lines up for every sound slot.
        output.out << PaddedName(file.name, kNameSize) << "  " << TypeName(file.type) << '\n';
        break;
    }
  }
  return kExitOk;
}

// Reached only when operands[0] is swap, copy, put or get. Each of these needs exactly four
// operands: the verb, DIR and two more.
int Change(const ParsedArguments& parsed, Output& output) {
  const std::string& verb = parsed.operands[0];
  const auto expect = [&](std::size_t count, const char* what) {
    if (parsed.operands.size() != count) throw UsageError(std::string("expected ") + what);
  };
  if (verb == "swap" || verb == "copy") {
    expect(4, verb == "swap" ? "DIR A B" : "DIR FROM TO");
  } else {
    expect(4, "DIR N FILE");
  }
  const std::string& dir = parsed.operands[1];
  // The first slot number is parsed for every verb. The fourth operand is a slot for swap and
  // copy, and a file for put and get.
  const int first = ParseSlot(parsed.operands[2]);
  SlotFolder folder(PathFromText(dir));
  // The folder's refusals (std::invalid_argument) and file errors become a line on standard error
  // with exit 1. A UsageError is not caught here and passes on to the caller.
  try {
    if (verb == "swap") {
      const int second = ParseSlot(parsed.operands[3]);
      folder.Swap(first, second);
      output.out << "slots " << first << " and " << second << " swapped\n";
    } else if (verb == "copy") {
      const int to = ParseSlot(parsed.operands[3]);
      folder.Copy(first, to);
      output.out << "slot " << first << " copied to slot " << to << '\n';
    } else if (verb == "put") {
      // The file goes through LoadOrReport, so "-" reads standard input. A load failure has
      // already been reported there.
      const std::optional<ModelRecord> record = LoadOrReport(parsed.operands[3], output);
      if (!record) return kExitFailed;
      folder.Put(first, *record);
      output.out << parsed.operands[3] << ": put into slot " << first << " (\""
                 << library::SlotNameOf(*record) << "\")\n";
    } else {
      const std::string& out = parsed.operands[3];
      // The output is checked before the slot is read, so a refused OUT leaves the folder
      // untouched.
      if (!MayWriteOrReport(out, {}, parsed.Has("--force"), output)) return kExitFailed;
      const SlotFile file = folder.Read(first);
      // A missing slot is reported with the file name it should have. A damaged slot is reported
      // with its fault, and nothing is written.
      if (!file.IsSound()) {
        output.err << (file.state == SlotFile::State::kMissing
                           ? "slot " + std::to_string(first) + " has no file (" +
                                 library::SlotFileName(first) + ")"
                           : file.fault)
                   << '\n';
        return kExitFailed;
      }
      // When the record goes to standard output, the confirmation goes to standard error so that
      // it does not mix with the record's bytes.
      if (!SaveOrReport(*file.record, out, output)) return kExitFailed;
      (NamesStandardOutput(out) ? output.err : output.out)
          << out << ": slot " << first << " (\"" << file.name << "\")\n";
    }
  } catch (const std::invalid_argument& refused) {
    output.err << refused.what() << '\n';
    return kExitFailed;
  } catch (const FileError& error) {
    output.err << error.what() << '\n';
    return kExitFailed;
  }
  return kExitOk;
}

// The first operand decides the mode. A folder that is really named swap, copy, put or get must be
// given as ./swap, or it is taken as a sub-command.
int RunSlots(std::span<const std::string> args, Output& output) {
  constexpr OptionSpec kOptions[] = {{"--force"}};
  const ParsedArguments parsed = ParseArguments(args, kOptions);
  if (parsed.operands.empty()) throw UsageError("expected a folder");
  const std::string& first = parsed.operands[0];
  if (first == "swap" || first == "copy" || first == "put" || first == "get") {
    // --force is checked before Change runs, so swap, copy or put with --force fails as a usage
    // error before anything is read.
    if (parsed.Has("--force") && first != "get") throw UsageError("--force is only for get");
    return Change(parsed, output);
  }
  // Listing takes the folder alone and no --force.
  if (parsed.operands.size() != 1) throw UsageError("expected one folder");
  if (parsed.Has("--force")) throw UsageError("--force is only for get");
  return ListSlots(first, output);
}

constexpr std::array kSlotsCommands{
    Command{"slots", "list and rearrange a library folder of the transmitter's slots", kSlotsHelp,
            RunSlots},
};

}  // namespace

std::span<const Command> SlotsCommands() { return kSlotsCommands; }

}  // namespace trimwell::cli
