// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#ifndef TRIMWELL_PAGES_CURVES_B_SPLINE_H_
#define TRIMWELL_PAGES_CURVES_B_SPLINE_H_

#include <span>
#include <vector>

#include "pages/curves/curve_points.h"

namespace trimwell {

struct PlotPoint {
  double x = 0;
  double y = 0;
  friend bool operator==(const PlotPoint&, const PlotPoint&) = default;
};

// The seven points of a curve as drawn: point i at x = i, y = ChartValue.
[[nodiscard]] std::array<PlotPoint, kCurvePointCount> CurveControlPoints(const CurvePoints& points,
                                                                         double range_middle);

// A clamped B-spline with uniform inner knots over the control points: it starts at the first
// and ends at the last control point. Degree 1 is the line of straight segments through the
// points; degree 2 is the smoothed curve that "Exponential" selects. u runs from 0 to 1 and is
// held there. Degrees below 1 count as 1, degrees too high for the number of points are lowered.
[[nodiscard]] PlotPoint BSplinePoint(std::span<const PlotPoint> control, int degree, double u);

// The curve as a polyline to draw. Degree 1 gives the control points themselves (the segments
// are straight); higher degrees give segments_per_span samples per knot span plus the end.
[[nodiscard]] std::vector<PlotPoint> BSplinePolyline(std::span<const PlotPoint> control, int degree,
                                                     int segments_per_span = 16);

}  // namespace trimwell

#endif  // TRIMWELL_PAGES_CURVES_B_SPLINE_H_
