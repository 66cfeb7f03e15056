// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#ifndef TRIMWELL_TESTS_SUPPORT_DISTINCT_RECORD_H_
#define TRIMWELL_TESTS_SUPPORT_DISTINCT_RECORD_H_

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "core/checksum.h"
#include "core/model_file.h"

namespace trimwell::testing {

// A sound record that differs from every other seed's, named "R" and the seed's four digits;
// even seeds are Heli models, odd ones Aero.
inline ModelRecord DistinctRecord(int seed) {
  ModelRecord record{};
  InitRecord(record, seed % 2 == 0 ? ModelType::Heli : ModelType::Aero);
  std::array<char, kNameSize + 1> name{};
  std::snprintf(name.data(), name.size(), "R%04u", static_cast<unsigned>(seed) % 10000u);
  std::copy_n(name.begin(), kNameSize, record.begin() + kNameOffset);
  record[100] = static_cast<std::uint8_t>(seed);
  const std::uint32_t checksum = ComputeChecksum(record);
  for (int i = 0; i < 4; ++i) {
    record[kChecksumOffset + i] = static_cast<std::uint8_t>(checksum >> (8 * i));
  }
  return record;
}

inline std::string DistinctName(int seed) {
  std::array<char, kNameSize + 1> name{};
  std::snprintf(name.data(), name.size(), "R%04u", static_cast<unsigned>(seed) % 10000u);
  return name.data();
}

// The record with one byte flipped: its checksum no longer holds.
inline ModelRecord Damaged(ModelRecord record) {
  record[200] ^= 0x01;
  return record;
}

inline std::vector<std::uint8_t> Bytes(const ModelRecord& record) {
  return {record.begin(), record.end()};
}

}  // namespace trimwell::testing

#endif  // TRIMWELL_TESTS_SUPPORT_DISTINCT_RECORD_H_
