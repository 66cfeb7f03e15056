// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include "link/slot_transfer.h"

#include <algorithm>
#include <cstring>

#include "core/atomic_file.h"
#include "core/checksum.h"
#include "core/data_dictionary.h"
#include "core/model_file.h"

namespace trimwell::link {
namespace {

// Hands the tool's progress and cancel hooks to the observer for one slot, and takes them back
// afterwards, so the tool never calls an observer that has gone.
class SlotHooks {
 public:
  // Both lambdas hold the observer by reference; the destructor clears them so the tool keeps no
  // hook past this object's life.
  SlotHooks(TUP02Tool& tool, int slot, SlotObserver& observer) : tool_(tool) {
    tool_.SetProgressHandler(
        [slot, &observer](int done, int count) { observer.BlocksDone(slot, done, count); });
    tool_.SetCancelCheck([&observer] { return observer.CancelRequested(); });
  }
  ~SlotHooks() {
    tool_.SetProgressHandler({});
    tool_.SetCancelCheck({});
  }
  SlotHooks(const SlotHooks&) = delete;
  SlotHooks& operator=(const SlotHooks&) = delete;

 private:
  TUP02Tool& tool_;
};

}  // namespace

std::optional<std::string_view> ReceivedRecordFault(const ModelRecord& record, RecordCheck check) {
  // The checksum is tested first, so a record failing both checks reports the checksum error.
  if (!ChecksumValid(record)) {
    return Text(kErrDataChecksum);
  }
  constexpr std::string_view kMagic = "DV07";
  // kChecksum skips this test, so a record with a good checksum passes whatever its magic bytes
  // hold.
  if (check == RecordCheck::kChecksumAndMagic &&
      std::memcmp(record.data() + kMagicOffset, kMagic.data(), kMagic.size()) != 0) {
    return Text(kErrDataMagic);
  }
  return std::nullopt;
}

SlotRead ReadSlot(TUP02Tool& tool, int slot, RecordCheck check, SlotObserver& observer) {
  SlotRead result;
  observer.SlotStarted(slot);
  ModelRecord record{};
  bool read = false;
  {
    // The hooks live only for this block, so the checks below run with the tool's hooks already
    // cleared.
    const SlotHooks hooks(tool, slot, observer);
    read = tool.ReadModel(slot, record);
  }
  if (!read) {
    // A failed read while a cancel is asked counts as cancelled; its error text is still taken
    // from the tool.
    result.cancelled = observer.CancelRequested();
    result.error = tool.LastError();
    return result;
  }
  // received is set before the checks. For example, under kChecksumAndMagic, a good checksum with
  // other magic bytes returns received, no record and the magic error.
  result.received = record;
  if (const std::optional<std::string_view> fault = ReceivedRecordFault(record, check)) {
    result.error = *fault;
    return result;
  }
  result.record = record;
  return result;
}

std::optional<std::string> WriteSlot(TUP02Tool& tool, int slot, const ModelRecord& record,
                                     SlotObserver& observer) {
  observer.SlotStarted(slot);
  // Held until return, so the hooks cover the whole write.
  const SlotHooks hooks(tool, slot, observer);
  if (!tool.WriteModel(slot, record)) {
    return tool.LastError();
  }
  return std::nullopt;
}

NamesOutcome ReadSlotNames(TUP02Tool& tool, SlotObserver& observer) {
  NamesOutcome outcome;
  std::string information;
  // If the information cannot be read, no slot is read at all.
  if (!tool.GetInformation(information)) {
    outcome.error = tool.LastError();
    return outcome;
  }
  observer.InformationRead(information);
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    if (observer.CancelRequested()) {
      outcome.cancelled = true;
      return outcome;
    }
    // Only the checksum is checked, so names are listed even for records whose magic bytes differ.
    const SlotRead read = ReadSlot(tool, slot, RecordCheck::kChecksum, observer);
    if (read.cancelled) {
      outcome.cancelled = true;
      return outcome;
    }
    // Unlike a backup, one damaged record or link failure ends the whole listing.
    if (!read.record) {
      outcome.error = read.error;
      return outcome;
    }
    observer.SlotSucceeded(slot, SlotNameOf(*read.record));
  }
  outcome.complete = true;
  return outcome;
}

BackupOutcome BackupSlots(TUP02Tool& tool, const std::filesystem::path& folder,
                          SlotObserver& observer) {
  BackupOutcome outcome;
  std::map<int, ModelRecord> records;
  // Every slot is read before any file is saved, so a cancel during reading leaves the folder
  // untouched.
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    if (observer.CancelRequested()) {
      outcome.cancelled = true;
      return outcome;
    }
    const SlotRead read = ReadSlot(tool, slot, RecordCheck::kChecksumAndMagic, observer);
    if (read.cancelled) {
      outcome.cancelled = true;
      return outcome;
    }
    // A damaged record or a link failure is counted and skipped; reading goes on with the next
    // slot.
    if (!read.record) {
      ++outcome.failed;
      observer.SlotFailed(slot, SlotStage::kRead, read.error);
      continue;
    }
    records.emplace(slot, *read.record);
  }
  std::string index;
  for (const auto& [slot, record] : records) {
    try {
      SaveModelFile(record, folder / SlotFileName(slot));
    } catch (const FileError& error) {
      ++outcome.failed;
      observer.SlotFailed(slot, SlotStage::kSave, error.what());
      continue;
    }
    const std::string name = SlotNameOf(record);
    // Each index line is the slot number, " : " and the name, in ascending slot order from the
    // map.
    index += std::to_string(slot) + " : " + name + "\n";
    outcome.saved.emplace_back(slot, name);
    observer.SlotSucceeded(slot, name);
  }
  const std::filesystem::path index_file = folder / kSlotIndexFileName;
  try {
    // The index is written even when nothing was saved, and then holds no lines; its failure goes
    // to index_error and is not counted in failed.
    WriteFileAtomically(index_file, index);
  } catch (const FileError& error) {
    outcome.index_error = PathText(index_file) + ": " + error.what();
  }
  return outcome;
}

std::map<int, ModelRecord> LoadSlotFiles(const std::filesystem::path& folder,
                                         const std::set<int>& slots, SlotObserver& observer) {
  std::map<int, ModelRecord> records;
  // The set is ordered, so slots load in ascending order; a slot that fails is reported and left
  // out of the returned map.
  for (const int slot : slots) {
    const std::filesystem::path file = folder / SlotFileName(slot);
    ModelRecord record{};
    try {
      const LoadResult result = LoadModelFile(record, file);
      if (result == LoadResult::Loaded) {
        records.emplace(slot, record);
        continue;
      }
      // A load that ends without an exception but not Loaded gets the file's path in front of its
      // message.
      observer.SlotFailed(slot, SlotStage::kLoad,
                          PathText(file) + ": " + LoadResultText(result, PathText(file)));
    } catch (const FileError& error) {
      observer.SlotFailed(slot, SlotStage::kLoad, error.what());  // the message names the file
    }
  }
  return records;
}

RestoreOutcome RestoreSlots(TUP02Tool& tool, const std::map<int, ModelRecord>& records,
                            SlotObserver& observer) {
  RestoreOutcome outcome;
  // Slots are written in ascending order. Unlike Push, a failed write is counted and the next slot
  // is still tried.
  for (const auto& [slot, record] : records) {
    if (observer.CancelRequested()) {
      outcome.cancelled = true;
      return outcome;
    }
    if (const std::optional<std::string> error = WriteSlot(tool, slot, record, observer)) {
      ++outcome.failed;
      observer.SlotFailed(slot, SlotStage::kWrite, *error);
      continue;
    }
    const std::string name = SlotNameOf(record);
    outcome.written.emplace_back(slot, name);
    observer.SlotSucceeded(slot, name);
  }
  return outcome;
}

}  // namespace trimwell::link
