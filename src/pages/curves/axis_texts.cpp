// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include "pages/curves/axis_texts.h"

#include <algorithm>
#include <cmath>

namespace trimwell {
namespace {

// Indexed by whole position 0..6; the count excludes the string's terminating null.
constexpr char kPointMarks[] = "L12M34H";
constexpr int kPointMarkCount = 7;
// Marks beyond this are no values of a curve; cutting them to an integer would overflow.
constexpr double kLargestMark = 1e9;

}  // namespace

// Truncates toward zero, so 29.9 becomes 29 and gets no text, while -20.5 becomes -20 and gives
// "-20".
std::string LeftAxisMarkText(double value) {
  if (!std::isfinite(value) || std::abs(value) > kLargestMark) return {};
  const auto whole = static_cast<long long>(std::trunc(value));
  if (whole % 10 != 0) return {};
  return std::to_string(whole);
}

// 3.7 truncates to 3 and gives "3"; -0.5 truncates to -0, which passes the negative check and
// gives "L".
std::string BottomAxisMarkText(double value) {
  if (!std::isfinite(value)) return {};
  const double whole = std::trunc(value);
  if (whole < 0 || whole >= kPointMarkCount) return {};
  return std::string(1, kPointMarks[static_cast<int>(whole)]);
}

std::vector<AxisMark> LeftAxisMarks(double minimum, double maximum, int max_marks) {
  std::vector<AxisMark> marks;
  if (!std::isfinite(minimum) || !std::isfinite(maximum) || maximum < minimum ||
      std::abs(minimum) > kLargestMark || std::abs(maximum) > kLargestMark) {
    return marks;
  }
  // At least two marks are always allowed.
  max_marks = std::max(max_marks, 2);
  double step = 10;
  for (int i = 0;; ++i) {
    // Index i gives steps 10, 20, 50, 100, 200, 500, and so on. The bound on the inputs guarantees
    // a step is reached that ends the loop. For -100..100 with 11 marks, step 10 gives 21 marks,
    // so step 20 is chosen, giving 11 marks.
    const double candidate = std::pow(10.0, i / 3) * (i % 3 == 0 ? 10 : i % 3 == 1 ? 20 : 50);
    step = candidate;
    const double first = std::ceil(minimum / step);
    const double last = std::floor(maximum / step);
    if (last - first + 1 <= max_marks) break;
  }
  // Starts at the first multiple at or above minimum.
  for (double n = std::ceil(minimum / step); n * step <= maximum; n += 1) {
    const double value = n * step;
    marks.push_back({value, LeftAxisMarkText(value)});
  }
  return marks;
}

std::vector<AxisMark> BottomAxisMarks() {
  std::vector<AxisMark> marks;
  for (int i = 0; i < kPointMarkCount; ++i) {
    marks.push_back({static_cast<double>(i), BottomAxisMarkText(i)});
  }
  return marks;
}

}  // namespace trimwell
