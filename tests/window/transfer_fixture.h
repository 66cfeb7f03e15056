// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#ifndef TRIMWELL_TESTS_WINDOW_TRANSFER_FIXTURE_H_
#define TRIMWELL_TESTS_WINDOW_TRANSFER_FIXTURE_H_

#include <QAbstractButton>
#include <QComboBox>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "core/checksum.h"
#include "core/model_file.h"
#include "link/simulator_process.h"
#include "support/temp_dir.h"
#include "transfer/transfer_dialog.h"

namespace trimwell::testing {

inline std::string SlotFile(int slot) {
  std::array<char, 16> name{};
  std::snprintf(name.data(), name.size(), "slot%02d.bin", slot);
  return name.data();
}

// Stores the checksum low byte first in the four bytes at kChecksumOffset, so 0x11223344 is
// written as 44 33 22 11; call it after every other change so the stored value matches the record.
inline void Seal(ModelRecord& record) {
  const std::uint32_t checksum = ComputeChecksum(record);
  for (int i = 0; i < 4; ++i) {
    record[kChecksumOffset + i] = static_cast<std::uint8_t>(checksum >> (8 * i));
  }
}

// A sound record whose name field holds exactly the five bytes given, unlike any other seed's.
inline ModelRecord SlotRecord(std::string_view name_bytes, int seed) {
  // Even seeds give a Heli record and odd seeds an Aero one; byte 100 takes the seed's low byte so
  // records of different seeds differ; copy_n reads kNameSize bytes, so name_bytes must hold at
  // least that many.
  ModelRecord record{};
  InitRecord(record, seed % 2 == 0 ? ModelType::Heli : ModelType::Aero);
  std::copy_n(name_bytes.begin(), kNameSize, record.begin() + kNameOffset);
  record[100] = static_cast<std::uint8_t>(seed);
  Seal(record);
  return record;
}

inline std::string SeedName(int seed) {
  std::array<char, 8> name{};
  // Keeps four digits of the seed: 7 gives "R0007" and 12345 gives "R2345", five characters that
  // fit the buffer with the terminator.
  std::snprintf(name.data(), name.size(), "R%04d", seed % 10000);
  return name.data();
}

inline ModelRecord SeedRecord(int seed) { return SlotRecord(SeedName(seed), seed); }

// Every slot of a simulator's folder: SeedRecord(seed_base + slot).
inline void FillSlots(const TempDir& dir, int seed_base) {
  // Slots run 1 to 15, so seed_base 100 puts seed 101 in slot01.bin and seed 115 in slot15.bin.
  for (int slot = 1; slot <= 15; ++slot) {
    WriteBytes(dir / SlotFile(slot), SeedRecord(seed_base + slot));
  }
}

inline std::vector<std::uint8_t> Bytes(const ModelRecord& record) {
  return {record.begin(), record.end()};
}

template <typename T>
T* Child(QObject& parent, const char* name) {
  T* child = parent.findChild<T*>(QString::fromLatin1(name));
  // Returns nullptr after the warning, and the helpers below dereference the result directly.
  if (child == nullptr) qWarning("no child %s", name);
  return child;
}

// Clicks a button of the dialog and waits until the transfer it started has ended.
inline bool RunTransfer(TfrmDevo7Transfer& dialog, const char* button) {
  // The spy exists before the click, so an end signalled during click() is still counted; if the
  // dialog is no longer busy the result is whether that happened, otherwise it waits up to 30
  // seconds.
  QSignalSpy ended(&dialog, &TfrmDevo7Transfer::transferEnded);
  Child<QAbstractButton>(dialog, button)->click();
  if (!dialog.Busy()) return ended.count() > 0;
  return ended.wait(30000);
}

inline void SelectSlot(TfrmDevo7Transfer& dialog, int slot) {
  Child<QAbstractButton>(dialog, ("rgModelsItem" + std::to_string(slot)).c_str())->click();
}

inline void TypePort(TfrmDevo7Transfer& dialog, const std::string& port) {
  // Sets the edit text rather than picking an item, so a port missing from the list can be given.
  Child<QComboBox>(dialog, "cbPort")->setEditText(QString::fromStdString(port));
}

}  // namespace trimwell::testing

#endif  // TRIMWELL_TESTS_WINDOW_TRANSFER_FIXTURE_H_
