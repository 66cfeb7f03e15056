// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include "pages/rules/take_values.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "core/checksum.h"
#include "core/data_dictionary.h"
#include "core/field_input.h"
#include "core/field_ranges.h"
#include "core/value_codec.h"
#include "pages/rules/model_plan.h"

namespace trimwell::rules {
namespace {

// The controls whose values PlanRefusal judges.
constexpr std::array<std::string_view, 11> kPlanControls{
    "rgModelNameType",          "cbModelWingType",          "cbModelWingVTail",
    "cbModelOutputGearChannel", "cbModelOutputFlapChannel", "cbModelOutputAux2Channel",
    "cbModelWingElevatorMate",  "cbModelWingAileronMate",   "cbModelWingRudderMate",
    "cbModelWingFlapsMate",     "cbModelWingTwin",
};

bool IsPlanField(const FieldDescriptor& d) {
  return std::find(kPlanControls.begin(), kPlanControls.end(), d.control_name) !=
         kPlanControls.end();
}

bool Takeable(const FieldDescriptor& d, ModelType type) {
  return !d.IsHeader() && d.AppliesTo(type) && !d.HasFlag(kFlagOtherModelType) &&
         d.offset != kMagicOffset && d.offset != kChecksumOffset;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

std::string_view ModelOfType(ModelType type) {
  return type == ModelType::Heli ? "a Heli model" : "an Aero model";
}

// Why the editor's control for the field could not hold the value, in the words a refused input
// gets, or nothing when it could.
std::optional<std::string> InputRefusal(const FieldDescriptor& d, const FieldValue& value) {
  if (d.value_type == ValueType::Text) {
    // The record pads a short name with zero bytes; the name edit never shows them.
    std::string_view text = value.AsText();
    text = text.substr(0, text.find('\0'));
    FieldInput input = ParseFieldInput(d, text);
    if (input.value) return std::nullopt;
    return std::move(input.refusal);
  }
  const std::optional<FieldRange> range = InputRange(d);
  const double number = value.ToNumber();
  if (!range || range->Contains(number)) return std::nullopt;
  std::string text = ValueListText(d, value);
  if (text.empty()) text = ValueText(value);
  FieldInput input = ParseFieldInput(d, text);
  if (!input.value) return std::move(input.refusal);
  return text + " is outside " + RangeText(*range) + " for " + std::string(d.name);
}

void CopyField(const FieldDescriptor& d, const ModelRecord& from, ModelRecord& to) {
  std::copy_n(from.begin() + d.offset, d.size, to.begin() + d.offset);
}

bool SameBytes(const FieldDescriptor& d, const ModelRecord& a, const ModelRecord& b) {
  return std::equal(a.begin() + d.offset, a.begin() + d.offset + d.size, b.begin() + d.offset);
}

}  // namespace

std::vector<std::size_t> FieldsToTake(std::span<const std::size_t> selected, ModelType type) {
  const auto dictionary = DataDictionary();
  std::vector<bool> taken(dictionary.size(), false);
  for (const std::size_t index : selected) {
    if (index >= dictionary.size()) continue;
    if (!dictionary[index].IsHeader()) {
      taken[index] = Takeable(dictionary[index], type);
      continue;
    }
    // The list of the type shows no header of the other type; its rows run on under this one.
    for (std::size_t i = index + 1; i < dictionary.size(); ++i) {
      if (dictionary[i].IsHeader() && dictionary[i].AppliesTo(type)) break;
      if (Takeable(dictionary[i], type)) taken[i] = true;
    }
  }
  std::vector<std::size_t> fields;
  for (std::size_t i = 0; i < taken.size(); ++i) {
    if (taken[i]) fields.push_back(i);
  }
  return fields;
}

std::optional<std::size_t> SectionNamed(std::string_view name, ModelType type) {
  const auto dictionary = DataDictionary();
  for (std::size_t i = 0; i < dictionary.size(); ++i) {
    const FieldDescriptor& d = dictionary[i];
    if (d.IsHeader() && d.AppliesTo(type) && !d.HasFlag(kFlagOtherModelType) &&
        EqualsIgnoringCase(d.name, name)) {
      return i;
    }
  }
  return std::nullopt;
}

TakenValues TakeValues(const ModelRecord& working, const ModelRecord& source,
                       std::span<const std::size_t> fields) {
  const auto dictionary = DataDictionary();
  const ModelType type = ModelTypeOf(working);
  TakenValues result{working, {}};
  std::vector<std::size_t> changed_plan;
  for (const std::size_t i : fields) {
    const FieldDescriptor& d = dictionary[i];
    if (SameBytes(d, working, source)) continue;
    // Another type would turn every page over; the fields of this type would lose their meaning.
    if (d.offset == kModelTypeOffset && ModelTypeOf(source) != type) {
      result.not_taken.push_back({i, std::string(d.name) + ": " + std::string(ModelOfType(type)) +
                                         " keeps its type; the values come from " +
                                         std::string(ModelOfType(ModelTypeOf(source)))});
      continue;
    }
    if (std::optional<std::string> refusal =
            InputRefusal(d, GetFieldValue(source, d.offset, d.size, d.value_type))) {
      result.not_taken.push_back({i, *std::move(refusal)});
      continue;
    }
    CopyField(d, source, result.record);
    if (IsPlanField(d)) changed_plan.push_back(i);
  }

  // The plan's fields only conflict together. They are taken back and offered again one at a
  // time in record order, so the ones that stay out are those that brought the conflict in.
  if (!changed_plan.empty() && PlanRefusal(result.record)) {
    for (const std::size_t i : changed_plan) CopyField(dictionary[i], working, result.record);
    for (const std::size_t i : changed_plan) {
      ModelRecord candidate = result.record;
      CopyField(dictionary[i], source, candidate);
      if (std::optional<std::string> refusal = PlanRefusal(candidate)) {
        result.not_taken.push_back({i, std::string(dictionary[i].name) + ": " + *refusal});
      } else {
        result.record = candidate;
      }
    }
    std::sort(result.not_taken.begin(), result.not_taken.end(),
              [](const NotTaken& a, const NotTaken& b) { return a.field < b.field; });
  }
  SetValueAt(result.record, kChecksumOffset, ComputeChecksum(result.record));
  return result;
}

}  // namespace trimwell::rules
