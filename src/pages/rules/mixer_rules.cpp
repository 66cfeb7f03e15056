// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include "pages/rules/mixer_rules.h"

namespace trimwell::rules {
namespace {

// Builds the throttle-stick pair of one mixer. The check-box name and the edit name both come from
// that mixer's "Function" family prefix, so each mixer's tab gets its own pair of controls.
ThrottleStickPair Pair(const ControlState& state, std::string_view mixer) {
  const std::string prefix = FamilyName("Function", mixer, {});
  return ThrottleStickPair(state, ThrottleStickCheckName(prefix), ThrottleStickEditName(prefix));
}

}  // namespace

// The four pairs in sticks_ are kept in the order the Show handlers index them: 0 aileron to
// rudder, 1 elevator to flap, 2 rudder to aileron and elevator, 3 aileron to flap. Reordering them
// here would enable the wrong stick on a tab.
MixerRules::MixerRules(const RuleContext& context, const ChannelModel& channels)
    : context_(context),
      channels_(channels),
      pc_mixers_(context.state.Find("pcFunctionMixers")),
      swash_type_(context.state.Find("rgModelSwashType")),
      ts_swash_mix_(context.state.Find("tsFunctionSwashMix")),
      ts_mix_to_throttle_(context.state.Find("tsFunctionMixToThrottle")),
      ts_aileron_to_rudder_(context.state.Find("tsFunctionAileronToRudderMix")),
      ts_elevator_to_flap_(context.state.Find("tsFunctionElevatorToFlapMix")),
      ts_rudder_to_aileron_elevator_(context.state.Find("tsFunctionRudderToAileronElevatorMix")),
      ts_aileron_to_flap_(context.state.Find("tsFunctionAileronToFlapMix")),
      sticks_{Pair(context.state, "AileronToRudderMix"), Pair(context.state, "ElevatorToFlapMix"),
              Pair(context.state, "RudderToAileronElevatorMix"),
              Pair(context.state, "AileronToFlapMix")} {}

void MixerRules::tsFunctionMixersShow() {
  ControlEffects& effects = context_.effects;
  const bool heli = channels_.IsHeli();
  const bool aero = !heli;
  // A single swash servo has nothing to mix.
  effects.SetTabVisible(ts_swash_mix_, heli && context_.state.Index(swash_type_) != 0);
  effects.SetTabVisible(ts_mix_to_throttle_, heli);
  effects.SetTabVisible(ts_aileron_to_rudder_, aero);
  effects.SetTabVisible(ts_elevator_to_flap_, aero);
  effects.SetTabVisible(ts_rudder_to_aileron_elevator_, aero);
  // The aileron-to-flap mix is offered only when the flap output is Active and the flaps have a
  // mate. A flap channel at Inhibit or System, or one with no second flap servo, hides the tab.
  effects.SetTabVisible(ts_aileron_to_flap_, aero && channels_.OutputUse(kFlapChannel) == kActive &&
                                                 channels_.FlapsMate() != kNoMate);
  // The tab visibility is settled first. Then the page now on top runs its own Show handler, which
  // for an Aero mixer tab enables that mixer's throttle stick.
  context_.dispatcher.RunShowHandler(context_.state.ActivePage(pc_mixers_));
}

}  // namespace trimwell::rules
