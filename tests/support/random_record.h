// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#ifndef TRIMWELL_TESTS_SUPPORT_RANDOM_RECORD_H_
#define TRIMWELL_TESTS_SUPPORT_RANDOM_RECORD_H_

#include <cstdint>
#include <random>

#include "core/data_dictionary.h"
#include "core/model_file.h"
#include "core/model_record.h"

namespace trimwell::testing {

// Seed 0: a new model of the type. Any other seed: random bytes with the magic and the type in
// place, so values lie beyond every range, off every step, with fractions of tenths where a
// control shows whole numbers.
inline ModelRecord RandomRecord(ModelType type, unsigned seed) {
  ModelRecord record{};
  if (seed == 0) {
    InitRecord(record, type);
    return record;
  }
  std::mt19937 random(seed);
  for (auto& byte : record) byte = static_cast<std::uint8_t>(random());
  SetValueAt(record, kMagicOffset, FieldValue{"DV07"});
  SetValueAt(record, kModelTypeOffset, FieldValue{type == ModelType::Heli ? 0 : 1});
  return record;
}

}  // namespace trimwell::testing

#endif  // TRIMWELL_TESTS_SUPPORT_RANDOM_RECORD_H_
