// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#ifndef TRIMWELL_PAGES_RULES_RULE_BLOCKS_H_
#define TRIMWELL_PAGES_RULES_RULE_BLOCKS_H_

#include <array>
#include <string_view>

#include "pages/rules/control_access.h"
#include "pages/rules/control_names.h"

namespace trimwell::rules {

// The seven points of a curve or balance block: an edit is enabled exactly when its point's
// check box is checked.
class PointBlock {
 public:
  // value_suffix is "Output" for a curve, "Adjust" for a balance block.
  PointBlock(const ControlState& state, std::string_view prefix,
             const std::array<std::string_view, 7>& points, std::string_view value_suffix);

  void EnablePoints(const RuleContext& context) const;

 private:
  std::array<Control, 7> checks_;
  std::array<Control, 7> values_;
};

// A "Throttle Stick" check box and the threshold edit it switches. While the box is cleared the
// edit is disabled and holds -0.5 (off), and the threshold the user had waits in the edit's tag
// as ten times its value.
class ThrottleStickPair {
 public:
  // No pair: every run and record step on it does nothing.
  ThrottleStickPair() = default;
  ThrottleStickPair(const ControlState& state, std::string_view check_name,
                    std::string_view edit_name);

  [[nodiscard]] bool valid() const { return check_.valid() && edit_.valid(); }

  // The edit follows the box. A pair that is on has the minimum 0, one that is off -0.5, so the
  // minimum tells whether this run switches the pair: only a switch moves the threshold between
  // the edit and its tag, and any number of runs in between leave it where it is.
  void Enable(const RuleContext& context) const;

  // Before a record's value goes into the edit: the edit must take -0.5 (off) as well as any
  // threshold.
  void PrepareForRecord(ControlEffects& effects) const;
  // Once the record's value is in the edit: the box is checked exactly when it holds a
  // threshold (0 or more), and the pair is set on or off without touching the value. The
  // threshold remembered while the pair is off is kept only for a record of the same model.
  void RecordShown(const RuleContext& context, bool same_model) const;

 private:
  Control check_;
  Control edit_;
};

// A switch group whose first item is "always on": clicking it clears every switch, and it is
// checked exactly while no switch is.
void SwitchAlwaysOnItemClick(const RuleContext& context, Control group, int index);

}  // namespace trimwell::rules

#endif  // TRIMWELL_PAGES_RULES_RULE_BLOCKS_H_
