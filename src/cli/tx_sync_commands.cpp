// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

// tx status, push and pull: a library folder against the transmitter's slots.

#include <algorithm>
#include <array>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "cli/tx_support.h"
#include "core/atomic_file.h"
#include "link/slot_sync.h"
#include "textform/model_diff.h"

namespace trimwell::cli {
namespace {

using library::SlotFile;
using link::SlotStatus;

// "--slots" carries a value, read as args.slots and parsed as a slot list; "--diff" and
// "--dry-run" are plain flags.
constexpr OptionSpec kStatusOptions[] = {{"--slots", true}, {"--diff"}};
constexpr OptionSpec kPushPullOptions[] = {{"--slots", true}, {"--dry-run"}};

constexpr std::size_t kNameColumn = 7;  // "damaged"

// A missing file shows as "-" and a damaged one as "damaged"; only a sound file shows its own
// name.
std::string FolderName(const SlotFile& file) {
  switch (file.state) {
    case SlotFile::State::kMissing:
      return "-";
    case SlotFile::State::kDamaged:
      return "damaged";
    case SlotFile::State::kSound:
      break;
  }
  return file.name;
}

// An empty transmitter record shows as "damaged", matching the folder side's word.
std::string TransmitterName(const SlotStatus& status) {
  return status.transmitter ? status.TransmitterName() : "damaged";
}

// Chooses singular or plural by count: {3} gives "slot 3", while {3, 5} gives "slots " followed by
// Listed of "3" and "5".
std::string SlotsText(const std::vector<int>& slots) {
  std::vector<std::string> numbers;
  for (const int slot : slots) numbers.push_back(std::to_string(slot));
  return (slots.size() == 1 ? "slot " : "slots ") + Listed(numbers);
}

// The folder and the transmitter's slots, read and compared; nothing after a reported failure.
std::optional<std::vector<SlotStatus>> StatusOrReport(const TxArguments& args,
                                                      const library::SlotFolder& folder,
                                                      Output& output) {
  // Connects before anything is read, and a failed connection has already been reported. Without
  // --slots an empty set is passed to ReadStatus. The reporter is cleared before the caller prints
  // anything.
  const auto tool = ConnectOrReport(args.port, output);
  if (!tool) return std::nullopt;
  const std::set<int> slots = args.slots ? ParseSlotList(*args.slots) : std::set<int>{};
  Reporter reporter(output);
  link::StatusOutcome outcome = link::ReadStatus(*tool, folder, slots, reporter);
  reporter.Clear();
  if (!outcome.complete) return std::nullopt;  // the reporter has said why
  return std::move(outcome.status);
}

// Exactly one operand is expected: the folder.
library::SlotFolder FolderOf(const TxArguments& args) {
  ExpectOperands(args, 1, "one folder");
  return library::SlotFolder(PathFromText(args.operands[0]));
}

// The error_code form makes a failed check a plain "no such folder" message instead of a thrown
// exception.
bool IsFolderOrReport(const library::SlotFolder& folder, Output& output) {
  std::error_code error;
  if (std::filesystem::is_directory(folder.Path(), error)) return true;
  output.err << PathText(folder.Path()) << ": no such folder\n";
  return false;
}

// Checks the folder before connecting, so a wrong folder fails without touching the transmitter.
// Prints one row per slot that ReadStatus returned: the slot number, the folder's name, the
// transmitter's name and the comparison word.
int RunStatus(std::span<const std::string> raw, Output& output) {
  const TxArguments args = ParseTxArguments(raw, kStatusOptions);
  const library::SlotFolder folder = FolderOf(args);
  if (!IsFolderOrReport(folder, output)) return kExitFailed;
  const std::optional<std::vector<SlotStatus>> status = StatusOrReport(args, folder, output);
  if (!status) return kExitFailed;
  for (const SlotStatus& slot : *status) {
    // Slot numbers below 10 get a leading space so that one-digit and two-digit numbers line up,
    // for example " 4" and "12".
    output.out << (slot.slot < 10 ? " " : "") << slot.slot << "  "
               << PaddedName(FolderName(slot.folder), kNameColumn) << "  "
               << PaddedName(TransmitterName(slot), kNameColumn) << "  "
               << link::ComparisonWord(slot.comparison) << '\n';
    // A difference list needs both records, so it is printed only for a sound folder file and a
    // slot the transmitter returned.
    if (args.diff && slot.folder.IsSound() && slot.transmitter) {
      for (const FieldDifference& difference :
           DiffRecords(*slot.folder.record, *slot.transmitter)) {
        output.out << "    " << difference.name << ": " << difference.first << " -> "
                   << difference.second << '\n';
      }
    }
  }
  return kExitOk;
}

// Slots left out of a plan because one side is damaged: said, and the command fails.
bool ReportDamaged(const std::vector<SlotStatus>& status, bool folder_side, Output& output) {
  bool any = false;
  for (const SlotStatus& slot : status) {
    if (slot.comparison == link::Comparison::kSame) continue;
    if (folder_side && slot.folder.state == SlotFile::State::kDamaged) {
      output.err << slot.folder.fault << "; slot " << slot.slot << " not written\n";
      any = true;
    } else if (!folder_side && !slot.transmitter) {
      output.err << "slot " << slot.slot << ": " << slot.transmitter_fault << "; not taken\n";
      any = true;
    }
  }
  return any;
}

// Walks the status in its own order and prints only the slots in the plan. A push shows the
// folder's name and a pull shows the transmitter's name.
void PrintPlan(const std::vector<SlotStatus>& status, const std::vector<int>& plan, bool push,
               Output& output) {
  for (const SlotStatus& slot : status) {
    if (std::find(plan.begin(), plan.end(), slot.slot) == plan.end()) continue;
    output.out << slot.slot << " : " << (push ? slot.folder.name : slot.TransmitterName())
               << (push ? " would be written\n" : " would be taken\n");
  }
}

int RunPush(std::span<const std::string> raw, Output& output) {
  const TxArguments args = ParseTxArguments(raw, kPushPullOptions);
  library::SlotFolder folder = FolderOf(args);
  if (!IsFolderOrReport(folder, output)) return kExitFailed;
  const auto tool = ConnectOrReport(args.port, output);
  if (!tool) return kExitFailed;
  const std::set<int> slots = args.slots ? ParseSlotList(*args.slots) : std::set<int>{};
  Reporter reporter(output);
  const link::StatusOutcome read = link::ReadStatus(*tool, folder, slots, reporter);
  reporter.Clear();
  if (!read.complete) return kExitFailed;
  // Damaged files are reported before the plan runs, but the remaining slots are still written.
  const bool damaged = ReportDamaged(read.status, true, output);
  const std::vector<int> plan = link::PushPlan(read.status);
  if (plan.empty()) {
    output.out << "nothing to write\n";
  } else if (args.dry_run) {
    PrintPlan(read.status, plan, true, output);
  } else {
    // The lister prints each slot as Push writes it, with the word " written".
    SlotLister lister(output, " written");
    const link::SyncOutcome outcome = link::Push(*tool, folder, read.status, plan, lister);
    lister.Clear();
    if (outcome.history) {
      output.out << "replaced records kept in " << PathText(*outcome.history) << '\n';
    }
    if (!outcome.error.empty() || outcome.cancelled) {
      // The general error is printed only when Push names no failed slot.
      if (!outcome.failed_slot) output.err << outcome.error << '\n';
      std::vector<int> written;
      for (const auto& [slot, name] : outcome.done) written.push_back(slot);
      // The unwritten part is the plan's tail after as many slots as were done. For a plan {2, 5,
      // 7} with one slot done, the tail is {5, 7}.
      const std::vector<int> left(plan.begin() + static_cast<std::ptrdiff_t>(written.size()),
                                  plan.end());
      output.err << "push stopped: " << (written.empty() ? "nothing" : SlotsText(written))
                 << " written, " << SlotsText(left) << " not written\n";
      return kExitFailed;
    }
  }
  return damaged ? kExitFailed : kExitOk;
}

int RunPull(std::span<const std::string> raw, Output& output) {
  const TxArguments args = ParseTxArguments(raw, kPushPullOptions);
  library::SlotFolder folder = FolderOf(args);
  const std::optional<std::vector<SlotStatus>> status = StatusOrReport(args, folder, output);
  if (!status) return kExitFailed;
  const bool damaged = ReportDamaged(*status, false, output);
  const std::vector<int> plan = link::PullPlan(*status);
  if (plan.empty()) {
    output.out << "nothing to take\n";
  } else if (args.dry_run) {
    PrintPlan(*status, plan, false, output);
  } else {
    // Pull works from the records already read into the status and needs no connection.
    const link::SyncOutcome outcome = link::Pull(folder, *status, plan);
    // Any error fails the command before the taken slots are listed.
    if (!outcome.error.empty()) {
      output.err << outcome.error << '\n';
      return kExitFailed;
    }
    for (const auto& [slot, name] : outcome.done) output.out << slot << " : " << name << " taken\n";
    if (outcome.history) {
      output.out << "replaced files kept in " << PathText(*outcome.history) << '\n';
    }
  }
  return damaged ? kExitFailed : kExitOk;
}

// Maps each subcommand word to its runner; TxSyncSubCommands exposes this table.
constexpr std::array kSyncSubCommands{
    TxSubCommand{"status", RunStatus},
    TxSubCommand{"push", RunPush},
    TxSubCommand{"pull", RunPull},
};

}  // namespace

std::span<const TxSubCommand> TxSyncSubCommands() { return kSyncSubCommands; }

}  // namespace trimwell::cli
