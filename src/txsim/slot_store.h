// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#ifndef TRIMWELL_TXSIM_SLOT_STORE_H_
#define TRIMWELL_TXSIM_SLOT_STORE_H_

#include <array>
#include <filesystem>
#include <optional>
#include <ostream>

#include "core/model_record.h"

namespace trimwell::txsim {

inline constexpr int kSlotCount = 15;

// The transmitter's fifteen model slots, in memory or as files slot01.bin .. slot15.bin in a
// folder, so what a program uploaded can be looked at with the model tools afterwards.
class SlotStore {
 public:
  // Without a folder every slot starts as a default record named "SIM01" .. "SIM15". With one,
  // a slot file of the record's size is served as it is, even with a wrong checksum, so tests can
  // offer damaged records; a missing file is created with the default record.
  SlotStore(std::optional<std::filesystem::path> folder, std::ostream& log);

  // slot counts from 1.
  [[nodiscard]] const ModelRecord& Get(int slot) const { return slots_.at(slot - 1); }
  void Put(int slot, const ModelRecord& record);

  [[nodiscard]] static std::filesystem::path FileName(int slot);

 private:
  std::optional<std::filesystem::path> folder_;
  std::array<ModelRecord, kSlotCount> slots_{};
};

}  // namespace trimwell::txsim

#endif  // TRIMWELL_TXSIM_SLOT_STORE_H_
