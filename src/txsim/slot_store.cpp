// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include "txsim/slot_store.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include "core/atomic_file.h"
#include "core/checksum.h"
#include "core/model_file.h"

namespace trimwell::txsim {
namespace {

// Odd slots get a Heli record and even slots an Aero one, named "SIM" plus the slot in two digits:
// slot 7 becomes "SIM07".
ModelRecord DefaultRecord(int slot) {
  ModelRecord record{};
  InitRecord(record, slot % 2 == 1 ? ModelType::Heli : ModelType::Aero);
  std::array<char, kNameSize + 1> name{};
  std::snprintf(name.data(), name.size(), "SIM%02d", slot);
  std::copy_n(name.begin(), kNameSize, record.begin() + kNameOffset);
  // The checksum is computed once the type and the name are in place, then stored low byte first:
  // 0x12345678 is written as 78 56 34 12.
  const std::uint32_t checksum = ComputeChecksum(record);
  for (int i = 0; i < 4; ++i) {
    record[kChecksumOffset + i] = static_cast<std::uint8_t>(checksum >> (8 * i));
  }
  return record;
}

// Returns nothing for a file that cannot be opened or is not exactly kRecordSize bytes long. The
// contents, checksum included, are not checked.
std::optional<ModelRecord> ReadRecordFile(const std::filesystem::path& path) {
  std::ifstream stream(path, std::ios::binary);
  if (!stream) {
    return std::nullopt;
  }
  const std::vector<char> bytes{std::istreambuf_iterator<char>(stream),
                                std::istreambuf_iterator<char>()};
  if (bytes.size() != kRecordSize) {
    return std::nullopt;
  }
  ModelRecord record{};
  std::transform(bytes.begin(), bytes.end(), record.begin(),
                 [](char c) { return static_cast<std::uint8_t>(c); });
  return record;
}

}  // namespace

// A file of another size is only logged and is left as it is on disk, so the next start reports it
// again.
SlotStore::SlotStore(std::optional<std::filesystem::path> folder, std::ostream& log)
    : folder_(std::move(folder)) {
  if (folder_) {
    std::filesystem::create_directories(*folder_);
  }
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    ModelRecord& record = slots_[slot - 1];
    if (!folder_) {
      record = DefaultRecord(slot);
      continue;
    }
    const std::filesystem::path path = *folder_ / FileName(slot);
    if (const std::optional<ModelRecord> loaded = ReadRecordFile(path)) {
      record = *loaded;
      continue;
    }
    if (std::filesystem::exists(path)) {
      log << "txsim: " << path.string() << " is not a " << kRecordSize
          << "-byte record; serving the default record instead\n";
      record = DefaultRecord(slot);
      continue;
    }
    record = DefaultRecord(slot);
    WriteFileAtomically(path, record);
  }
}

// A slot outside 1..15 makes at() throw std::out_of_range before any file is written.
void SlotStore::Put(int slot, const ModelRecord& record) {
  slots_.at(slot - 1) = record;
  if (folder_) {
    WriteFileAtomically(*folder_ / FileName(slot), record);
  }
}

// Slot 7 gives "slot07.bin".
std::filesystem::path SlotStore::FileName(int slot) {
  std::array<char, 16> name{};
  std::snprintf(name.data(), name.size(), "slot%02d.bin", slot);
  return name.data();
}

}  // namespace trimwell::txsim
