// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#ifndef TRIMWELL_PAGES_CURVES_CURVE_POINTS_H_
#define TRIMWELL_PAGES_CURVES_CURVE_POINTS_H_

#include <array>

namespace trimwell {

// One of the seven points of a curve: used by the transmitter (enabled) or interpolated from
// its enabled neighbours.
struct CurvePoint {
  bool enabled = false;
  double value = 0;
};

inline constexpr int kCurvePointCount = 7;
using CurvePoints = std::array<CurvePoint, kCurvePointCount>;

// The range of a point's edit and the grid its values lie on.
struct EditRange {
  double minimum = 0;
  double maximum = 100;
  double step = 0.5;
};

// The value point k would take between its nearest enabled neighbours, the points being evenly
// spaced. The transmitter always uses the end points, but a record from elsewhere may have one
// cleared: a side without an enabled point takes the nearest enabled point on the other side,
// and with no enabled point at all the result is range_middle. k outside 0..6 is clamped.
[[nodiscard]] double InterpolatePoint(const CurvePoints& points, int k, double range_middle);

// Where point k is drawn: its own value when enabled, else InterpolatePoint.
[[nodiscard]] double ChartValue(const CurvePoints& points, int k, double range_middle);

// value cut to a multiple of step toward zero: 16.67 gives 16.5 on a 0.5 grid and 16 on a
// whole-number grid, -16.67 gives -16.5 and -16. Values within rounding noise of a grid line
// count as on it, so 49.99999999 on a 0.5 grid gives 50.
[[nodiscard]] double CutToStep(double value, double step);

// value rounded to the nearest multiple of step (a half step away from zero), then held inside
// the range. The grid is anchored at zero, as the edits' values are.
[[nodiscard]] double SnapToStep(double value, const EditRange& range);

// The value a point takes when it is switched off: the middle of its range, cut to the step so
// that an edit never holds a value it could not show.
[[nodiscard]] double MiddleOfRange(const EditRange& range);

// The value a point takes when it is switched on: the interpolated value cut to the step.
[[nodiscard]] double SwitchedOnValue(const CurvePoints& points, int k, const EditRange& range);

}  // namespace trimwell

#endif  // TRIMWELL_PAGES_CURVES_CURVE_POINTS_H_
