// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include "pages/curves/b_spline.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace trimwell {
namespace {

std::vector<PlotPoint> Points(std::initializer_list<double> ys) {
  std::vector<PlotPoint> points;
  for (double y : ys) points.push_back({static_cast<double>(points.size()), y});
  return points;
}

struct SplineCase {
  std::string name;
  std::vector<PlotPoint> control;
  int degree;
  double u;
  PlotPoint expected;
};

class BSplinePointTest : public ::testing::TestWithParam<SplineCase> {};

TEST_P(BSplinePointTest, EvaluatesTheClampedSpline) {
  const SplineCase& c = GetParam();
  const PlotPoint point = BSplinePoint(c.control, c.degree, c.u);
  EXPECT_NEAR(point.x, c.expected.x, 1e-12);
  EXPECT_NEAR(point.y, c.expected.y, 1e-12);
}

const std::vector<PlotPoint> kPeak = Points({0, 0, 0, 100, 0, 0, 0});

INSTANTIATE_TEST_SUITE_P(
    Cases, BSplinePointTest,
    ::testing::Values(
        // Degree 1: the straight segments through the points, one per sixth of u.
        SplineCase{"LineStartsAtTheFirstPoint", kPeak, 1, 0, {0, 0}},
        SplineCase{"LinePassesThroughAPoint", kPeak, 1, 0.5, {3, 100}},
        SplineCase{"LineHalfwayAlongASegment", kPeak, 1, 0.5 - 1.0 / 12, {2.5, 50}},
        SplineCase{"LineEndsAtTheLastPoint", kPeak, 1, 1, {6, 0}},
        // Degree 2 over seven points has five spans; the middle span is uniform, so at its
        // centre the curve is (P2 + 6 P3 + P4) / 8 and at its ends halfway between two points.
        SplineCase{"SmoothStartsAtTheFirstPoint", kPeak, 2, 0, {0, 0}},
        SplineCase{"SmoothPeakIsPulledDown", kPeak, 2, 0.5, {3, 75}},
        SplineCase{"SmoothAtAnInnerKnot", kPeak, 2, 0.4, {2.5, 50}},
        SplineCase{"SmoothEndsAtTheLastPoint", kPeak, 2, 1, {6, 0}},
        // u outside 0..1 is held at the ends; degrees out of range are brought into it.
        SplineCase{"BeforeTheStart", kPeak, 2, -1, {0, 0}},
        SplineCase{"AfterTheEnd", kPeak, 2, 7, {6, 0}},
        SplineCase{"DegreeZeroDrawsLines", kPeak, 0, 0.5, {3, 100}},
        SplineCase{"DegreeAboveThePointsIsLowered", Points({0, 10}), 3, 0.5, {0.5, 5}}),
    [](const auto& info) { return info.param.name; });

TEST(BSplinePointTest, CollinearPointsStayOnTheLine) {
  const std::vector<PlotPoint> line = Points({0, 10, 20, 30, 40, 50, 60});
  for (double u : {0.1, 0.3, 0.55, 0.9}) {
    const PlotPoint point = BSplinePoint(line, 2, u);
    EXPECT_NEAR(point.y, 10 * point.x, 1e-12) << u;
  }
}

TEST(BSplinePolylineTest, DegreeOneIsThePointsThemselves) {
  EXPECT_EQ(BSplinePolyline(kPeak, 1), kPeak);
}

TEST(BSplinePolylineTest, DegreeTwoIsSampledFromEndToEndInsideTheHull) {
  const std::vector<PlotPoint> polyline = BSplinePolyline(kPeak, 2, 8);
  ASSERT_EQ(polyline.size(), 5u * 8 + 1);
  EXPECT_EQ(polyline.front(), kPeak.front());
  EXPECT_EQ(polyline.back(), kPeak.back());
  for (std::size_t i = 1; i < polyline.size(); ++i) {
    EXPECT_GT(polyline[i].x, polyline[i - 1].x) << i;
    EXPECT_GE(polyline[i].y, 0) << i;
    EXPECT_LE(polyline[i].y, 100) << i;
  }
}

TEST(BSplinePolylineTest, FewPointsGiveWhatThereIs) {
  EXPECT_TRUE(BSplinePolyline({}, 2).empty());
  EXPECT_EQ(BSplinePolyline(Points({5}), 2), Points({5}));
  EXPECT_EQ(BSplinePoint({}, 2, 0.5), PlotPoint{});
}

TEST(CurveControlPointsTest, ClearedPointsSitOnTheInterpolation) {
  CurvePoints points;
  points.fill({false, 99});
  points[0] = {true, 0};
  points[6] = {true, 60};
  const auto control = CurveControlPoints(points, 50);
  for (int i = 0; i < kCurvePointCount; ++i) {
    EXPECT_EQ(control[i], (PlotPoint{static_cast<double>(i), 10.0 * i})) << i;
  }
}

}  // namespace
}  // namespace trimwell
