// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#ifndef TRIMWELL_CORE_DICTIONARY_DESCRIPTORS_H_
#define TRIMWELL_CORE_DICTIONARY_DESCRIPTORS_H_

#include <cstdint>

#include "core/data_dictionary.h"

namespace trimwell {

// The rows of dictionary_table.cpp expanded, written out by trimwell-dictionary-generator into
// dictionary_descriptors.cpp; `cmake --build build --target dictionary-descriptors` writes it
// again, and the core tests fail while it differs from the rows.
extern const FieldDescriptor kDictionaryDescriptors[kDescriptorCount];

// For each offset, the index in kDictionaryDescriptors of the first descriptor there with a size
// above 0; -1 where there is none.
extern const std::int16_t kFirstSizedDescriptorAt[kRecordSize];

}  // namespace trimwell

#endif  // TRIMWELL_CORE_DICTIONARY_DESCRIPTORS_H_
