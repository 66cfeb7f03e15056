// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#ifndef TRIMWELL_PAGES_CURVES_AXIS_TEXTS_H_
#define TRIMWELL_PAGES_CURVES_AXIS_TEXTS_H_

#include <string>
#include <vector>

namespace trimwell {

// The text of a mark of the curve graph's value axis: the mark's value cut to a whole number
// when that is a multiple of 10, else nothing.
[[nodiscard]] std::string LeftAxisMarkText(double value);

// The text of a mark of the curve graph's "Points" axis: the character of "L12M34H" at the
// mark's whole-number position, nothing outside 0..6.
[[nodiscard]] std::string BottomAxisMarkText(double value);

struct AxisMark {
  double value = 0;
  std::string text;
  friend bool operator==(const AxisMark&, const AxisMark&) = default;
};

// The marks of the value axis over minimum..maximum: every multiple of a step of 10, 20, 50,
// 100, ... (the smallest that gives at most max_marks marks), each with LeftAxisMarkText. The
// steps are multiples of ten, so every mark carries its number.
[[nodiscard]] std::vector<AxisMark> LeftAxisMarks(double minimum, double maximum,
                                                  int max_marks = 11);

// The seven marks of the "Points" axis.
[[nodiscard]] std::vector<AxisMark> BottomAxisMarks();

}  // namespace trimwell

#endif  // TRIMWELL_PAGES_CURVES_AXIS_TEXTS_H_
