// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include "pages/rules/shown_record.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <unordered_map>

#include "core/checksum.h"
#include "core/field_ranges.h"
#include "core/model_file.h"
#include "core/value_codec.h"

namespace trimwell::rules {
namespace {

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

// Everything about a descriptor's control that showing a value needs, worked out once: a refresh
// asks for hundreds of them.
struct ControlFacts {
  ControlKind kind = ControlKind::kNone;
  std::optional<FieldRange> designed;  // the control's own range
  std::optional<FieldRange> input;     // what new input for the field may be
  int group = -1;                      // index in ControlDescriptors()
};

struct Tables {
  std::vector<ControlFacts> facts;
  std::vector<std::vector<std::size_t>> groups;
  std::unordered_map<std::string, std::size_t> group_by_name;
};

const Tables& TheTables() {
  static const Tables tables = [] {
    Tables made;
    const auto dictionary = DataDictionary();
    made.facts.resize(dictionary.size());
    for (std::size_t i = 0; i < dictionary.size(); ++i) {
      const FieldDescriptor& d = dictionary[i];
      ControlFacts& facts = made.facts[i];
      facts.input = InputRange(d);
      if (d.IsHeader() || d.control_name.empty()) continue;
      facts.kind = KindOfControl(d);
      facts.designed = ControlRange(d.control_name);
      const auto [found, added] =
          made.group_by_name.try_emplace(Lower(d.control_name), made.groups.size());
      if (added) made.groups.emplace_back();
      made.groups[found->second].push_back(i);
      facts.group = static_cast<int>(found->second);
    }
    return made;
  }();
  return tables;
}

int ToIndex(const FieldValue& value) {
  const double number = RoundHalfEven(value.ToNumber());
  return static_cast<int>(std::clamp(number, double{std::numeric_limits<int>::min()},
                                     double{std::numeric_limits<int>::max()}));
}

// A spin edit with decimals keeps a value as its text with that many decimals reads.
double RoundToDecimals(double value, int decimals) {
  char text[400];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return std::strtod(text, nullptr);
}

void SetOrDefault(ModelRecord& record, const FieldDescriptor& d, const FieldValue& value) {
  try {
    SetFieldValue(record, d.offset, d.size, d.value_type, value);
  } catch (const ValueConversionError&) {
    // An emptied number edit: the field falls back to its default rather than failing a save.
    SetFieldValue(record, d.offset, d.size, d.value_type,
                  FieldValue{static_cast<double>(d.default_value)});
  }
}

void Seal(ModelRecord& record) {
  SetValueAt(record, kMagicOffset, FieldValue{"DV07"});
  SetValueAt(record, kChecksumOffset,
             FieldValue{static_cast<std::int64_t>(ComputeChecksum(record))});
}

// The name edit shows a name as the transmitter does, whatever text it is given: up to the first
// zero byte, lower case raised, at most five of 0..9, A..Z, "+", "-" and space, others dropped.
std::string AsNameEditShows(const std::string& bytes) {
  constexpr std::size_t kNameLength = 5;
  std::string shown;
  for (const char byte : bytes.substr(0, bytes.find('\0'))) {
    const char c = byte >= 'a' && byte <= 'z' ? static_cast<char>(byte - 'a' + 'A') : byte;
    const bool kept =
        (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == ' ';
    if (kept && shown.size() < kNameLength) shown += c;
  }
  return shown;
}

bool IsModelTypeField(const FieldDescriptor& d) {
  return d.offset == kModelTypeOffset && d.size > 0;
}

}  // namespace

ControlKind KindOfControl(const FieldDescriptor& descriptor) {
  const std::string_view name = descriptor.control_name;
  if (descriptor.IsHeader() || name.size() < 2) return ControlKind::kNone;
  const std::string prefix = Lower(name.substr(0, 2));
  if (prefix == "rg") return ControlKind::kRadioGroup;
  if (prefix == "cg") return ControlKind::kCheckGroup;
  if (prefix == "cb") {
    // A check box's two states are the entries of these lists; every other list is a drop-down.
    const ValueList list = descriptor.value_list;
    return list == ValueList::None || list == ValueList::InhibitActiveNames ||
                   list == ValueList::TrimLimitNames
               ? ControlKind::kCheckBox
               : ControlKind::kComboBox;
  }
  if (prefix == "ed") {
    // Two edits take text: the name, and the fix ID's digits, which it keeps as they are given.
    const std::optional<FieldRange> range = ControlRange(name);
    if (descriptor.value_type == ValueType::Text || Lower(name) == "edfunctionfixidid" || !range) {
      return ControlKind::kEdit;
    }
    return range->decimals > 0 ? ControlKind::kFloatSpinEdit : ControlKind::kSpinEdit;
  }
  return ControlKind::kNone;
}

const std::vector<std::vector<std::size_t>>& ControlDescriptors() { return TheTables().groups; }

const std::vector<std::size_t>* ControlDescriptorsOf(std::size_t descriptor) {
  const Tables& tables = TheTables();
  if (descriptor >= tables.facts.size() || tables.facts[descriptor].group < 0) return nullptr;
  return &tables.groups[static_cast<std::size_t>(tables.facts[descriptor].group)];
}

const std::vector<std::size_t>* ControlDescriptorsNamed(std::string_view name) {
  const Tables& tables = TheTables();
  const auto found = tables.group_by_name.find(Lower(name));
  return found != tables.group_by_name.end() ? &tables.groups[found->second] : nullptr;
}

FieldValue AsControlShows(std::size_t descriptor, const FieldValue& value) {
  const ControlFacts& facts = TheTables().facts[descriptor];
  switch (facts.kind) {
    case ControlKind::kSpinEdit: {
      int shown = ToIndex(value);
      if (facts.designed) {
        shown = std::clamp(shown, static_cast<int>(facts.designed->minimum),
                           static_cast<int>(facts.designed->maximum));
      }
      return static_cast<double>(shown);
    }
    case ControlKind::kFloatSpinEdit: {
      const int decimals = facts.designed->decimals;
      return std::clamp(RoundToDecimals(value.ToNumber(), decimals),
                        RoundToDecimals(facts.designed->minimum, decimals),
                        RoundToDecimals(facts.designed->maximum, decimals));
    }
    case ControlKind::kCheckBox:
      return value.ToNumber() == 1 ? 1 : 0;
    case ControlKind::kRadioGroup:
    case ControlKind::kComboBox:
      return ToIndex(value);
    case ControlKind::kCheckGroup: {
      const int bits = ToIndex(value);
      return facts.designed ? bits & static_cast<int>(facts.designed->maximum) : bits;
    }
    case ControlKind::kEdit:
      return value.IsText() ? FieldValue{AsNameEditShows(value.AsText())} : value;
    case ControlKind::kNone:
      break;
  }
  return value;
}

FieldValue RecordValue(const ModelRecord& record, std::size_t descriptor) {
  const FieldDescriptor& d = DataDictionary()[descriptor];
  FieldValue value = GetFieldValue(record, d.offset, d.size, d.value_type);
  if (!d.AppliesTo(ModelTypeOf(record)) && !value.IsText()) {
    const std::optional<FieldRange>& range = TheTables().facts[descriptor].input;
    if (range && !range->Contains(value.ToNumber())) {
      value = FieldValue{static_cast<double>(d.default_value)};
    }
  }
  return value;
}

FieldValue ShownValue(const ModelRecord& record, const std::vector<std::size_t>& descriptors) {
  return AsControlShows(descriptors.back(), RecordValue(record, descriptors.back()));
}

ModelRecord RecordAsShown(const ModelRecord& record, ModelType model_type) {
  ModelRecord shown{};
  shown.fill(0x55);
  const auto dictionary = DataDictionary();
  for (std::size_t i = 0; i < dictionary.size(); ++i) {
    const FieldDescriptor& d = dictionary[i];
    if (d.IsHeader() || !d.AppliesTo(model_type)) continue;
    const std::vector<std::size_t>* descriptors = ControlDescriptorsOf(i);
    SetOrDefault(shown, d,
                 descriptors != nullptr ? ShownValue(record, *descriptors)
                                        : FieldValue{static_cast<double>(d.default_value)});
  }
  // The type radio group shows the record's own type; the other type's record is what the
  // controls hold once it is chosen.
  if (model_type != ModelTypeOf(record)) {
    SetValueAt(shown, kModelTypeOffset, FieldValue{model_type == ModelType::Heli ? 0 : 1});
  }
  Seal(shown);
  return shown;
}

std::vector<ValueNotShown> ValuesNotShown(const ModelRecord& record) {
  std::vector<ValueNotShown> found;
  const ModelType type = ModelTypeOf(record);
  const ModelRecord shown = RecordAsShown(record, type);
  const auto dictionary = DataDictionary();
  for (std::size_t i = 0; i < dictionary.size(); ++i) {
    const FieldDescriptor& d = dictionary[i];
    if (d.IsHeader() || d.control_name.empty() || !d.AppliesTo(type)) continue;
    if (d.value_type == ValueType::Text) continue;
    const FieldValue stored = GetFieldValue(record, d.offset, d.size, d.value_type);
    const bool changed = GetFieldValue(shown, d.offset, d.size, d.value_type) != stored;
    const std::optional<FieldRange>& range = TheTables().facts[i].input;
    const bool beyond = range && !range->Contains(stored.ToNumber());
    if (beyond || changed) found.push_back({i, stored, changed});
  }
  return found;
}

ShownRecords::ShownRecords() {
  ModelRecord record{};
  InitRecord(record, ModelType::Heli);
  Show(record);
}

void ShownRecords::Show(const ModelRecord& record) {
  // The record may be one of these very records.
  const ModelRecord shown = record;
  type_ = ModelTypeOf(shown);
  for (const ModelType type : {ModelType::Heli, ModelType::Aero}) {
    records_[IndexOf(type)] = RecordAsShown(shown, type);
  }
}

FieldValue ShownRecords::Value(const std::vector<std::size_t>& descriptors) const {
  // A control both model types name holds the same value for both: the chosen type's field has
  // it. A control of the other type alone holds what its type's record keeps.
  const auto dictionary = DataDictionary();
  const auto applying = std::find_if(descriptors.rbegin(), descriptors.rend(),
                                     [&](std::size_t i) { return dictionary[i].AppliesTo(type_); });
  const FieldDescriptor& d =
      dictionary[applying != descriptors.rend() ? *applying : descriptors.back()];
  const ModelRecord& record =
      applying != descriptors.rend() ? Current() : records_[IndexOf(d.model_type)];
  return GetFieldValue(record, d.offset, d.size, d.value_type);
}

void ShownRecords::Write(const std::vector<std::size_t>& descriptors, const FieldValue& value) {
  const auto dictionary = DataDictionary();
  std::array<bool, 2> touched{};
  for (std::size_t i : descriptors) {
    const FieldDescriptor& d = dictionary[i];
    if (IsModelTypeField(d)) {
      // The radio group's first item is Heli, any other Aero; the chosen record keeps the value.
      type_ = value.ToNumber() == 0 ? ModelType::Heli : ModelType::Aero;
      SetOrDefault(records_[IndexOf(type_)], d, value);
      touched[IndexOf(type_)] = true;
      continue;
    }
    for (const ModelType type : {ModelType::Heli, ModelType::Aero}) {
      if (!d.AppliesTo(type)) continue;
      SetOrDefault(records_[IndexOf(type)], d, value);
      touched[IndexOf(type)] = true;
    }
  }
  for (std::size_t t = 0; t < records_.size(); ++t) {
    if (touched[t]) Seal(records_[t]);
  }
}

}  // namespace trimwell::rules
