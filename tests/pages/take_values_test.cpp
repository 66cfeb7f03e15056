// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

// Taking the values of chosen fields and sections from another model: which fields a selection
// stands for, and which values are taken or left with a reason.

#include "pages/rules/take_values.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/checksum.h"
#include "core/data_dictionary.h"
#include "core/field_input.h"
#include "core/model_file.h"
#include "core/value_codec.h"
#include "pages/rules/model_plan.h"

namespace trimwell::rules::testing {
namespace {

// The field or section header of the model type that the control edits or the tab shows.
std::size_t IndexOf(ModelType type, std::string_view control) {
  // Headers are not skipped, so a tab name finds its section header. An unknown name throws, so a
  // misspelt control fails the test instead of yielding a wrong index.
  const auto dictionary = DataDictionary();
  for (std::size_t i = 0; i < dictionary.size(); ++i) {
    const FieldDescriptor& d = dictionary[i];
    // Fields flagged as the other model type's are skipped, so a name shared with such a row
    // resolves to the type's own field.
    if (d.AppliesTo(type) && !d.HasFlag(kFlagOtherModelType) && d.control_name == control) {
      return i;
    }
  }
  throw std::logic_error("no field for " + std::string(control));
}

using Values = std::vector<std::pair<std::string_view, double>>;

// The checksum is recomputed last: set before the values, it would no longer match the bytes they
// change.
ModelRecord Record(const ModelChoices& choices, const Values& values = {}) {
  ModelRecord record = BuildRecord(choices);
  for (const auto& [control, value] : values) {
    const FieldDescriptor& d = DataDictionary()[IndexOf(choices.type, control)];
    SetFieldValue(record, d.offset, d.size, d.value_type, FieldValue{value});
  }
  SetValueAt(record, kChecksumOffset, ComputeChecksum(record));
  return record;
}

// Only the gyro slot differs from the defaults; giving the source Slot::kGear while the working
// record keeps kAux2 makes the two records place the gyro differently.
ModelChoices Choices(ModelType type, Slot gyro = Slot::kAux2) {
  ModelChoices choices = DefaultChoices(type);
  choices.gyro = gyro;
  return choices;
}

// Indices come back in the order given; FieldsToTake does the expansion and ordering.
std::vector<std::size_t> Selection(ModelType type, const std::vector<std::string_view>& controls) {
  std::vector<std::size_t> selected;
  for (std::string_view control : controls) selected.push_back(IndexOf(type, control));
  return selected;
}

// One taking: the working and source models, values set on the source, what is selected, and the
// controls expected to be left.
struct TakeCase {
  const char* name;
  ModelChoices working;
  ModelChoices source;
  Values source_values;
  std::vector<std::string_view> selected;   // fields by control, sections by tab
  std::vector<std::string_view> not_taken;  // by control, in dictionary order
};

// In the third case 200 on elevator up and 99 on the Aux2 actuator are left while elevator down's
// 80 is taken; the actuator comes first because not_taken follows dictionary order. The gyro cases
// differ only in whether the gear channel moves alone or with its whole output section.
const TakeCase kTakeCases[] = {
    {"rows: only the selected fields",
     Choices(ModelType::Heli),
     Choices(ModelType::Heli),
     {{"edFunctionTrvAdjElevatorUp", 95.5},
      {"edFunctionTrvAdjElevatorDown", 80},
      {"edModelTrimStepElevator", 6}},
     {"edFunctionTrvAdjElevatorUp", "edModelTrimStepElevator"},
     {}},
    {"a section: every field under its header",
     Choices(ModelType::Aero),
     Choices(ModelType::Aero),
     {{"edFunctionTrvAdjElevatorUp", 95.5},
      {"edFunctionTrvAdjElevatorDown", 80},
      {"edModelTrimStepElevator", 6}},
     {"tsFunctionTravel"},
     {}},
    {"a value beyond the control's range stays, the rest is taken",
     Choices(ModelType::Heli),
     Choices(ModelType::Heli),
     {{"edFunctionTrvAdjElevatorUp", 200},
      {"edFunctionTrvAdjElevatorDown", 80},
      {"cbModelOutputAux2Actuator", 99}},
     {"tsFunctionTravel", "cbModelOutputAux2Actuator"},
     {"cbModelOutputAux2Actuator", "edFunctionTrvAdjElevatorUp"}},
    {"a second gyro is refused",
     Choices(ModelType::Heli),
     Choices(ModelType::Heli, Slot::kGear),
     {},
     {"cbModelOutputGearChannel"},
     {"cbModelOutputGearChannel"}},
    {"the gyro moving with its whole section is sound",
     Choices(ModelType::Heli),
     Choices(ModelType::Heli, Slot::kGear),
     {{"edFunctionTrvAdjElevatorUp", 95.5}},
     {"tsModelOutput", "edFunctionTrvAdjElevatorUp"},
     {}},
    {"the model type stays; the fields both types share are taken",
     Choices(ModelType::Heli),
     Choices(ModelType::Aero),
     {{"edModelTrimStepElevator", 6}},
     {"tsModelNameType", "tsModelStep"},
     {"rgModelNameType"}},
};

TEST(TakeValues, TakesTheChosenFieldsAndNamesWhatItLeaves) {
  for (const TakeCase& c : kTakeCases) {
    // Every failure inside the loop is labelled with the case's name.
    SCOPED_TRACE(c.name);
    const ModelRecord working = Record(c.working);
    const ModelRecord source = Record(c.source, c.source_values);
    const ModelType type = c.working.type;
    // The selection is expanded for the working record's type only; the source's type does not
    // choose fields.
    const std::vector<std::size_t> fields = FieldsToTake(Selection(type, c.selected), type);
    const TakenValues taken = TakeValues(working, source, fields);

    std::vector<std::string_view> not_taken;
    for (const NotTaken& refused : taken.not_taken) {
      const FieldDescriptor& d = DataDictionary()[refused.field];
      not_taken.push_back(d.control_name);
      // Each refusal's message must name the field it left.
      EXPECT_NE(refused.message.find(d.name), std::string::npos) << refused.message;
    }
    EXPECT_EQ(not_taken, c.not_taken);

    // Every byte is the source's where a field was taken and the working record's elsewhere.
    ModelRecord expected = working;
    // The expected record is built byte by byte: each taken field's d.size bytes at d.offset come
    // from the source, and everything else stays the working record's.
    for (const std::size_t i : fields) {
      const FieldDescriptor& d = DataDictionary()[i];
      if (std::find(c.not_taken.begin(), c.not_taken.end(), d.control_name) != c.not_taken.end()) {
        continue;
      }
      std::copy_n(source.begin() + d.offset, d.size, expected.begin() + d.offset);
    }
    // Copied bytes change the sum, so the expected checksum is recomputed just as TakeValues must
    // do.
    SetValueAt(expected, kChecksumOffset, ComputeChecksum(expected));
    EXPECT_EQ(taken.record, expected);
    // Whatever was taken must leave a record that PlanRefusal accepts.
    EXPECT_FALSE(PlanRefusal(taken.record).has_value());
  }
}

// The refusals read as `set`'s for the same value would, and a plan conflict as PlanRefusal words
// it for the record that would have resulted.
TEST(TakeValues, GivesTheReasonsSetGives) {
  // The source is out of range on two fields and puts the gyro on Gear, so all three selected
  // fields are refused.
  const ModelRecord working = Record(Choices(ModelType::Heli));
  const ModelRecord source =
      Record(Choices(ModelType::Heli, Slot::kGear),
             {{"edFunctionTrvAdjElevatorUp", 200}, {"edModelTrimStepElevator", 21}});
  const std::vector<std::size_t> fields = FieldsToTake(
      Selection(ModelType::Heli, {"edFunctionTrvAdjElevatorUp", "edModelTrimStepElevator",
                                  "cbModelOutputGearChannel"}),
      ModelType::Heli);
  const TakenValues taken = TakeValues(working, source, fields);
  ASSERT_EQ(taken.not_taken.size(), 3u);

  // The working record with only the gear byte taken is the record the gear choice would have
  // produced; its PlanRefusal text, prefixed by the field's name and ": ", is the expected
  // message.
  ModelRecord two_gyros = working;
  const FieldDescriptor& gear =
      DataDictionary()[IndexOf(ModelType::Heli, "cbModelOutputGearChannel")];
  two_gyros[gear.offset] = source[gear.offset];
  // Expected in dictionary order: the trim step, then the gear channel, then elevator up.
  const std::vector<std::string> expected = {
      ParseFieldInput(DataDictionary()[IndexOf(ModelType::Heli, "edModelTrimStepElevator")], "21")
          .refusal,
      std::string(gear.name) + ": " + *PlanRefusal(two_gyros),
      ParseFieldInput(DataDictionary()[IndexOf(ModelType::Heli, "edFunctionTrvAdjElevatorUp")],
                      "200")
          .refusal,
  };
  std::vector<std::string> messages;
  for (const NotTaken& refused : taken.not_taken) messages.push_back(refused.message);
  EXPECT_EQ(messages, expected);
}

// Every header at once stands for every field of the type but the other type's rows, the magic
// and the checksum; a row under a selected header adds nothing.
TEST(TakeValues, SectionsCoverEveryFieldOfTheTypeOnce) {
  // For each type every own field is collected, leaving out the other type's rows, the magic and
  // the checksum; together all headers must expand to exactly this list, in dictionary order.
  const auto dictionary = DataDictionary();
  for (const ModelType type : {ModelType::Heli, ModelType::Aero}) {
    std::vector<std::size_t> headers, own_fields;
    for (std::size_t i = 0; i < dictionary.size(); ++i) {
      const FieldDescriptor& d = dictionary[i];
      if (!d.AppliesTo(type)) continue;
      if (d.IsHeader()) {
        headers.push_back(i);
      } else if (!d.HasFlag(kFlagOtherModelType) && d.offset != kMagicOffset &&
                 d.offset != kChecksumOffset) {
        own_fields.push_back(i);
      }
    }
    EXPECT_EQ(FieldsToTake(headers, type), own_fields);

    const std::size_t travel = IndexOf(type, "tsFunctionTravel");
    const std::vector<std::size_t> section = FieldsToTake(std::vector{travel}, type);
    // The travel header together with its first two rows, shuffled, must give the same section:
    // rows under a selected header are not repeated and the result comes out in order. This
    // assumes the section has at least two rows.
    EXPECT_EQ(FieldsToTake(std::vector{section[1], travel, section[0]}, type), section);
    // "TRAVEL adjust" finds the travel header for both types, while "Travel" alone finds nothing
    // and "Swash" is no section of an Aero.
    EXPECT_EQ(SectionNamed("TRAVEL adjust", type), travel);
  }
  EXPECT_FALSE(SectionNamed("Swash", ModelType::Aero).has_value());
  EXPECT_FALSE(SectionNamed("Travel", ModelType::Heli).has_value());
}

}  // namespace
}  // namespace trimwell::rules::testing
