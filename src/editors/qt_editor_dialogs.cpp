// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include "editors/qt_editor_dialogs.h"

#include "editors/tfm_curve.h"
#include "editors/tfm_dr_expo.h"

namespace trimwell {

// Each call builds a new dialog on the stack and loads it before the modal loop. The result is
// read before the dialog is destroyed on return.
std::optional<CurveEditResult> QtEditorDialogs::EditCurve(const CurveEditSetup& setup) {
  TfmCurve dialog(parent_);
  dialog.Load(setup);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.Result();
}

std::optional<DrExpoEditResult> QtEditorDialogs::EditDrExpo(const DrExpoEditSetup& setup) {
  TfmDRExpo dialog(parent_);
  dialog.Load(setup);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.Result();
}

}  // namespace trimwell
