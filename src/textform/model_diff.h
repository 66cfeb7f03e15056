// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#ifndef TRIMWELL_TEXTFORM_MODEL_DIFF_H_
#define TRIMWELL_TEXTFORM_MODEL_DIFF_H_

#include <string>
#include <vector>

#include "core/model_record.h"

namespace trimwell {

struct FieldDifference {
  std::string name;
  std::string first;  // the value as the list shows it
  std::string second;

  friend bool operator==(const FieldDifference&, const FieldDifference&) = default;
};

// The fields whose bytes differ, in the detailed list's order by content, named and read as the
// first record's model type names them (the second record's own reading where its model type
// differs). The checksum is left out: it differs whenever anything else does.
[[nodiscard]] std::vector<FieldDifference> DiffRecords(const ModelRecord& first,
                                                       const ModelRecord& second);

}  // namespace trimwell

#endif  // TRIMWELL_TEXTFORM_MODEL_DIFF_H_
