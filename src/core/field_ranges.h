// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#ifndef TRIMWELL_CORE_FIELD_RANGES_H_
#define TRIMWELL_CORE_FIELD_RANGES_H_

#include <optional>
#include <string>
#include <string_view>

#include "core/data_dictionary.h"

namespace trimwell {

// The values a control of the editor offers: minimum..maximum in steps of step from the minimum,
// shown with this many decimals. Choices (check boxes, combo boxes, radio groups) offer the
// indexes of their items, switch groups the sets of their switches' bits.
struct FieldRange {
  double minimum;
  double maximum;
  double step;
  int decimals;

  [[nodiscard]] bool Contains(double value) const { return value >= minimum && value <= maximum; }
  // True when value lies on one of the steps counted from the minimum.
  [[nodiscard]] bool OnStep(double value) const;

  friend bool operator==(const FieldRange&, const FieldRange&) = default;
};

// The designed range of the control with this name (letter case does not matter), already
// narrowed to what its field can hold; nothing for a control the table does not name. The table
// names every numeric edit and switch group, and the choices that offer fewer items than their
// field's value list has entries.
[[nodiscard]] std::optional<FieldRange> ControlRange(std::string_view control_name);

// What new input for the field may be: the range of the control that edits it, else for a choice
// every entry of its value list, and for a field no control edits what its value type holds.
// Nothing for text fields, which follow the model name's rule (see field_input.h).
[[nodiscard]] std::optional<FieldRange> InputRange(const FieldDescriptor& descriptor);

// "0..150", "-62.5..62.5", with the C locale's ".".
[[nodiscard]] std::string RangeText(const FieldRange& range);

}  // namespace trimwell

#endif  // TRIMWELL_CORE_FIELD_RANGES_H_
