// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

#include "core/data_dictionary.h"
#include "core/model_file.h"

// Loads arbitrary bytes as a model file, then decodes and shows every field of the bytes' model
// type as the list and the CLI would, whether the load passed or not, so every field decoder sees
// hostile bytes and not only those with a valid checksum.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  trimwell::ModelRecord record{};
  if (trimwell::LoadModelBytes(record, std::span(data, size)) != trimwell::LoadResult::Loaded) {
    std::copy_n(data, std::min(size, trimwell::kRecordSize), record.begin());
  }
  const trimwell::ModelType type = trimwell::ModelTypeOf(record);
  for (const trimwell::FieldDescriptor& descriptor : trimwell::DataDictionary()) {
    if (descriptor.IsHeader() || !descriptor.AppliesTo(type)) continue;
    const trimwell::FieldValue value =
        trimwell::GetFieldValue(record, descriptor.offset, descriptor.size, descriptor.value_type);
    (void)trimwell::DisplayText(descriptor, value);
    (void)trimwell::FormatRawBytes(record, descriptor.offset, descriptor.size,
                                   descriptor.value_type);
  }
  return 0;
}
