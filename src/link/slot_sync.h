// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#ifndef TRIMWELL_LINK_SLOT_SYNC_H_
#define TRIMWELL_LINK_SLOT_SYNC_H_

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "library/slot_folder.h"
#include "link/slot_transfer.h"
#include "link/tup02_tool.h"

namespace trimwell::link {

using library::SlotFile;
using library::SlotFolder;

// How a slot of the folder stands against the same slot of the transmitter.
enum class Comparison {
  kSame,     // the folder's file holds the transmitter's record byte for byte
  kDiffers,  // the two differ, or one of them is damaged
  kMissing,  // the folder has no file for the slot
};

// The word the command line prints for it: "same", "differs", "missing".
[[nodiscard]] std::string_view ComparisonWord(Comparison comparison);

struct SlotStatus {
  int slot = 0;
  SlotFile folder;
  std::optional<ModelRecord> transmitter;  // a sound record only
  std::optional<ModelRecord> received;     // what came, sound or not: kept before a push
  std::string transmitter_fault;           // why what came is not used
  Comparison comparison = Comparison::kMissing;

  [[nodiscard]] std::string TransmitterName() const;
};

[[nodiscard]] Comparison Compare(const SlotFile& folder,
                                 const std::optional<ModelRecord>& transmitter);

struct StatusOutcome {
  std::vector<SlotStatus> status;  // in slot order, those asked for
  bool complete = false;
  bool cancelled = false;
  std::string error;  // the link failure that stopped the reading
};

// Reads the asked slots from the transmitter (all when `asked` is empty) and compares each with
// the folder's file. A record that arrives damaged is marked and the reading goes on; a link
// failure stops it.
[[nodiscard]] StatusOutcome ReadStatus(TUP02Tool& tool, const SlotFolder& folder,
                                       const std::set<int>& asked, SlotObserver& observer);

// The slots a push would write: the folder's file is sound and not the same as the transmitter's.
[[nodiscard]] std::vector<int> PushPlan(const std::vector<SlotStatus>& status);
// The slots a pull would take: the transmitter's record is sound and the folder's file is not
// the same (or missing).
[[nodiscard]] std::vector<int> PullPlan(const std::vector<SlotStatus>& status);

struct SyncOutcome {
  std::vector<std::pair<int, std::string>> done;  // slot and name, in the order done
  std::optional<int> failed_slot;                 // where a push stopped
  std::string error;                              // why
  bool cancelled = false;
  std::optional<std::filesystem::path> history;  // where the replaced records were kept
};

// Writes the planned slots to the transmitter in slot order, after keeping the transmitter's
// present record of each under the folder's history. Stops at the first failure or a cancel;
// what was written stays written and is listed.
[[nodiscard]] SyncOutcome Push(TUP02Tool& tool, SlotFolder& folder,
                               const std::vector<SlotStatus>& status, const std::vector<int>& plan,
                               SlotObserver& observer);

// Takes the planned slots' transmitter records into the folder as one change, which keeps the
// files it replaces under the folder's history.
[[nodiscard]] SyncOutcome Pull(SlotFolder& folder, const std::vector<SlotStatus>& status,
                               const std::vector<int>& plan);

}  // namespace trimwell::link

#endif  // TRIMWELL_LINK_SLOT_SYNC_H_
