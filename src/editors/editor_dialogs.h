// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#ifndef TRIMWELL_EDITORS_EDITOR_DIALOGS_H_
#define TRIMWELL_EDITORS_EDITOR_DIALOGS_H_

#include <QString>
#include <array>
#include <optional>

#include "pages/curves/curve_points.h"

namespace trimwell {

// One point of a curve as the caller's controls hold it, with the range, step and decimals of
// its value edit.
struct CurvePointSetup {
  bool enabled = false;
  double value = 0;
  EditRange range;
  int decimals = 1;
};

// What the curve editor opens with: the caller's exponential state (none when the block has no
// "Exponential", as a balance block) and its seven points from P-L to P-H.
struct CurveEditSetup {
  QString title;
  std::optional<bool> exponential;
  std::array<CurvePointSetup, kCurvePointCount> points;
};

// What the curve editor was closed with.
struct CurveEditResult {
  std::optional<bool> exponential;
  CurvePoints points;
};

struct SpinValueSetup {
  double value = 0;
  double minimum = 0;
  double maximum = 0;
};

struct DrExpoEditSetup {
  QString title;
  SpinValueSetup dual_rate;
  SpinValueSetup expo;
};

struct DrExpoEditResult {
  int dual_rate = 0;
  int expo = 0;
};

// The curve and D/R editors the window opens, so tests can run them without a modal loop. Each
// returns what the dialog was closed with by OK, and nothing for Cancel or the close box.
class EditorDialogs {
 public:
  virtual ~EditorDialogs() = default;

  [[nodiscard]] virtual std::optional<CurveEditResult> EditCurve(const CurveEditSetup& setup) = 0;
  [[nodiscard]] virtual std::optional<DrExpoEditResult> EditDrExpo(
      const DrExpoEditSetup& setup) = 0;
};

}  // namespace trimwell

#endif  // TRIMWELL_EDITORS_EDITOR_DIALOGS_H_
