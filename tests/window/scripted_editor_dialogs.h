// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#ifndef TRIMWELL_TESTS_WINDOW_SCRIPTED_EDITOR_DIALOGS_H_
#define TRIMWELL_TESTS_WINDOW_SCRIPTED_EDITOR_DIALOGS_H_

#include <QString>
#include <functional>
#include <vector>

#include "editors/editor_dialogs.h"
#include "editors/tfm_curve.h"
#include "editors/tfm_dr_expo.h"

namespace trimwell::testing {

// Builds the real curve and D/R dialogs and shows them without a modal loop; a script then acts
// on the dialog as a user would and answers true for OK, false for Cancel. Without a script a
// dialog is cancelled. Every opening is recorded.
class ScriptedEditorDialogs : public EditorDialogs {
 public:
  std::function<bool(TfmCurve&)> curve_script;
  std::function<bool(TfmDRExpo&)> dr_expo_script;
  std::vector<QString> titles;
  std::vector<CurveEditSetup> curve_setups;
  std::vector<DrExpoEditSetup> dr_expo_setups;

  std::optional<CurveEditResult> EditCurve(const CurveEditSetup& setup) override {
    titles.push_back(setup.title);
    curve_setups.push_back(setup);
    TfmCurve dialog;
    dialog.Load(setup);
    dialog.show();
    if (!curve_script || !curve_script(dialog)) return std::nullopt;
    return dialog.Result();
  }

  std::optional<DrExpoEditResult> EditDrExpo(const DrExpoEditSetup& setup) override {
    titles.push_back(setup.title);
    dr_expo_setups.push_back(setup);
    TfmDRExpo dialog;
    dialog.Load(setup);
    dialog.show();
    if (!dr_expo_script || !dr_expo_script(dialog)) return std::nullopt;
    return dialog.Result();
  }
};

}  // namespace trimwell::testing

#endif  // TRIMWELL_TESTS_WINDOW_SCRIPTED_EDITOR_DIALOGS_H_
