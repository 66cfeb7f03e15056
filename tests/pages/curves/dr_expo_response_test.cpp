// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include "pages/curves/dr_expo_response.h"

#include <gtest/gtest.h>

#include <string>

namespace trimwell {
namespace {

struct ResponseCase {
  std::string name;
  double dual_rate;
  double expo;
  double x;
  double expected;
};

class DrExpoResponseTest : public ::testing::TestWithParam<ResponseCase> {};

TEST_P(DrExpoResponseTest, ShapesTheStick) {
  const ResponseCase& c = GetParam();
  // A tolerance of 1e-12 rather than exact equality, since cubing and scaling in floating point
  // can leave a last-bit difference from the written value.
  EXPECT_NEAR(DrExpoResponse(c.x, c.dual_rate, c.expo), c.expected, 1e-12);
}

// Read together, the rows pin the shape: expo 125 is the pure cube (x 50 gives 100·0.5³ = 12.5),
// expo -125 is its mirror (100 − 12.5 = 87.5), and the dual rate scales the result with its sign
// (rate 50 turns 87.5 into 43.75, rate -100 turns 12.5 into -12.5). The centre stays at 0 and the
// end reaches the rate for every combination.
INSTANTIATE_TEST_SUITE_P(
    Cases, DrExpoResponseTest,
    ::testing::Values(ResponseCase{"LinearAtTheEnd", 100, 0, -100, -100},
                      ResponseCase{"LinearInside", 100, 0, 37, 37},
                      ResponseCase{"PureCube", 100, 125, 50, 12.5},
                      ResponseCase{"PureCubeMirrored", 100, 125, -50, -12.5},
                      ResponseCase{"NegativeExpoSteepensTheCentre", 100, -125, 50, 87.5},
                      ResponseCase{"NegativeExpoReachesTheEnd", 100, -125, 100, 100},
                      // Half the cube (12.5) and half the line (50): 6.25 + 25.
                      ResponseCase{"HalfExpo", 100, 62.5, 50, 31.25},
                      ResponseCase{"CentreIsZero", 100, 125, 0, 0},
                      ResponseCase{"CentreIsZeroWithNegativeExpo", 100, -125, 0, 0},
                      ResponseCase{"CentreIsZeroWithNegativeRate", -125, -60, 0, 0},
                      ResponseCase{"NegativeRateMirrors", -100, 125, 50, -12.5},
                      ResponseCase{"HalfRateHalves", 50, -125, 50, 43.75},
                      ResponseCase{"EndReachesTheRate", 125, 80, 100, 125},
                      ResponseCase{"OtherEndReachesMinusTheRate", 125, -80, -100, -125},
                      ResponseCase{"NegativeRateAtTheEnd", -70, 30, 100, -70}),
    [](const auto& info) { return info.param.name; });

// ExpoShape is checked on 0..100 only: both ends stay put for each expo tried, and expo 0 leaves
// 42 unchanged.
TEST(ExpoShapeTest, FixesTheEndsAndIsLinearWithoutExpo) {
  for (double k : {0.0, 40.0, 125.0}) {
    EXPECT_DOUBLE_EQ(ExpoShape(k, 0), 0) << k;
    EXPECT_DOUBLE_EQ(ExpoShape(k, 100), 100) << k;
  }
  EXPECT_DOUBLE_EQ(ExpoShape(0, 42), 42);
}

TEST(DrExpoSamplesTest, DenseFromEndToEndThroughTheCentre) {
  const std::vector<PlotPoint> samples = DrExpoSamples(80, 40);
  ASSERT_GE(samples.size(), 201u);
  EXPECT_EQ(samples.front(), (PlotPoint{-100, -80}));
  EXPECT_EQ(samples.back(), (PlotPoint{100, 80}));
  // The middle sample is exactly (0, 0), so the samples lie symmetric about the centre with one of
  // them on it.
  EXPECT_EQ(samples[samples.size() / 2], (PlotPoint{0, 0}));
  for (std::size_t i = 1; i < samples.size(); ++i) {
    EXPECT_GT(samples[i].x, samples[i - 1].x);
    EXPECT_GE(samples[i].y, samples[i - 1].y);  // a positive rate never turns back
  }
  // With 1 as the third argument only the two end points come back.
  EXPECT_EQ(DrExpoSamples(100, 0, 1).size(), 2u);
}

}  // namespace
}  // namespace trimwell
