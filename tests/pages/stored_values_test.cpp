// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

// The values of a record that the editor's controls cannot show, which a load names and a save
// brings into range.

#include "pages/rules/stored_values.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/model_file.h"
#include "core/value_codec.h"

namespace trimwell::rules::testing {
namespace {

struct StoredCase {
  const char* name;
  ModelType type;
  std::vector<std::pair<std::string_view, double>> fields;  // by control name
  std::vector<std::pair<std::string_view, double>> beyond;  // what is found, in dictionary order
};

const StoredCase kStoredCases[] = {
    {"heli defaults", ModelType::Heli, {}, {}},
    {"aero defaults", ModelType::Aero, {}, {}},
    {"a trim on both ends of its range",
     ModelType::Heli,
     {{"edModelTrimElevatorNormal", -200}, {"edModelTrimAileronNormal", 200}},
     {}},
    {"a trim just beyond either end",
     ModelType::Aero,
     {{"edModelTrimElevatorNormal", -201}, {"edModelTrimAileronNormal", 201}},
     {{"edModelTrimElevatorNormal", -201}, {"edModelTrimAileronNormal", 201}}},
    {"a trim step and a far trim",
     ModelType::Heli,
     {{"edModelTrimRudderStunt1", -1155}, {"edModelTrimStepElevator", 21}},
     {{"edModelTrimStepElevator", 21}, {"edModelTrimRudderStunt1", -1155}}},
    {"a list entry the control does not offer",
     ModelType::Heli,
     {{"cbModelOutputGearChannel", 4}},
     {{"cbModelOutputGearChannel", 4}}},
    {"a check box holding neither state",
     ModelType::Aero,
     {{"cbModelWingVTail", 2}},
     {{"cbModelWingVTail", 2}}},
};

const FieldDescriptor& FieldOf(ModelType type, std::string_view control) {
  for (const FieldDescriptor& d : DataDictionary()) {
    if (!d.IsHeader() && d.AppliesTo(type) && d.control_name == control) return d;
  }
  throw std::logic_error("no field for " + std::string(control));
}

TEST(StoredValues, FindsWhatNoControlCanShow) {
  for (const StoredCase& stored : kStoredCases) {
    ModelRecord record;
    InitRecord(record, stored.type);
    for (const auto& [control, value] : stored.fields) {
      const FieldDescriptor& d = FieldOf(stored.type, control);
      SetFieldValue(record, d.offset, d.size, d.value_type, FieldValue{value});
    }
    std::vector<std::pair<std::string_view, double>> found;
    for (const StoredOutOfRange& value : ValuesOutOfRange(record)) {
      found.emplace_back(DataDictionary()[value.field].control_name, value.stored.ToNumber());
    }
    EXPECT_EQ(found, stored.beyond) << stored.name;
  }
}

// The other model type's fields are no control's: a heli's bytes where an aero keeps its wing
// are not judged by the wing's range.
TEST(StoredValues, JudgesOnlyTheRecordsOwnModelType) {
  ModelRecord record;
  InitRecord(record, ModelType::Heli);
  const FieldDescriptor& wing = FieldOf(ModelType::Aero, "cbModelWingType");
  SetFieldValue(record, wing.offset, wing.size, wing.value_type, FieldValue{9});
  EXPECT_TRUE(ValuesOutOfRange(record).empty());
  SetValueAt(record, kModelTypeOffset, FieldValue{1});
  const std::vector<StoredOutOfRange> found = ValuesOutOfRange(record);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(DataDictionary()[found[0].field].control_name, "cbModelWingType");
}

}  // namespace
}  // namespace trimwell::rules::testing
