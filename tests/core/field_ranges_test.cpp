// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include "core/field_ranges.h"

#include <gtest/gtest.h>

#include <cmath>

namespace trimwell {
namespace {

// Every value the editor offers for a field must survive a save: it lies within what the value
// type holds and on the type's own steps.
TEST(FieldRangesTest, EveryInputRangeFitsItsFieldsValueType) {
  int numeric_fields = 0;
  for (const FieldDescriptor& field : DataDictionary()) {
    if (field.IsHeader() || field.value_type == ValueType::Text) continue;
    const std::optional<FieldRange> range = InputRange(field);
    ASSERT_TRUE(range.has_value()) << field.name;
    const ValueRange type_range = DecodedRange(field.value_type);
    EXPECT_GE(range->minimum, type_range.minimum) << field.name;
    EXPECT_LE(range->maximum, type_range.maximum) << field.name;
    const double type_steps = range->step / type_range.step;
    EXPECT_EQ(type_steps, std::round(type_steps)) << field.name;
    EXPECT_TRUE(range->OnStep(range->maximum)) << field.name;
    ++numeric_fields;
  }
  EXPECT_EQ(numeric_fields, 1359 - 46 - 2);  // all but the headers, the magic and the name
}

TEST(FieldRangesTest, ControlsAreFoundByNameOrFamilyWithoutRegardToCase) {
  struct Case {
    const char* control;
    FieldRange range;
  };
  const Case cases[] = {
      {"edFunctionTrvAdjjThrottleLow", {0, 150, 0.5, 1}},
      {"EDFUNCTIONSUBTRIMAUX2", {-62.5, 62.5, 0.5, 1}},
      {"edModelTrimStepRudder", {0, 20, 1, 0}},  // not the trims' -200..200
      {"edModelTrimRudderStunt2", {-200, 200, 1, 0}},
      {"edFunctionFlapSystemThrottleStick", {0, 63.5, 0.5, 1}},
      {"edFunctionProgramMixAProgram8NormalThrottleStick", {-0.5, 63, 0.5, 1}},
      {"edFunctionDRExpRudderPos3DR", {0, 125, 1, 0}},
      {"cgFunctionProgramMixHProgram2Switch", {0, 255, 1, 0}},
      {"cgFunctionProgramMixAProgram2Switch", {0, 1023, 1, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ControlRange(c.control), c.range) << c.control;
  }
  EXPECT_FALSE(ControlRange("edNoSuchControl").has_value());
  EXPECT_FALSE(ControlRange("xedFunctionTrvAdjElevatorUp").has_value());
}

TEST(FieldRangesTest, StepsCountFromTheMinimum) {
  const FieldRange stick{-0.5, 63, 0.5, 1};
  EXPECT_TRUE(stick.OnStep(-0.5));
  EXPECT_TRUE(stick.OnStep(0));
  EXPECT_FALSE(stick.OnStep(0.25));
  const FieldRange timer{0, 3595, 5, 0};
  EXPECT_TRUE(timer.OnStep(3595));
  EXPECT_FALSE(timer.OnStep(3594));
  EXPECT_EQ(RangeText(stick), "-0.5..63");
}

}  // namespace
}  // namespace trimwell
