// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

// The transmitter commands: talk to a Devo 7 through the UP02 cable (or to trimwell-txsim).

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "cli/arguments.h"
#include "cli/cli.h"
#include "cli/model_io.h"
#include "cli/tx_support.h"
#include "core/atomic_file.h"
#include "link/slot_transfer.h"
#include "link/tup02_tool.h"

namespace trimwell::cli {
namespace {

using link::TUP02Tool;

// The total that the backup failure message counts against, as in "2 of 15 slots failed".
constexpr int kSlotCount = link::kSlotCount;

// The options of the one-slot and whole-transmitter sub-commands besides --port.
constexpr OptionSpec kTransferOptions[] = {{"--slot", true}, {"--slots", true}, {"--force"}};

// The tx help; status, push and pull are listed here but run through TxSyncSubCommands.
constexpr std::string_view kTxHelp =
    "Usage: trimwell-cli tx COMMAND --port PORT [ARGS]\n"
    "\n"
    "Talks to a Devo 7 through the UP02 cable. PORT is the serial device of the cable (such as\n"
    "/dev/ttyUSB0 or COM3), or the port that trimwell-txsim printed.\n"
    "\n"
    "  tx info --port PORT                      print the transmitter's information text\n"
    "  tx names --port PORT                     print the model name of every slot\n"
    "  tx read --port PORT --slot N FILE [--force]\n"
    "                                           download slot N (1..15) into FILE\n"
    "  tx write --port PORT --slot N FILE       upload FILE into slot N\n"
    "  tx backup --port PORT DIR [--force]      download all slots into DIR as slot01.bin ..\n"
    "                                           slot15.bin, with an index slots.txt\n"
    "  tx restore --port PORT DIR [--slots LIST]\n"
    "                                           upload the slot files of DIR (all present ones,\n"
    "                                           or those of LIST, such as 1,3,5-7)\n"
    "  tx status --port PORT DIR [--slots LIST] [--diff]\n"
    "                                           compare the library folder DIR with the\n"
    "                                           transmitter: per slot the folder's name, the\n"
    "                                           transmitter's name and same, differs or missing\n"
    "  tx push --port PORT DIR [--slots LIST] [--dry-run]\n"
    "                                           write the slots whose file in DIR differs\n"
    "  tx pull --port PORT DIR [--slots LIST] [--dry-run]\n"
    "                                           take into DIR the slots that differ on the\n"
    "                                           transmitter\n"
    "\n"
    "FILE \"-\" is standard output for read and standard input for write; \"--\" ends the\n"
    "options. read and backup never replace an existing file without --force: the files\n"
    "that exist are named and nothing is read.\n"
    "\n"
    "  --force    let read replace FILE, and backup the slot files and slots.txt in DIR\n"
    "  --diff     with status, list the fields that differ as 'diff' does, folder first\n"
    "  --dry-run  with push and pull, say what would be written and write nothing\n"
    "\n"
    "push keeps the transmitter's present record of each slot it writes, and pull each file it\n"
    "replaces, under DIR/history/YYYY-MM-DDTHH-MM-SS/ first. A slot damaged on either side is\n"
    "named and never written. A push cut short names the slots written and those not written.\n"
    "\n"
    "Every file is checked before it is sent, and a downloaded record is written only when its\n"
    "checksum and magic are right. Exit status: 0 when everything succeeded, 1 when something\n"
    "failed.\n";

// Downloads one slot; reports and returns nothing when the transfer fails or the record is
// unsound, so a damaged record is never passed on.
std::optional<ModelRecord> DownloadOrReport(TUP02Tool& tool, int slot, Output& output) {
  // The Reporter shows block progress on stderr during the transfer and is cleared before the
  // error, so the message does not land on the progress line.
  Reporter reporter(output);
  // With kChecksumAndMagic a record with a wrong checksum or magic comes back without a record and
  // with read.error set, so it is treated like a failed transfer.
  const link::SlotRead read =
      link::ReadSlot(tool, slot, link::RecordCheck::kChecksumAndMagic, reporter);
  reporter.Clear();
  if (!read.record) {
    output.err << read.error << '\n';
  }
  return read.record;
}

// The slot of read and write; their one operand is the file.
int ExpectSlotAndFile(const TxArguments& args) {
  // Requires exactly one operand first and then --slot; the slot's range was already checked when
  // ParseTxArguments ran ParseSlot.
  ExpectOperands(args, 1, "one file");
  if (!args.slot) {
    throw UsageError("--slot N is required");
  }
  return *args.slot;
}

// --- the sub-commands -------------------------------------------------------------------------

// The information text, or nothing after the failure has been reported.
std::optional<std::string> InformationOrReport(TUP02Tool& tool, Output& output) {
  std::string info;
  // On failure the tool's own message is printed, not the empty info.
  if (!tool.GetInformation(info)) {
    output.err << tool.LastError() << '\n';
    return std::nullopt;
  }
  return info;
}

int RunInfo(const TxArguments& args, Output& output) {
  ExpectOperands(args, 0, "no operands");
  // The port is opened only after the operands pass, so a usage error never touches the cable.
  const auto tool = ConnectOrReport(args.port, output);
  if (!tool) {
    return kExitFailed;
  }
  const std::optional<std::string> info = InformationOrReport(*tool, output);
  if (!info) {
    return kExitFailed;
  }
  // Control bytes from the transmitter become "?" before they reach the terminal.
  output.out << Printable(*info) << '\n';
  return kExitOk;
}

// Runs as the transfer dialog's "Read model names": the information first, then every slot,
// stopping at the first failure.
int RunNames(const TxArguments& args, Output& output) {
  ExpectOperands(args, 0, "no operands");
  const auto tool = ConnectOrReport(args.port, output);
  if (!tool) {
    return kExitFailed;
  }
  // The empty suffix makes each slot print as "N : name" as soon as its name arrives; the names
  // come through the lister, not through the outcome.
  SlotLister lister(output, "");
  const link::NamesOutcome outcome = link::ReadSlotNames(*tool, lister);
  lister.Clear();
  // On a failure the names printed so far stay on stdout, and the error goes to stderr.
  if (!outcome.complete) {
    output.err << outcome.error << '\n';
    return kExitFailed;
  }
  return kExitOk;
}

int RunRead(const TxArguments& args, Output& output) {
  const int slot = ExpectSlotAndFile(args);
  // Said before the port is opened, as every other command refuses an existing output.
  if (!MayWriteOrReport(args.operands[0], {}, args.force, output)) return kExitFailed;
  const auto tool = ConnectOrReport(args.port, output);
  if (!tool) {
    return kExitFailed;
  }
  // DownloadOrReport has printed the failure already.
  const std::optional<ModelRecord> record = DownloadOrReport(*tool, slot, output);
  // A failed save also exits 1, even though the slot was read.
  if (!record || !SaveOrReport(*record, args.operands[0], output)) {
    return kExitFailed;
  }
  // When the record itself goes to standard output, the note goes to standard error.
  (NamesStandardOutput(args.operands[0]) ? output.err : output.out)
      << args.operands[0] << ": slot " << slot << " (\"" << link::SlotNameOf(*record)
      << "\") downloaded\n";
  return kExitOk;
}

int RunWrite(const TxArguments& args, Output& output) {
  const int slot = ExpectSlotAndFile(args);
  // The file is loaded and checked before the port is opened, so a bad file never starts a
  // connection.
  const std::optional<ModelRecord> record = LoadOrReport(args.operands[0], output);
  if (!record) {
    return kExitFailed;
  }
  const auto tool = ConnectOrReport(args.port, output);
  if (!tool) {
    return kExitFailed;
  }
  Reporter reporter(output);
  // WriteSlot returns a message on failure and nothing on success.
  const std::optional<std::string> error = link::WriteSlot(*tool, slot, *record, reporter);
  reporter.Clear();
  // The transfer's message is printed on its own line after the progress line is cleared.
  if (error) {
    output.err << *error << '\n';
    return kExitFailed;
  }
  output.out << args.operands[0] << ": uploaded to slot " << slot << " (\""
             << link::SlotNameOf(*record) << "\")\n";
  return kExitOk;
}

// The files of a backup that DIR holds already: the slot files, then the index.
std::vector<std::string> BackupFilesIn(const std::filesystem::path& folder) {
  // The slot files come first, in the order SlotFilesIn gives them, then the index.
  std::vector<std::string> names;
  for (const int slot : link::SlotFilesIn(folder)) names.push_back(link::SlotFileName(slot));
  // The error_code overload does not throw, so a folder that cannot be checked counts as having no
  // index.
  std::error_code error;
  if (std::filesystem::exists(folder / link::kSlotIndexFileName, error)) {
    names.emplace_back(link::kSlotIndexFileName);
  }
  return names;
}

int RunBackup(const TxArguments& args, Output& output) {
  ExpectOperands(args, 1, "one folder");
  const std::filesystem::path folder = PathFromText(args.operands[0]);
  // Refused before the folder is created or the port opened; with slot01.bin and the index present
  // the message reads "slot01.bin and slots.txt exist; --force replaces them".
  if (const std::vector<std::string> existing = BackupFilesIn(folder);
      !existing.empty() && !args.force) {
    output.err << args.operands[0] << ": " << Listed(existing)
               << (existing.size() == 1 ? " exists; --force replaces it"
                                        : " exist; --force replaces them")
               << "\n";
    return kExitFailed;
  }
  std::error_code error;
  // create_directories succeeds when the folder already exists; only a real failure sets the
  // error.
  std::filesystem::create_directories(folder, error);
  if (error) {
    output.err << PathText(folder) << ": " << error.message() << '\n';
    return kExitFailed;
  }
  const auto tool = ConnectOrReport(args.port, output);
  if (!tool) {
    return kExitFailed;
  }
  SlotLister lister(output, "");
  const link::BackupOutcome outcome = link::BackupSlots(*tool, folder, lister);
  lister.Clear();
  // An index failure is reported alone, since each slot's failure has already gone to stderr
  // through the lister.
  if (outcome.index_error) {
    output.err << *outcome.index_error << '\n';
    return kExitFailed;
  }
  // The count of slots that failed, reported against all slots, as in "2 of 15 slots failed".
  if (outcome.failed > 0) {
    output.err << outcome.failed << " of " << kSlotCount << " slots failed\n";
    return kExitFailed;
  }
  return kExitOk;
}

int RunRestore(const TxArguments& args, Output& output) {
  ExpectOperands(args, 1, "one folder");
  const std::filesystem::path folder = PathFromText(args.operands[0]);
  // Either the slots of --slots, already checked by ParseTxArguments, or every slot file present
  // in the folder.
  std::set<int> slots;
  if (args.slots) {
    slots = ParseSlotList(*args.slots);
  } else {
    // Without --slots, a folder with no slot files is refused before anything connects.
    slots = link::SlotFilesIn(folder);
    if (slots.empty()) {
      output.err << PathText(folder) << ": no slot files (slot01.bin .. slot15.bin)\n";
      return kExitFailed;
    }
  }
  SlotLister lister(output, " uploaded");
  // Every file is checked before the first byte goes out, so a damaged one is never sent.
  const std::map<int, ModelRecord> records = link::LoadSlotFiles(folder, slots, lister);
  // Slots whose file is missing or refused count as failed; with --slots 1,3,5-7 (five slots) and
  // four files loaded, one has failed already.
  int failed = static_cast<int>(slots.size() - records.size());
  // When no file loaded, the port is never opened and every asked slot counts as failed.
  if (!records.empty()) {
    const auto tool = ConnectOrReport(args.port, output);
    if (!tool) {
      return kExitFailed;
    }
    // Upload failures are added to the load failures.
    failed += link::RestoreSlots(*tool, records, lister).failed;
    lister.Clear();
  }
  if (failed > 0) {
    // The total is the number of slots asked for, not every slot of the transmitter.
    output.err << failed << " of " << slots.size() << " slots failed\n";
    return kExitFailed;
  }
  return kExitOk;
}

using SubCommand = int (*)(const TxArguments&, Output&);

int RunTx(std::span<const std::string> args, Output& output) {
  // Built once, on the first call.
  static const std::map<std::string_view, SubCommand> kSubCommands = {
      {"info", RunInfo},   {"names", RunNames},   {"read", RunRead},
      {"write", RunWrite}, {"backup", RunBackup}, {"restore", RunRestore},
  };
  if (args.empty()) {
    throw UsageError("expected a transmitter command");
  }
  // status, push and pull get the raw arguments and parse their own options; the others share
  // kTransferOptions.
  for (const TxSubCommand& sync : TxSyncSubCommands()) {
    if (sync.name == args[0]) return sync.run(args.subspan(1), output);
  }
  const auto sub_command = kSubCommands.find(args[0]);
  if (sub_command == kSubCommands.end()) {
    throw UsageError("unknown transmitter command \"" + args[0] + "\"");
  }
  // Every one of these sub-commands accepts --slot, --slots and --force, even where it ignores
  // them, and ParseTxArguments requires --port.
  return sub_command->second(ParseTxArguments(args.subspan(1), kTransferOptions), output);
}

// The one "tx" entry; its run function dispatches on the sub-command name.
constexpr Command kTxCommands[] = {
    {"tx", "talk to a transmitter: info, names, read, write, backup, restore, status, push, pull",
     kTxHelp, RunTx},
};

}  // namespace

// The span refers to the static table, so it stays valid for the whole run.
std::span<const Command> TxCommands() { return kTxCommands; }

}  // namespace trimwell::cli
