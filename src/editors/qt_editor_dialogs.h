// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#ifndef TRIMWELL_EDITORS_QT_EDITOR_DIALOGS_H_
#define TRIMWELL_EDITORS_QT_EDITOR_DIALOGS_H_

#include "editors/editor_dialogs.h"

class QWidget;

namespace trimwell {

// The curve and D/R editors as modal dialogs centred over the given window, made for one use.
class QtEditorDialogs : public EditorDialogs {
 public:
  explicit QtEditorDialogs(QWidget* parent = nullptr) : parent_(parent) {}
  void SetParent(QWidget* parent) { parent_ = parent; }

  std::optional<CurveEditResult> EditCurve(const CurveEditSetup& setup) override;
  std::optional<DrExpoEditResult> EditDrExpo(const DrExpoEditSetup& setup) override;

 private:
  QWidget* parent_;
};

}  // namespace trimwell

#endif  // TRIMWELL_EDITORS_QT_EDITOR_DIALOGS_H_
