// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#ifndef TRIMWELL_CORE_FIELD_INPUT_H_
#define TRIMWELL_CORE_FIELD_INPUT_H_

#include <optional>
#include <string>
#include <string_view>

#include "core/data_dictionary.h"

namespace trimwell {

// A value given as text for a field (by trimwell-cli set, by a model text), or why it is
// refused.
struct FieldInput {
  std::optional<FieldValue> value;  // the value to encode, when accepted
  std::string refusal;              // what the user reads otherwise
};

// Accepts what the editor's control for the field accepts: one of the named values it offers
// (letter case does not matter) or a number within its range and on its steps; for the model
// name at most five characters of 0..9, A..Z, +, - and space, lower case raised as the name edit
// does. The refusal names the field and, where it helps, the range ("200 is outside 0..150 for
// Travel Adjust Elevator Up").
[[nodiscard]] FieldInput ParseFieldInput(const FieldDescriptor& field, std::string_view text);

}  // namespace trimwell

#endif  // TRIMWELL_CORE_FIELD_INPUT_H_
