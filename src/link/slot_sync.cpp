// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include "link/slot_sync.h"

#include <algorithm>
#include <map>

#include "core/atomic_file.h"
#include "core/model_file.h"

namespace trimwell::link {
namespace {

const SlotStatus& StatusOf(const std::vector<SlotStatus>& status, int slot) {
  // A linear search of the status list; a planned slot that the list lacks throws
  // invalid_argument.
  const auto found = std::find_if(status.begin(), status.end(),
                                  [slot](const SlotStatus& s) { return s.slot == slot; });
  if (found == status.end())
    throw std::invalid_argument("slot " + std::to_string(slot) + " was not read");
  return *found;
}

}  // namespace

std::string_view ComparisonWord(Comparison comparison) {
  switch (comparison) {
    case Comparison::kSame:
      return "same";
    case Comparison::kDiffers:
      return "differs";
    case Comparison::kMissing:
      return "missing";
  }
  // Reached only for a value outside the enum, which gets an empty word.
  return {};
}

std::string SlotStatus::TransmitterName() const {
  // Empty when no sound record came, including when a damaged one did.
  return transmitter ? SlotNameOf(*transmitter) : std::string();
}

Comparison Compare(const SlotFile& folder, const std::optional<ModelRecord>& transmitter) {
  // A missing file wins over every other case, even when the transmitter's record is sound.
  if (folder.state == SlotFile::State::kMissing) return Comparison::kMissing;
  // Only a sound file equal to a sound record gives kSame; a damaged file, or a missing or damaged
  // record, gives kDiffers.
  if (folder.IsSound() && transmitter && RecordsEqual(*folder.record, *transmitter)) {
    return Comparison::kSame;
  }
  return Comparison::kDiffers;
}

StatusOutcome ReadStatus(TUP02Tool& tool, const SlotFolder& folder, const std::set<int>& asked,
                         SlotObserver& observer) {
  StatusOutcome outcome;
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    // An empty set means every slot from 1 to kSlotCount; numbers outside that range are never
    // visited.
    if (!asked.empty() && !asked.contains(slot)) continue;
    if (observer.CancelRequested()) {
      outcome.cancelled = true;
      return outcome;
    }
    const SlotRead read = ReadSlot(tool, slot, RecordCheck::kChecksumAndMagic, observer);
    // Nothing received means the link failed, and the reading ends. A record that came but failed
    // its checks goes on, with transmitter empty and its fault kept.
    if (!read.received) {
      outcome.cancelled = read.cancelled;
      outcome.error = read.error;
      // A cancel shows only through cancelled, not as a slot failure.
      if (!read.cancelled) observer.SlotFailed(slot, SlotStage::kRead, read.error);
      return outcome;
    }
    SlotStatus status;
    status.slot = slot;
    status.folder = folder.Read(slot);
    status.transmitter = read.record;
    status.received = read.received;
    status.transmitter_fault = read.record ? std::string() : read.error;
    status.comparison = Compare(status.folder, status.transmitter);
    observer.SlotSucceeded(slot, status.TransmitterName());
    outcome.status.push_back(std::move(status));
  }
  // Only a run that visited every asked slot is complete; an early return leaves the slots read so
  // far in status.
  outcome.complete = true;
  return outcome;
}

std::vector<int> PushPlan(const std::vector<SlotStatus>& status) {
  std::vector<int> plan;
  for (const SlotStatus& slot : status) {
    // A missing or damaged file is never pushed, even when the transmitter's slot differs.
    if (slot.folder.IsSound() && slot.comparison == Comparison::kDiffers) plan.push_back(slot.slot);
  }
  return plan;
}

std::vector<int> PullPlan(const std::vector<SlotStatus>& status) {
  std::vector<int> plan;
  for (const SlotStatus& slot : status) {
    // Missing folder files are included, so a slot whose file is missing but whose record is sound
    // is pulled and never pushed.
    if (slot.transmitter && slot.comparison != Comparison::kSame) plan.push_back(slot.slot);
  }
  return plan;
}

SyncOutcome Push(TUP02Tool& tool, SlotFolder& folder, const std::vector<SlotStatus>& status,
                 const std::vector<int>& plan, SlotObserver& observer) {
  SyncOutcome outcome;
  std::map<int, std::vector<std::uint8_t>> replaced;
  for (const int slot : plan) {
    // Every planned slot is checked before anything is kept or written, so a bad plan throws with
    // the folder and transmitter untouched.
    const SlotStatus& slot_status = StatusOf(status, slot);
    if (!slot_status.folder.IsSound()) {
      throw std::invalid_argument(slot_status.folder.fault.empty()
                                      ? "slot " + std::to_string(slot) + " has no file"
                                      : slot_status.folder.fault);
    }
    // The received bytes are kept even when they failed their checks, since the write replaces
    // them either way.
    if (slot_status.received) {
      replaced.emplace(slot, std::vector<std::uint8_t>(slot_status.received->begin(),
                                                       slot_status.received->end()));
    }
  }
  try {
    // This runs before the first write; if keeping fails, the function returns with nothing
    // written.
    outcome.history = folder.Keep(replaced);
  } catch (const FileError& error) {
    // Nothing is written to the transmitter unless what it holds is kept.
    outcome.error = error.what();
    return outcome;
  }
  for (const int slot : plan) {
    // A cancel is checked between slots, not during one; slots already written stay listed in
    // done.
    if (observer.CancelRequested()) {
      outcome.cancelled = true;
      return outcome;
    }
    const ModelRecord& record = *StatusOf(status, slot).folder.record;
    if (const std::optional<std::string> error = WriteSlot(tool, slot, record, observer)) {
      outcome.failed_slot = slot;
      outcome.error = *error;
      // A failed write stops the push; the later planned slots are not tried.
      observer.SlotFailed(slot, SlotStage::kWrite, *error);
      return outcome;
    }
    outcome.done.emplace_back(slot, SlotNameOf(record));
    observer.SlotSucceeded(slot, SlotNameOf(record));
  }
  return outcome;
}

SyncOutcome Pull(SlotFolder& folder, const std::vector<SlotStatus>& status,
                 const std::vector<int>& plan) {
  SyncOutcome outcome;
  std::map<int, std::optional<ModelRecord>> records;
  for (const int slot : plan) {
    const SlotStatus& slot_status = StatusOf(status, slot);
    // A planned slot without a sound record throws with its fault text before the folder is
    // touched.
    if (!slot_status.transmitter) throw std::invalid_argument(slot_status.transmitter_fault);
    records.emplace(slot, slot_status.transmitter);
  }
  // An empty plan writes nothing and leaves history unset.
  if (records.empty()) return outcome;
  try {
    outcome.history = folder.Write(records);
  } catch (const FileError& error) {
    outcome.error = error.what();
    return outcome;
  }
  // done follows the map, so it is in ascending slot order whatever the plan order: plan {7, 2}
  // lists 2, then 7.
  for (const auto& [slot, record] : records) outcome.done.emplace_back(slot, SlotNameOf(*record));
  return outcome;
}

}  // namespace trimwell::link
