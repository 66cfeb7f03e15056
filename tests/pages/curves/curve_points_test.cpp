// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include "pages/curves/curve_points.h"

#include <gtest/gtest.h>

#include <string>

namespace trimwell {
namespace {

constexpr EditRange kThrottle{0, 100, 0.5};
constexpr EditRange kPitch{-100, 100, 1};

// P-L 0, P-M 50, P-H 100 used; the rest cleared with values that must never be read.
CurvePoints StraightLine() {
  CurvePoints points;
  points.fill({false, 77});
  points[0] = {true, 0};
  points[3] = {true, 50};
  points[6] = {true, 100};
  return points;
}

struct InterpolationCase {
  std::string name;
  CurvePoints points;
  int k;
  double middle;
  double expected;
};

class InterpolatePointTest : public ::testing::TestWithParam<InterpolationCase> {};

TEST_P(InterpolatePointTest, GivesTheValueBetweenTheNearestUsedPoints) {
  const InterpolationCase& c = GetParam();
  EXPECT_DOUBLE_EQ(InterpolatePoint(c.points, c.k, c.middle), c.expected);
}

CurvePoints With(CurvePoints points, int k, CurvePoint point) {
  points[k] = point;
  return points;
}

CurvePoints NoneUsed() {
  CurvePoints points;
  points.fill({false, 33});
  return points;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InterpolatePointTest,
    ::testing::Values(
        InterpolationCase{"FirstThirdOfTheStraightLine", StraightLine(), 1, 50, 50.0 / 3},
        InterpolationCase{"SecondThird", StraightLine(), 2, 50, 100.0 / 3},
        InterpolationCase{"UpperHalf", StraightLine(), 5, 50, 250.0 / 3},
        // The point's own state does not matter: its neighbours are asked.
        InterpolationCase{"UsedPointIgnoresItsOwnValue", StraightLine(), 3, 50, 50},
        InterpolationCase{"AcrossTheWholeCurve", With(StraightLine(), 3, {false, 50}), 3, 50, 50},
        InterpolationCase{"FallingCurve",
                          With(With(StraightLine(), 0, {true, 100}), 6, {true, -100}), 4, 0,
                          50 + (-100.0 - 50) / 3},
        // A record from elsewhere with a cleared end point: the nearest used point stands in.
        InterpolationCase{"ClearedLowEndTakesNearestAbove", With(StraightLine(), 0, {false, -9}), 0,
                          50, 50},
        InterpolationCase{"ClearedLowEndForInnerPoint", With(StraightLine(), 0, {false, -9}), 1, 50,
                          50},
        InterpolationCase{"ClearedHighEndTakesNearestBelow", With(StraightLine(), 6, {false, 500}),
                          5, 50, 50},
        InterpolationCase{"OnlyOnePointUsed", With(NoneUsed(), 4, {true, -20}), 1, 0, -20},
        InterpolationCase{"NoPointUsedGivesTheMiddle", NoneUsed(), 3, 12.5, 12.5},
        InterpolationCase{"IndexBelowTheCurveIsClamped", StraightLine(), -3, 50, 50},
        InterpolationCase{"IndexAboveTheCurveIsClamped", StraightLine(), 9, 50, 50}),
    [](const auto& info) { return info.param.name; });

TEST(ChartValueTest, UsedPointsShowTheirValueClearedOnesTheInterpolation) {
  const CurvePoints points = StraightLine();
  EXPECT_DOUBLE_EQ(ChartValue(points, 3, 50), 50);
  EXPECT_DOUBLE_EQ(ChartValue(points, 1, 50), 50.0 / 3);  // not the stored 77
  EXPECT_DOUBLE_EQ(ChartValue(With(points, 1, {true, 77}), 1, 50), 77);
}

struct StepCase {
  std::string name;
  double value;
  double step;
  double expected;
};

class CutToStepTest : public ::testing::TestWithParam<StepCase> {};

TEST_P(CutToStepTest, CutsTowardZero) {
  EXPECT_DOUBLE_EQ(CutToStep(GetParam().value, GetParam().step), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CutToStepTest,
    ::testing::Values(StepCase{"HalfGrid", 50.0 / 3, 0.5, 16.5},
                      StepCase{"HalfGridNegative", -50.0 / 3, 0.5, -16.5},
                      StepCase{"WholeGrid", 50.0 / 3, 1, 16},
                      StepCase{"WholeGridNegative", -50.0 / 3, 1, -16},
                      // An integer curve never holds a half: it is cut like any other fraction.
                      StepCase{"HalfOnWholeGrid", 16.5, 1, 16},
                      StepCase{"NegativeHalfOnWholeGrid", -16.5, 1, -16},
                      StepCase{"OnTheGrid", 33.5, 0.5, 33.5},
                      StepCase{"NoiseBelowAGridLine", 50 - 1e-12, 0.5, 50},
                      StepCase{"NoiseAboveAGridLine", -50 - 1e-12, 1, -50},
                      StepCase{"NoStepCountsAsOne", 7.9, 0, 7}),
    [](const auto& info) { return info.param.name; });

TEST(SnapToStepTest, RoundsToTheNearestStepInsideTheRange) {
  EXPECT_DOUBLE_EQ(SnapToStep(16.74, kThrottle), 16.5);
  EXPECT_DOUBLE_EQ(SnapToStep(16.75, kThrottle), 17);
  EXPECT_DOUBLE_EQ(SnapToStep(-12.5, kPitch), -13);
  EXPECT_DOUBLE_EQ(SnapToStep(104, kThrottle), 100);
  EXPECT_DOUBLE_EQ(SnapToStep(-0.3, kThrottle), 0);
  EXPECT_DOUBLE_EQ(SnapToStep(-170, kPitch), -100);
}

TEST(SwitchingPointsTest, OnTakesTheCutInterpolationOffTheMiddleOfTheRange) {
  EXPECT_DOUBLE_EQ(SwitchedOnValue(StraightLine(), 1, kThrottle), 16.5);
  EXPECT_DOUBLE_EQ(SwitchedOnValue(StraightLine(), 1, kPitch), 16);
  EXPECT_DOUBLE_EQ(MiddleOfRange(kThrottle), 50);
  EXPECT_DOUBLE_EQ(MiddleOfRange(kPitch), 0);
  // A middle off the grid is cut onto it, so the edit shows what it holds.
  EXPECT_DOUBLE_EQ(MiddleOfRange({-125, 100, 1}), -12);
  EXPECT_DOUBLE_EQ(MiddleOfRange({-0.5, 100, 0.5}), 49.5);
  // With nothing used the switched-on point takes the middle too.
  EXPECT_DOUBLE_EQ(SwitchedOnValue(NoneUsed(), 2, kThrottle), 50);
}

TEST(SwitchingPointsTest, ExactThirdsStayOnTheGrid) {
  // 0 and 150 three points apart: the inner points are exactly 50 and 100, never 49.5.
  CurvePoints points = NoneUsed();
  points[0] = {true, 0};
  points[3] = {true, 150};
  for (int k : {1, 2}) {
    EXPECT_DOUBLE_EQ(SwitchedOnValue(points, k, {0, 200, 0.5}), 50.0 * k) << k;
  }
}

}  // namespace
}  // namespace trimwell
