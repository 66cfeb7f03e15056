// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include "pages/curves/curve_points.h"

#include <algorithm>
#include <cmath>

namespace trimwell {
namespace {

// Far below any step the edits use, far above the noise of a few double operations on values
// of a few hundred.
constexpr double kGridTolerance = 1e-9;

double StepOrOne(double step) { return step > 0 ? step : 1; }

}  // namespace

double InterpolatePoint(const CurvePoints& points, int k, double range_middle) {
  k = std::clamp(k, 0, kCurvePointCount - 1);
  int lower = k - 1;
  while (lower >= 0 && !points[lower].enabled) --lower;
  int upper = k + 1;
  while (upper < kCurvePointCount && !points[upper].enabled) ++upper;
  const bool has_lower = lower >= 0;
  const bool has_upper = upper < kCurvePointCount;
  if (has_lower && has_upper) {
    const double y_i = points[lower].value;
    const double y_j = points[upper].value;
    // Multiplied before dividing, so a result that lies on the 0.5 grid comes out exactly.
    return y_i + (y_j - y_i) * (k - lower) / (upper - lower);
  }
  if (has_lower) return points[lower].value;
  if (has_upper) return points[upper].value;
  return range_middle;
}

double ChartValue(const CurvePoints& points, int k, double range_middle) {
  k = std::clamp(k, 0, kCurvePointCount - 1);
  if (points[k].enabled) return points[k].value;
  return InterpolatePoint(points, k, range_middle);
}

double CutToStep(double value, double step) {
  step = StepOrOne(step);
  const double steps = value / step;
  const double nearest = std::round(steps);
  if (std::abs(steps - nearest) < kGridTolerance) return nearest * step;
  return std::trunc(steps) * step;
}

double SnapToStep(double value, const EditRange& range) {
  const double step = StepOrOne(range.step);
  const double snapped = std::round(value / step) * step;
  if (snapped < range.minimum) return range.minimum;
  if (snapped > range.maximum) return range.maximum;
  return snapped;
}

double MiddleOfRange(const EditRange& range) {
  return CutToStep((range.minimum + range.maximum) / 2, range.step);
}

double SwitchedOnValue(const CurvePoints& points, int k, const EditRange& range) {
  const double cut = CutToStep(InterpolatePoint(points, k, MiddleOfRange(range)), range.step);
  return std::clamp(cut, range.minimum, range.maximum);
}

}  // namespace trimwell
