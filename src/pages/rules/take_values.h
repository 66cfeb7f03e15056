// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#ifndef TRIMWELL_PAGES_RULES_TAKE_VALUES_H_
#define TRIMWELL_PAGES_RULES_TAKE_VALUES_H_

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/model_record.h"

namespace trimwell::rules {

// A field whose value was left as it was, and why, in one line that names the field.
struct NotTaken {
  std::size_t field;  // index in DataDictionary()
  std::string message;

  friend bool operator==(const NotTaken&, const NotTaken&) = default;
};

struct TakenValues {
  // The working record with the taken values and a fresh checksum.
  ModelRecord record{};
  std::vector<NotTaken> not_taken;
};

// The fields a selection of the detailed list stands for, in dictionary order and each once: a
// field as it is, a section header as every field under it. Fields that do not belong to a model
// of this type (rows of the other type), the magic and the checksum are left out.
[[nodiscard]] std::vector<std::size_t> FieldsToTake(std::span<const std::size_t> selected,
                                                    ModelType type);

// The header of the section of this model type named as the detailed list names it ("Output",
// letter case does not matter); nothing when no section has that name.
[[nodiscard]] std::optional<std::size_t> SectionNamed(std::string_view name, ModelType type);

// The working record with the source's values of the fields (as FieldsToTake gives them). A value
// is not taken when the editor's control could not hold it (the same words as a refused input),
// when it would change the model type, or when the channel plan it makes would be refused: then
// the plan fields that caused the conflict stay as they were and every other value is taken.
[[nodiscard]] TakenValues TakeValues(const ModelRecord& working, const ModelRecord& source,
                                     std::span<const std::size_t> fields);

}  // namespace trimwell::rules

#endif  // TRIMWELL_PAGES_RULES_TAKE_VALUES_H_
