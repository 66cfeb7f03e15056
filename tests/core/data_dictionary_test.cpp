// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include "core/data_dictionary.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <vector>

namespace trimwell {
namespace {

using ::testing::ElementsAre;

// Checks the expanded field descriptor table: its total size, per-type counts of headers and
// fields, that each type's sized fields tile the record exactly once, unique ids, sizes that agree
// with value types, lookups by offset, chosen expanded rows and two flags. ApplyingTo filters the
// table by model type and is shared by the parameterised suite, which runs each check once for
// Heli and once for Aero with the counts in TypeCounts. The pointers it returns point into the
// span DataDictionary gives.
std::vector<const FieldDescriptor*> ApplyingTo(ModelType type) {
  std::vector<const FieldDescriptor*> result;
  for (const FieldDescriptor& d : DataDictionary()) {
    if (d.AppliesTo(type)) result.push_back(&d);
  }
  return result;
}

// The table of the Devo 7 record has 1359 entries; the count is written out here, not taken
// from the code's own kDescriptorCount, so a row lost or doubled in the table shows.
TEST(DataDictionaryTest, HoldsEveryDescriptor) {
  EXPECT_EQ(DataDictionary().size(), 1359u);
}

// Expected counts for one model type; applying is headers plus fields, and the plain counts are
// the headers and fields whose flags are 0.
struct TypeCounts {
  ModelType type;
  int applying;
  int headers;
  int fields;
  int plain_headers;  // flags 0
  int plain_fields;
};

class PerModelTypeTest : public ::testing::TestWithParam<TypeCounts> {};

TEST_P(PerModelTypeTest, CountsHeadersAndFields) {
  const TypeCounts& expected = GetParam();
  int headers = 0, fields = 0, plain_headers = 0, plain_fields = 0;
  for (const FieldDescriptor* d : ApplyingTo(expected.type)) {
    (d->IsHeader() ? headers : fields)++;
    // The conditional picks by reference which counter to bump, so the plain counts are a subset
    // of the header and field counts.
    if (d->flags == 0) (d->IsHeader() ? plain_headers : plain_fields)++;
  }
  EXPECT_EQ(headers + fields, expected.applying);
  EXPECT_EQ(headers, expected.headers);
  EXPECT_EQ(fields, expected.fields);
  EXPECT_EQ(plain_headers, expected.plain_headers);
  EXPECT_EQ(plain_fields, expected.plain_fields);
}

TEST_P(PerModelTypeTest, SizedFieldsCoverEveryByteExactlyOnce) {
  // One counter per record byte; at() throws if a field runs past the record, which fails the test
  // instead of writing out of bounds.
  std::array<int, kRecordSize> cover{};
  for (const FieldDescriptor* d : ApplyingTo(GetParam().type)) {
    for (int i = 0; i < d->size; ++i) cover.at(d->offset + i)++;
  }
  for (std::size_t byte = 0; byte < kRecordSize; ++byte) {
    // A 0 is a byte that no field of this type describes; 2 or more is an overlap.
    EXPECT_EQ(cover[byte], 1) << "byte " << byte;
  }
}

TEST_P(PerModelTypeTest, IdsAreUniqueButForTheAux2TravelPair) {
  std::map<std::uint32_t, std::vector<int>> offsets_by_id;
  for (const FieldDescriptor* d : ApplyingTo(GetParam().type)) {
    // Offsets are kept in table order, so the pair's check below also fixes its order.
    offsets_by_id[d->id].push_back(d->offset);
  }
  for (const auto& [id, offsets] : offsets_by_id) {
    if (id == 109013) {
      // Id 109013 is the one id used by two fields of a type, at offsets 104 and 106 in that
      // order.
      EXPECT_THAT(offsets, ElementsAre(104, 106));
    } else {
      EXPECT_EQ(offsets.size(), 1u) << "id " << id;
    }
  }
}

TEST_P(PerModelTypeTest, SizesMatchTheirValueTypes) {
  for (const FieldDescriptor* d : ApplyingTo(GetParam().type)) {
    // Headers must be Byte with default 0; text fields are skipped because their size is their
    // length, such as 4 for Magic and 5 for Name.
    if (d->IsHeader()) {
      EXPECT_EQ(d->value_type, ValueType::Byte) << d->name;
      EXPECT_EQ(d->default_value, 0.0f) << d->name;
    } else if (d->value_type != ValueType::Text) {
      EXPECT_EQ(d->size, ValueTypeWidth(d->value_type)) << d->name << " at " << d->offset;
    }
  }
}

// The name generator gives the cases readable suffixes, and any type other than Heli is named
// Aero. The two types' 757 descriptors each add up to 1514, more than the 1359 in the table, so at
// least 155 descriptors apply to both.
INSTANTIATE_TEST_SUITE_P(Types, PerModelTypeTest,
                         ::testing::Values(TypeCounts{ModelType::Heli, 757, 32, 725, 22, 431},
                                           TypeCounts{ModelType::Aero, 757, 32, 725, 28, 590}),
                         [](const auto& info) {
                           return info.param.type == ModelType::Heli ? "Heli" : "Aero";
                         });

TEST(DataDictionaryTest, ByOffsetLookupsFindTheFieldsBothTypesShare) {
  struct Case {
    std::uint16_t offset;
    ValueType type;
    std::uint16_t size;
    const char* name;
  };
  for (const Case& c :
       {Case{0, ValueType::Text, 4, "Magic"}, Case{4, ValueType::Text, 5, "Name"},
        Case{10, ValueType::Byte, 1, "Model Type"}, Case{788, ValueType::DWord, 4, "CheckSum"}}) {
    // SizedDescriptorAt gives the first sized descriptor that starts at the offset, or null when
    // none starts there.
    const FieldDescriptor* d = SizedDescriptorAt(c.offset);
    ASSERT_NE(d, nullptr) << c.offset;
    EXPECT_EQ(d->value_type, c.type);
    EXPECT_EQ(d->size, c.size);
    EXPECT_EQ(d->name, c.name);
  }
  // At offset 10 the first sized descriptor is tied to Heli, so the lookup returns that one even
  // though the field is shared.
  EXPECT_EQ(SizedDescriptorAt(10)->model_type, ModelType::Heli);
  // 789 lies inside the four-byte checksum but starts no field, and 792 is one past the end of the
  // record.
  EXPECT_EQ(SizedDescriptorAt(789), nullptr);
  EXPECT_EQ(SizedDescriptorAt(792), nullptr);
}

// Rows picked so that every kind of placeholder, formula and per-step default is expanded once.
TEST(DataDictionaryTest, ExpandsRunsIntoNamesControlsOffsetsAndDefaults) {
  struct Expected {
    std::uint16_t offset;
    ModelType type;
    const char* name;
    std::uint32_t id;
    const char* control;
    float default_value;
  };
  const Expected cases[] = {
      {15, ModelType::Heli, "Trim Step Rudder", 101008, "edModelTrimStepRudder", 4},
      {192, ModelType::Heli, "Throttle Curve Normal P-H Output", 112124,
       "edFunctionThrottleCurveNormalPHOutput", 100},
      {213, ModelType::Aero, "Throttle Curve Eng2 Pos1 P-H Output", 112424,
       "edFunctionThrottleCurveEng2Pos1PHOutput", 100},
      {243, ModelType::Heli, "Pitch Curve Normal P-4", 116121, "cbFunctionPitchCurveNormalP4Enable",
       0},
      {297, ModelType::Heli, "Pitch Curve Throttle Hold Exp", 116401,
       "cbFunctionPitchCurveThrottleHoldExpEnable", 0},
      {353, ModelType::Aero, "Program Mix Prog 8 Pos 1 Normal Dn/Right/Low/Minus", 117814,
       "edFunctionProgramMixAProgram8NormalPos1DownRightLowMinus", 0},
      {369, ModelType::Aero, "Program Mix Prog 8 Normal Throttle Stick", 117816,
       "edFunctionProgramMixAProgram8NormalThrottleStick", -0.5f},
      {609, ModelType::Aero, "Program Mix Prog 8 Curve Pos 1 P-H Output", 117854,
       "edFunctionProgramMixAProgram8CurvePos1PHOutput", 0},
      {624, ModelType::Heli, "Program Mix Prog 8 Switch", 117899,
       "cgFunctionProgramMixHProgram8Switch", 1},
      {630, ModelType::Heli, "Safe Gear/Gyro/Governor", 118009, "cbFunctionSafeGear", 0},
      {689, ModelType::Aero, "Rudder To Aile/Elev Mix Aileron Pos 1 Right", 124014,
       "edFunctionRudderToAileronElevatorMixAileronPos1Right", 0},
      {708, ModelType::Aero, "Balance Aileron P>L", 126113, "cbFunctionBalanceAileronPAboveLEnable",
       1},
      {717, ModelType::Aero, "Balance Rudder P R", 126203, "cbFunctionBalanceRudderPREnable", 0},
      {763, ModelType::Aero, "Flap System Flaps Land", 127023, "edFunctionFlapSystemFlapsLand",
       -100},
      {782, ModelType::Aero, "???", 128013, "", 0},
  };
  for (const Expected& e : cases) {
    const FieldDescriptor* found = nullptr;
    for (const FieldDescriptor& d : DataDictionary()) {
      // The break keeps the first non-header descriptor in table order that starts at the offset
      // and applies to the type.
      if (!d.IsHeader() && d.offset == e.offset && d.AppliesTo(e.type)) {
        found = &d;
        break;
      }
    }
    ASSERT_NE(found, nullptr) << e.name;
    EXPECT_EQ(found->name, e.name);
    EXPECT_EQ(found->id, e.id) << e.name;
    EXPECT_EQ(found->control_name, e.control) << e.name;
    // Defaults are compared exactly, which holds for values such as -0.5 that a float stores
    // without rounding.
    EXPECT_EQ(found->default_value, e.default_value) << e.name;
  }
}

TEST(DataDictionaryTest, OnlyTheSecondEngineThrottleOfTheOtherTypeNamesAControl) {
  std::vector<std::string> names;
  for (const FieldDescriptor& d : DataDictionary()) {
    // Descriptors flagged as belonging to the other model type are expected to have no control,
    // with the Aero second-engine throttle as the one exception.
    if (d.HasFlag(kFlagOtherModelType) && !d.control_name.empty()) names.emplace_back(d.name);
  }
  EXPECT_THAT(names, ElementsAre("@AERO: Throttle 2nd Engine"));
}

TEST(DataDictionaryTest, UnknownBytesAreNamedQuestionMarks) {
  for (const FieldDescriptor& d : DataDictionary()) {
    EXPECT_EQ(d.HasFlag(kFlagUnknown), d.name == "???") << d.name << " at " << d.offset;
  }
}

}  // namespace
}  // namespace trimwell
