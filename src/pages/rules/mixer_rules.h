// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#ifndef TRIMWELL_PAGES_RULES_MIXER_RULES_H_
#define TRIMWELL_PAGES_RULES_MIXER_RULES_H_

#include <array>

#include "pages/rules/channel_model.h"
#include "pages/rules/control_access.h"
#include "pages/rules/rule_blocks.h"

namespace trimwell::rules {

// The rules of the Mixers page: which fixed mixers the model offers, and the throttle sticks of
// the four Aero mixers.
class MixerRules {
 public:
  MixerRules(const RuleContext& context, const ChannelModel& channels);

  void tsFunctionMixersShow();
  void tsFunctionAileronToRudderMixShow() { sticks_[0].Enable(context_); }
  void tsFunctionElevatorToFlapMixShow() { sticks_[1].Enable(context_); }
  void tsFunctionRudderToAileronElevatorMixShow() { sticks_[2].Enable(context_); }
  void tsFunctionAileronToFlapMixShow() { sticks_[3].Enable(context_); }

  [[nodiscard]] const std::array<ThrottleStickPair, 4>& throttle_sticks() const { return sticks_; }

 private:
  RuleContext context_;
  const ChannelModel& channels_;
  Control pc_mixers_;
  Control swash_type_;
  Control ts_swash_mix_, ts_mix_to_throttle_, ts_aileron_to_rudder_, ts_elevator_to_flap_,
      ts_rudder_to_aileron_elevator_, ts_aileron_to_flap_;
  std::array<ThrottleStickPair, 4> sticks_;
};

}  // namespace trimwell::rules

#endif  // TRIMWELL_PAGES_RULES_MIXER_RULES_H_
