// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include "pages/rules/rule_blocks.h"

#include <cmath>

namespace trimwell::rules {
namespace {

// The value and minimum of an edit that is off. Being below 0 is what marks the pair as off.
constexpr double kStickOff = -0.5;

}  // namespace

PointBlock::PointBlock(const ControlState& state, std::string_view prefix,
                       const std::array<std::string_view, 7>& points,
                       std::string_view value_suffix) {
  for (std::size_t i = 0; i < points.size(); ++i) {
    checks_[i] = state.Find(PointCheckName(prefix, points[i]));
    values_[i] = state.Find(PointValueName(prefix, points[i], value_suffix));
  }
}

void PointBlock::EnablePoints(const RuleContext& context) const {
  for (std::size_t i = 0; i < checks_.size(); ++i) {
    // A point that lacks either its check box or its edit is skipped.
    if (!checks_[i].valid() || !values_[i].valid()) continue;
    context.effects.SetEnabled(values_[i], context.state.Checked(checks_[i]));
  }
}

ThrottleStickPair::ThrottleStickPair(const ControlState& state, std::string_view check_name,
                                     std::string_view edit_name)
    : check_(state.Find(check_name)), edit_(state.Find(edit_name)) {}

void ThrottleStickPair::Enable(const RuleContext& context) const {
  if (!valid()) return;
  const ControlState& state = context.state;
  ControlEffects& effects = context.effects;
  const bool on = state.Checked(check_);
  const bool was_on = state.Minimum(edit_) >= 0;
  effects.SetEnabled(edit_, on);
  if (on && !was_on) {
    effects.SetMinimum(edit_, 0);
    // On switching on, the tag holds ten times the saved threshold: a tag of 35 gives 3.5.
    effects.SetValue(edit_, state.Tag(edit_) / 10.0);
  } else if (!on) {
    // The tag is written only when the pair really switches off, so repeated off runs keep it. The
    // value is truncated, so 3.57 is stored as 35.
    if (was_on) effects.SetTag(edit_, static_cast<int>(std::trunc(state.Value(edit_) * 10)));
    effects.SetMinimum(edit_, kStickOff);
    effects.SetValue(edit_, kStickOff);
  }
}

void ThrottleStickPair::PrepareForRecord(ControlEffects& effects) const {
  if (valid()) effects.SetMinimum(edit_, kStickOff);
}

void ThrottleStickPair::RecordShown(const RuleContext& context, bool same_model) const {
  if (!valid()) return;
  const bool on = context.state.Value(edit_) >= 0;
  context.effects.SetValue(check_, on ? 1 : 0);
  context.effects.SetEnabled(edit_, on);
  // A threshold of another model must not come back when this one's pair is switched on.
  if (!same_model) context.effects.SetTag(edit_, 0);
  // A record that is off keeps the -0.5 minimum set by PrepareForRecord.
  if (on) context.effects.SetMinimum(edit_, 0);
}

void SwitchAlwaysOnItemClick(const RuleContext& context, Control group, int index) {
  if (!group.valid()) return;
  constexpr int kAlwaysOn = 1;
  // Bit 0 is the always-on item, and the other bits are the switches.
  const int bits = static_cast<int>(context.state.Value(group));
  int wanted = bits;
  // Index 0 leaves only always on. Any other click drops bit 0, and an empty result falls back to
  // always on: bits 5 give 4, and bits 1 stay at 1.
  if (index == 0) {
    wanted = kAlwaysOn;
  } else {
    const int switches = bits & ~kAlwaysOn;
    wanted = switches == 0 ? kAlwaysOn : switches;
  }
  if (wanted != bits) context.effects.SetValue(group, wanted);
}

}  // namespace trimwell::rules
