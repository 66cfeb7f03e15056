// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include "editors/editor_opener.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QSpinBox>
#include <cmath>

#include "editors/editor_dialogs.h"
#include "pages/control_factory.h"
#include "pages/control_families.h"
#include "pages/curve_preview.h"

namespace trimwell {
namespace {

// The block or pair prefix: the button's name without its "sb".
QString PrefixOf(const QWidget* button) { return button->objectName().mid(2); }

// Reads one caller point in the form the dialog needs. Its value and range come from the edit
// through SpinEditValue and SpinEditRange, and the decimals come from a floating-point edit.
CurvePointSetup PointSetup(const QCheckBox* box, const QAbstractSpinBox* edit) {
  CurvePointSetup point;
  point.enabled = box->isChecked();
  point.value = SpinEditValue(edit);
  point.range = SpinEditRange(edit);
  if (const auto* floats = qobject_cast<const QDoubleSpinBox*>(edit)) {
    point.decimals = floats->decimals();
  } else {
    // Whole numbers: no decimals and a step of 1, so the dialog never shows a fraction that
    // could not be written back.
    point.decimals = 0;
    point.range.step = 1;
  }
  return point;
}

// A floating-point edit takes the value as it is. A whole-number edit gets it rounded to the
// nearest integer, halves away from zero, so 16.5 becomes 17. Any other kind of spin box is left
// unchanged.
void WriteValue(QAbstractSpinBox* edit, double value) {
  if (auto* floats = qobject_cast<QDoubleSpinBox*>(edit)) {
    floats->setValue(value);
  } else if (auto* whole = qobject_cast<QSpinBox*>(edit)) {
    whole->setValue(static_cast<int>(std::lround(value)));
  }
}

// Only the value and the bounds are passed on; the edit's step is not part of the setup.
SpinValueSetup SpinSetup(const QAbstractSpinBox* edit) {
  const EditRange range = SpinEditRange(edit);
  return {SpinEditValue(edit), range.minimum, range.maximum};
}

}  // namespace

EditorOpener::EditorOpener(ControlLookup find_control, EditorDialogs& dialogs)
    : find_control_(std::move(find_control)), dialogs_(dialogs) {}

// Names are built from the prefix and each point's token: "cb" + prefix + token + "Enable" for the
// check box, and "ed" + prefix + token + "Output" for the value edit, with "Adjust" in place of
// "Output" for a balance block. The first missing control returns false and leaves controls partly
// filled, and every caller then drops them.
bool EditorOpener::FindCurveControls(const QString& prefix, bool balance,
                                     CurveControls& controls) const {
  const auto& tokens = balance ? kBalancePointTokens : kCurvePointTokens;
  const QLatin1String value_suffix = balance ? QLatin1String("Adjust") : QLatin1String("Output");
  for (int i = 0; i < kCurvePointCount; ++i) {
    const QString point = prefix + QLatin1String(tokens[i]);
    controls.points[i] = qobject_cast<QCheckBox*>(
        find_control_(QLatin1String("cb") + point + QLatin1String("Enable")));
    controls.values[i] =
        qobject_cast<QAbstractSpinBox*>(find_control_(QLatin1String("ed") + point + value_suffix));
    if (controls.points[i] == nullptr || controls.values[i] == nullptr) return false;
  }
  // Reset so that a balance block always leaves the Exponential box null, even in a CurveControls
  // that is reused.
  controls.exponential = nullptr;
  if (!balance) {
    controls.exponential = qobject_cast<QCheckBox*>(
        find_control_(QLatin1String("cb") + prefix + QLatin1String("ExpEnable")));
    if (controls.exponential == nullptr) return false;
  }
  return true;
}

bool EditorOpener::OpenCurveEditor(const QWidget* button) {
  CurveControls controls;
  // PrefixOf drops the first two characters of the button's name, whatever they are.
  if (button == nullptr || !FindCurveControls(PrefixOf(button), false, controls)) return false;
  return EditCurve(HelpKeyword(button), controls);
}

bool EditorOpener::OpenBalanceEditor(const QWidget* button) {
  CurveControls controls;
  if (button == nullptr || !FindCurveControls(PrefixOf(button), true, controls)) return false;
  return EditCurve(HelpKeyword(button), controls);
}

bool EditorOpener::OpenDrExpoEditor(const QWidget* button) {
  if (button == nullptr) return false;
  const QString prefix = PrefixOf(button);
  auto* dual_rate = qobject_cast<QAbstractSpinBox*>(
      find_control_(QLatin1String("ed") + prefix + QLatin1String("DR")));
  auto* expo = qobject_cast<QAbstractSpinBox*>(
      find_control_(QLatin1String("ed") + prefix + QLatin1String("Exp")));
  if (dual_rate == nullptr || expo == nullptr) return false;
  return EditDRExpo(HelpKeyword(button), dual_rate, expo);
}

bool EditorOpener::OpenEditorOf(const QWidget* button) {
  if (button == nullptr) return false;
  // A button whose designed handler is none of the three editors opens nothing and gives false.
  switch (DesignedHandlerOf(button)) {
    case DesignedHandler::kCurveEditor:
      return OpenCurveEditor(button);
    case DesignedHandler::kBalanceEditor:
      return OpenBalanceEditor(button);
    case DesignedHandler::kDrExpEditor:
      return OpenDrExpoEditor(button);
    default:
      return false;
  }
}

// The controls are copied into the setup, and nothing is written while the dialog is open. After
// OK, the Exponential box is written first, then each point from the low end to the high end:
// check box before value. Each control's change handler therefore runs in that order.
bool EditorOpener::EditCurve(const QString& title, const CurveControls& controls) {
  CurveEditSetup setup;
  setup.title = title;
  if (controls.exponential != nullptr) setup.exponential = controls.exponential->isChecked();
  for (int i = 0; i < kCurvePointCount; ++i) {
    setup.points[i] = PointSetup(controls.points[i], controls.values[i]);
  }
  const std::optional<CurveEditResult> result = dialogs_.EditCurve(setup);
  if (!result) return false;
  // Written only when the block has the box and the dialog returned a state for it.
  if (controls.exponential != nullptr && result->exponential) {
    controls.exponential->setChecked(*result->exponential);
  }
  for (int i = 0; i < kCurvePointCount; ++i) {
    controls.points[i]->setChecked(result->points[i].enabled);
    WriteValue(controls.values[i], result->points[i].value);
  }
  return true;
}

bool EditorOpener::EditDRExpo(const QString& title, QAbstractSpinBox* dual_rate,
                              QAbstractSpinBox* expo) {
  const std::optional<DrExpoEditResult> result =
      dialogs_.EditDrExpo({title, SpinSetup(dual_rate), SpinSetup(expo)});
  if (!result) return false;
  WriteValue(dual_rate, result->dual_rate);
  WriteValue(expo, result->expo);
  return true;
}

}  // namespace trimwell
