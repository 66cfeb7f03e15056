// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include "pages/curves/b_spline.h"

#include <algorithm>

namespace trimwell {
namespace {

// Caps the degree so the de Boor scratch array of kMaxDegree + 1 points always fits.
constexpr int kMaxDegree = 5;

// For 7 points, degree 2 stays 2, degree 9 drops to 5 and degree 0 rises to 1; for 2 points,
// degree 3 drops to 1. The upper bound is at least 1, so clamp's bounds stay ordered even for one
// point.
int EffectiveDegree(std::size_t count, int degree) {
  const int highest = static_cast<int>(count) - 1;
  return std::clamp(std::min(degree, kMaxDegree), 1, std::max(highest, 1));
}

// Knot t of the clamped knot vector: degree + 1 zeros, uniform inner knots, degree + 1 ones.
double Knot(int t, int count, int degree) {
  // For 7 points at degree 2, there are 5 spans and the knots are 0,0,0, 0.2, 0.4, 0.6, 0.8,
  // 1,1,1.
  const int spans = count - degree;
  if (t <= degree) return 0;
  if (t >= count) return 1;
  return static_cast<double>(t - degree) / spans;
}

}  // namespace

std::array<PlotPoint, kCurvePointCount> CurveControlPoints(const CurvePoints& points,
                                                           double range_middle) {
  std::array<PlotPoint, kCurvePointCount> control;
  for (int i = 0; i < kCurvePointCount; ++i) {
    control[i] = {static_cast<double>(i), ChartValue(points, i, range_middle)};
  }
  return control;
}

PlotPoint BSplinePoint(std::span<const PlotPoint> control, int degree, double u) {
  if (control.empty()) return {};
  if (control.size() == 1) return control.front();
  const int count = static_cast<int>(control.size());
  const int p = EffectiveDegree(control.size(), degree);
  u = std::clamp(u, 0.0, 1.0);
  // The knot span holding u; u = 1 belongs to the last span.
  const int spans = count - p;
  // With 5 spans, u = 1 gives 5, which is cut to 4, so the last span is used.
  const int span = std::min(static_cast<int>(u * spans), spans - 1) + p;
  // de Boor's algorithm over the p + 1 control points that act on this span.
  std::array<PlotPoint, kMaxDegree + 1> d;
  for (int j = 0; j <= p; ++j) d[j] = control[span - p + j];
  for (int r = 1; r <= p; ++r) {
    // Runs from high j down, so d[j - 1] still holds the previous level when d[j] is overwritten.
    for (int j = p; j >= r; --j) {
      const int i = span - p + j;
      const double left = Knot(i, count, p);
      const double right = Knot(i + p - r + 1, count, p);
      // Coinciding knots give alpha 0 instead of a division by zero.
      const double alpha = right > left ? (u - left) / (right - left) : 0;
      d[j] = {(1 - alpha) * d[j - 1].x + alpha * d[j].x, (1 - alpha) * d[j - 1].y + alpha * d[j].y};
    }
  }
  return d[p];
}

std::vector<PlotPoint> BSplinePolyline(std::span<const PlotPoint> control, int degree,
                                       int segments_per_span) {
  // At degree 1, the straight segments between the control points are already exact.
  if (control.size() < 2 || EffectiveDegree(control.size(), degree) == 1) {
    return {control.begin(), control.end()};
  }
  const int spans = static_cast<int>(control.size()) - EffectiveDegree(control.size(), degree);
  // For 7 points at degree 2, there are 5 spans of 16 samples each, so the polyline has 80
  // segments and 81 points.
  const int samples = spans * std::max(segments_per_span, 1);
  std::vector<PlotPoint> polyline;
  polyline.reserve(static_cast<std::size_t>(samples) + 1);
  for (int s = 0; s <= samples; ++s) {
    // Passes the raw degree, which BSplinePoint lowers or raises the same way, so the sampled
    // spans match this span count.
    polyline.push_back(BSplinePoint(control, degree, static_cast<double>(s) / samples));
  }
  return polyline;
}

}  // namespace trimwell
