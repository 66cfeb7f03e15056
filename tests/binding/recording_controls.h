// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#ifndef TRIMWELL_TESTS_BINDING_RECORDING_CONTROLS_H_
#define TRIMWELL_TESTS_BINDING_RECORDING_CONTROLS_H_

#include <map>
#include <set>
#include <string>
#include <string_view>

#include "pages/rules/control_access.h"

namespace trimwell::testing {

// Passes every read and effect through to other controls and notes the names the rules ask
// for and the enabled state they leave on each control, so one run can be compared with
// another over different controls.
class RecordingControls : public rules::ControlState, public rules::ControlEffects {
 public:
  RecordingControls(const rules::ControlState& state, rules::ControlEffects& effects)
      : state_(state), effects_(effects) {}

  [[nodiscard]] const std::set<std::string>& asked() const { return asked_; }
  // The last enabled state the rules set, by the name they found the control by.
  [[nodiscard]] const std::map<std::string, bool>& enabled() const { return enabled_; }

  rules::Control Find(std::string_view name) const override {
    asked_.emplace(name);
    const rules::Control control = state_.Find(name);
    if (control.valid()) names_.emplace(control.id(), name);
    return control;
  }
  double Value(rules::Control c) const override { return state_.Value(c); }
  double Minimum(rules::Control c) const override { return state_.Minimum(c); }
  int Tag(rules::Control c) const override { return state_.Tag(c); }
  rules::Control ActivePage(rules::Control c) const override { return state_.ActivePage(c); }

  void SetVisible(rules::Control c, bool visible) override { effects_.SetVisible(c, visible); }
  void SetEnabled(rules::Control c, bool enabled) override {
    if (c.valid()) enabled_[names_.at(c.id())] = enabled;
    effects_.SetEnabled(c, enabled);
  }
  void SetCaption(rules::Control c, std::string_view caption) override {
    effects_.SetCaption(c, caption);
  }
  void SetItemAvailable(rules::Control c, int item, bool available, ValueList list) override {
    effects_.SetItemAvailable(c, item, available, list);
  }
  void SetTabVisible(rules::Control c, bool visible) override {
    effects_.SetTabVisible(c, visible);
  }
  void SetValue(rules::Control c, double value) override { effects_.SetValue(c, value); }
  void SetMinimum(rules::Control c, double minimum) override { effects_.SetMinimum(c, minimum); }
  void SetTag(rules::Control c, int tag) override { effects_.SetTag(c, tag); }

 private:
  const rules::ControlState& state_;
  rules::ControlEffects& effects_;
  mutable std::set<std::string> asked_;
  mutable std::map<int, std::string> names_;
  std::map<std::string, bool> enabled_;
};

}  // namespace trimwell::testing

#endif  // TRIMWELL_TESTS_BINDING_RECORDING_CONTROLS_H_
