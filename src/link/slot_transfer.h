// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#ifndef TRIMWELL_LINK_SLOT_TRANSFER_H_
#define TRIMWELL_LINK_SLOT_TRANSFER_H_

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/model_record.h"
#include "core/named_texts.h"
#include "library/slot_folder.h"
#include "link/tup02_tool.h"

namespace trimwell::link {

// Why a record that arrived is not used.
inline constexpr TextId kErrDataChecksum = TextId::kTransferChecksumError;
inline constexpr TextId kErrDataMagic = TextId::kTransferMagicError;

// A backup folder is a library folder: slot01.bin .. slot15.bin and the index of their names.
using library::kSlotIndexFileName;
using library::SlotFileName;
using library::SlotFilesIn;
using library::SlotNameOf;
static_assert(kSlotCount == library::kSlotCount);

// What a read record must pass before it is used.
enum class RecordCheck {
  kChecksum,          // the name of a slot is taken from any record with a right checksum
  kChecksumAndMagic,  // a record that replaces another or goes into a file is checked as a load
};

// The reason a record read from the transmitter must not be used, or nothing when it is sound.
// A record with blocks missing (the link goes by the EOT alone) fails here too, because the
// missing bytes are zero.
[[nodiscard]] std::optional<std::string_view> ReceivedRecordFault(const ModelRecord& record,
                                                                  RecordCheck check);

// Where a slot of a run failed.
enum class SlotStage {
  kRead,   // from the transmitter, or the record that came was unsound
  kSave,   // into a file
  kLoad,   // from a file
  kWrite,  // to the transmitter
};

// What a run over slots tells its caller while it goes. Every call comes from the thread that
// runs the transfer.
class SlotObserver {
 public:
  virtual ~SlotObserver() = default;

  virtual void InformationRead(const std::string& /*text*/) {}
  // A slot's transfer begins; its blocks follow.
  virtual void SlotStarted(int /*slot*/) {}
  virtual void BlocksDone(int /*slot*/, int /*done*/, int /*count*/) {}
  virtual void SlotSucceeded(int /*slot*/, const std::string& /*name*/) {}
  // message is the link's or the file system's text, naming the file where there is one.
  virtual void SlotFailed(int /*slot*/, SlotStage /*stage*/, const std::string& /*message*/) {}
  // Asked between blocks of a read and between slots; true stops the run.
  [[nodiscard]] virtual bool CancelRequested() const { return false; }
};

// One slot read and checked.
struct SlotRead {
  std::optional<ModelRecord> record;    // only a sound one
  std::optional<ModelRecord> received;  // what came, sound or not, when the transfer succeeded
  std::string error;                    // why there is no sound record
  bool cancelled = false;
};

[[nodiscard]] SlotRead ReadSlot(TUP02Tool& tool, int slot, RecordCheck check,
                                SlotObserver& observer);

// Writes one record; the link's error on failure, nothing on success.
[[nodiscard]] std::optional<std::string> WriteSlot(TUP02Tool& tool, int slot,
                                                   const ModelRecord& record,
                                                   SlotObserver& observer);

struct NamesOutcome {
  bool complete = false;
  bool cancelled = false;
  std::string error;  // the failure that stopped the run
};

// The information text, then the name of every slot in turn (InformationRead, SlotSucceeded),
// stopping at the first failure.
[[nodiscard]] NamesOutcome ReadSlotNames(TUP02Tool& tool, SlotObserver& observer);

struct BackupOutcome {
  std::vector<std::pair<int, std::string>> saved;  // slot and name, in slot order
  int failed = 0;
  bool cancelled = false;
  std::optional<std::string> index_error;  // the index file could not be written
};

// Reads all slots, then saves every sound one into folder (which must exist) and writes the
// index of the saved ones. A slot that fails is reported and the others go on. Nothing is
// written before the last slot was read, so a cancelled backup leaves the folder as it was.
[[nodiscard]] BackupOutcome BackupSlots(TUP02Tool& tool, const std::filesystem::path& folder,
                                        SlotObserver& observer);

// Loads and checks the files of the slots before anything is sent; a file that fails is
// reported (SlotStage::kLoad) and left out.
[[nodiscard]] std::map<int, ModelRecord> LoadSlotFiles(const std::filesystem::path& folder,
                                                       const std::set<int>& slots,
                                                       SlotObserver& observer);

struct RestoreOutcome {
  std::vector<std::pair<int, std::string>> written;  // slot and name, in slot order
  int failed = 0;
  bool cancelled = false;
};

// Writes the records in slot order; a slot that fails is reported and the others go on. A
// cancel stops the run between slots.
[[nodiscard]] RestoreOutcome RestoreSlots(TUP02Tool& tool,
                                          const std::map<int, ModelRecord>& records,
                                          SlotObserver& observer);

}  // namespace trimwell::link

#endif  // TRIMWELL_LINK_SLOT_TRANSFER_H_
