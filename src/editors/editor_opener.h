// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#ifndef TRIMWELL_EDITORS_EDITOR_OPENER_H_
#define TRIMWELL_EDITORS_EDITOR_OPENER_H_

#include <QString>
#include <array>
#include <functional>

#include "pages/curves/curve_points.h"

class QAbstractSpinBox;
class QCheckBox;
class QWidget;

namespace trimwell {

class EditorDialogs;

// A control of the window by name, letter case not counting; null when there is none.
using ControlLookup = std::function<QWidget*(const QString& name)>;

// The controls of one curve or balance block: the "Exponential" check box (null for a balance
// block) and the seven points, check box and value edit, from the low end to the high end.
struct CurveControls {
  QCheckBox* exponential = nullptr;
  std::array<QCheckBox*, kCurvePointCount> points{};
  std::array<QAbstractSpinBox*, kCurvePointCount> values{};
};

// Opens the curve and D/R editors for the small "..." buttons of the pages: finds the block's
// controls by the button's name, fills the dialog from them, and writes back only on OK. Writing
// back sets the controls one by one, so their change handlers run as for any edit.
class EditorOpener {
 public:
  EditorOpener(ControlLookup find_control, EditorDialogs& dialogs);

  // The button of a curve block (throttle, pitch, program mixer), of a balance block, and of a
  // D/R pair. True when the dialog was closed with OK and its values written back; false also
  // when a control of the block is missing, in which case no dialog opens.
  bool OpenCurveEditor(const QWidget* button);
  bool OpenBalanceEditor(const QWidget* button);
  bool OpenDrExpoEditor(const QWidget* button);
  // Whichever of the three the button's designed handler names.
  bool OpenEditorOf(const QWidget* button);

  bool EditCurve(const QString& title, const CurveControls& controls);
  bool EditDRExpo(const QString& title, QAbstractSpinBox* dual_rate, QAbstractSpinBox* expo);

 private:
  [[nodiscard]] bool FindCurveControls(const QString& prefix, bool balance,
                                       CurveControls& controls) const;

  ControlLookup find_control_;
  EditorDialogs& dialogs_;
};

}  // namespace trimwell

#endif  // TRIMWELL_EDITORS_EDITOR_OPENER_H_
