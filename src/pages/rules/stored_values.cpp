// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include "pages/rules/stored_values.h"

#include <optional>

#include "core/field_ranges.h"
#include "core/value_codec.h"

namespace trimwell::rules {

// Walks the dictionary in order and reports each numeric field of the record's own model type
// whose stored value falls outside the range its control offers; a field without an InputRange is
// never reported.
std::vector<StoredOutOfRange> ValuesOutOfRange(const ModelRecord& record) {
  std::vector<StoredOutOfRange> found;
  const ModelType type = ModelTypeOf(record);
  const auto dictionary = DataDictionary();
  for (std::size_t i = 0; i < dictionary.size(); ++i) {
    const FieldDescriptor& d = dictionary[i];
    if (d.IsHeader() || d.control_name.empty() || !d.AppliesTo(type)) continue;
    if (d.value_type == ValueType::Text) continue;
    const std::optional<FieldRange> range = InputRange(d);
    if (!range) continue;
    const FieldValue value = GetFieldValue(record, d.offset, d.size, d.value_type);
    // The comparison is made on the value as a number, so a stored value and its range compare
    // alike whatever the field's value type.
    if (!range->Contains(value.ToNumber())) found.push_back({i, value});
  }
  return found;
}

}  // namespace trimwell::rules
