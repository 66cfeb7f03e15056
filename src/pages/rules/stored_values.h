// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#ifndef TRIMWELL_PAGES_RULES_STORED_VALUES_H_
#define TRIMWELL_PAGES_RULES_STORED_VALUES_H_

#include <cstddef>
#include <vector>

#include "core/data_dictionary.h"
#include "core/model_record.h"

namespace trimwell::rules {

// A value a record holds that the editor's control for its field cannot show. The control shows
// the nearest value it offers instead, and a save writes that one.
struct StoredOutOfRange {
  std::size_t field;  // index in DataDictionary()
  FieldValue stored;
};

// Every such value of the record's model type, in dictionary order: the fields a control edits,
// judged by the range that control offers (InputRange). Texts are left to the name's own rule.
[[nodiscard]] std::vector<StoredOutOfRange> ValuesOutOfRange(const ModelRecord& record);

}  // namespace trimwell::rules

#endif  // TRIMWELL_PAGES_RULES_STORED_VALUES_H_
