// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include "pages/rules/model_rules.h"

#include "core/named_texts.h"

namespace trimwell::rules {

// Every control is looked up once, by name, and the handles are kept for the Show and GetItems
// handlers below.
ModelRules::ModelRules(const RuleContext& context, const ChannelModel& channels)
    : context_(context), channels_(channels) {
  const ControlState& s = context.state;
  pc_model_ = s.Find("pcModel");
  ts_swash_ = s.Find("tsModelSwash");
  ts_wing_ = s.Find("tsModelWing");
  fix_id_enable_ = s.Find("cbFunctionFixIdEnable");
  fix_id_ = s.Find("edFunctionFixIdId");
  fm_trim_ = s.Find("cbModelInputFMTrim");
  trim_normal_label_ = s.Find("lblModelTrimNormal");
  stunt_panels_ = {s.Find("pnlModelTrimStunt1"), s.Find("pnlModelTrimStunt2")};
  stunt_labels_ = {s.Find("lblModelTrimStunt1"), s.Find("lblModelTrimStunt2")};
  hold_trim_panel_ = s.Find("pnlModelTrimThrottleHold");
  hold_trim_label_ = s.Find("lblModelTrimThrottleHold");
  fm_switch_heli_ = s.Find("cbModelInputFMSwitchH");
  fm_switch_aero_ = s.Find("cbModelInputFMSwitchA");
  flap_switch_ = s.Find("cbModelInputFlapSwitch");
  gear_panel_ = s.Find("pnlModelOutputGear");
  gear_label_ = s.Find("lblModelOutputGear");
  gear_output_ = s.Find("cbModelOutputGearChannel");
  gear_actuator_ = s.Find("cbModelOutputGearActuator");
  flaps_panel_ = s.Find("pnlModelOutputFlaps");
  flaps_label_ = s.Find("lblModelOutputFlaps");
  flap_output_ = s.Find("cbModelOutputFlapChannel");
  flap_actuator_ = s.Find("cbModelOutputFlapActuator");
  aux2_panel_ = s.Find("pnlModelOutputAux2");
  aux2_label_ = s.Find("lblModelOutputAux2");
  aux2_output_ = s.Find("cbModelOutputAux2Channel");
  aux2_actuator_ = s.Find("cbModelOutputAux2Actuator");
  v_tail_ = s.Find("cbModelWingVTail");
  mates_ = {s.Find("cbModelWingElevatorMate"), s.Find("cbModelWingAileronMate"),
            s.Find("cbModelWingRudderMate"), s.Find("cbModelWingFlapsMate"),
            s.Find("cbModelWingTwin")};
}

// Only the model type's own tab is shown: Swash for a Heli, Wing for an Aero. Then the page on top
// runs its own Show handler.
void ModelRules::tsModelShow() {
  context_.effects.SetTabVisible(ts_swash_, channels_.IsHeli());
  context_.effects.SetTabVisible(ts_wing_, channels_.IsAero());
  context_.dispatcher.RunShowHandler(context_.state.ActivePage(pc_model_));
}

void ModelRules::tsModelNameTypeShow() {
  context_.effects.SetEnabled(fix_id_, context_.state.Checked(fix_id_enable_));
}

// With FM trims off, the normal trim is labelled for all modes and both stunt panels are disabled.
// The stunt captions are set either way. The throttle-hold trim also needs a Heli with throttle
// hold on.
void ModelRules::tsModelTrimShow() {
  ControlEffects& effects = context_.effects;
  const bool fm_trims = context_.state.Checked(fm_trim_);
  effects.SetCaption(trim_normal_label_,
                     fm_trims ? channels_.FlightModeName(0, true) : Text(TextId::kCptAllModes));
  for (int i = 0; i < 2; ++i) {
    effects.SetEnabled(stunt_panels_[i], fm_trims);
    effects.SetEnabled(stunt_labels_[i], fm_trims);
    effects.SetCaption(stunt_labels_[i], channels_.FlightModeName(i + 1, true));
  }
  const bool hold = fm_trims && channels_.IsHeli() && channels_.ThrottleHoldOn();
  effects.SetEnabled(hold_trim_panel_, hold);
  effects.SetEnabled(hold_trim_label_, hold);
}

void ModelRules::tsModelInputShow() {
  // Both switches share one place on the page; only the model type's own is shown.
  context_.effects.SetVisible(fm_switch_aero_, channels_.IsAero());
  context_.effects.SetVisible(fm_switch_heli_, channels_.IsHeli());
  // The flap switch is enabled only when the flap output is driven by the flap system.
  context_.effects.SetEnabled(flap_switch_, channels_.OutputUse(kFlapChannel) == kSystem);
}

void ModelRules::tsModelOutputShow() {
  ControlEffects& effects = context_.effects;
  // A channel that serves as a mate has its panel and label disabled. Its actuator stays enabled
  // unless its output is Inhibit.
  const bool gear_free = !channels_.IsMateChannel(kGearChannel);
  effects.SetEnabled(gear_panel_, gear_free);
  effects.SetEnabled(gear_label_, gear_free);
  effects.SetEnabled(gear_actuator_, channels_.OutputUse(kGearChannel) != kInhibit);
  // For a Heli the flap channel is the pitch channel; its output is not set up here.
  const bool flaps_free = channels_.IsAero() && !channels_.IsMateChannel(kFlapChannel);
  effects.SetEnabled(flaps_panel_, flaps_free);
  effects.SetEnabled(flaps_label_, flaps_free);
  // Only a manual flap output, which is Active, has an actuator to set.
  effects.SetEnabled(flap_actuator_,
                     channels_.IsAero() && channels_.OutputUse(kFlapChannel) == kActive);
  const bool aux2_free = !channels_.IsMateChannel(kAux2Channel);
  effects.SetEnabled(aux2_panel_, aux2_free);
  effects.SetEnabled(aux2_label_, aux2_free);
  effects.SetEnabled(aux2_actuator_, channels_.OutputUse(kAux2Channel) != kInhibit);
  // The item lists are refreshed after the enables, so the combo boxes reflect the current output
  // uses.
  cbModelOutputGearChannelGetItems();
  cbModelOutputFlapChannelGetItems();
  cbModelOutputAux2ChannelGetItems();
}

void ModelRules::GyroGovernorItems(Control combo_box, int other_channel) {
  // The gyro and the governor each sit on one of Gear and Aux2 at most; a governor needs a Heli.
  const int other_use = channels_.OutputUse(other_channel);
  // For example, with the gyro on Aux2 the Gear list greys out the gyro, so neither function can
  // be on both channels. An Aero's lists never offer the governor.
  context_.effects.SetItemAvailable(combo_box, kGyro, other_use != kGyro,
                                    ValueList::ChannelFunctionNames);
  context_.effects.SetItemAvailable(combo_box, kGovernor,
                                    channels_.IsHeli() && other_use != kGovernor,
                                    ValueList::ChannelFunctionNames);
}

void ModelRules::cbModelOutputGearChannelGetItems() {
  GyroGovernorItems(gear_output_, kAux2Channel);
}

void ModelRules::cbModelOutputAux2ChannelGetItems() {
  GyroGovernorItems(aux2_output_, kGearChannel);
}

void ModelRules::cbModelOutputFlapChannelGetItems() {
  ControlEffects& effects = context_.effects;
  // A flaperon's flap channel is the second aileron: it cannot be switched off.
  effects.SetItemAvailable(flap_output_, kInhibit,
                           !(channels_.IsAero() && channels_.WingType() == kFlaperon),
                           ValueList::ChannelFunctionNames);
  // Flap never offers the gyro or the governor, which matches the refusal in ChannelRefusal.
  effects.SetItemAvailable(flap_output_, kGyro, false, ValueList::ChannelFunctionNames);
  effects.SetItemAvailable(flap_output_, kGovernor, false, ValueList::ChannelFunctionNames);
}

// kTwin and kMateCount both leave the switch and take the twin's mate, so every value returns a
// code.
int ModelRules::DerivedMate(Mate mate) const {
  switch (mate) {
    case kElevator:
      return channels_.ElevatorMate();
    case kAileron:
      return channels_.AileronMate();
    case kRudder:
      return channels_.RudderMate();
    case kFlaps:
      return channels_.FlapsMate();
    case kTwin:
    case kMateCount:
      break;
  }
  return channels_.TwinMate();
}

void ModelRules::MateGetItems(Mate mate) {
  // Indexed by mate code. Entry 0 is never read, because the loop starts at kGearMate.
  constexpr int kChannelOfCode[] = {0, kGearChannel, kFlapChannel, kAux2Channel};
  for (int code = kGearMate; code <= kAux2Mate; ++code) {
    bool held_by_other = false;
    for (int other = 0; other < kMateCount; ++other) {
      if (other != mate && DerivedMate(static_cast<Mate>(other)) == code) held_by_other = true;
    }
    // A channel is offered as a mate only when its output is Inhibit and no other mate holds it. A
    // mate's own current channel stays available to it.
    const bool available = channels_.OutputUse(kChannelOfCode[code]) == kInhibit && !held_by_other;
    context_.effects.SetItemAvailable(mates_[mate], code, available, ValueList::WingMateNames);
  }
}

void ModelRules::EnableMate(Mate mate, bool enabled) {
  context_.effects.SetEnabled(mates_[mate], enabled);
  // Disabling a mate also resets it to no mate, so a disabled rule cannot keep holding a channel.
  if (!enabled && context_.state.Index(mates_[mate]) != kNoMate) {
    context_.effects.SetValue(mates_[mate], kNoMate);
  }
}

void ModelRules::tsModelWingShow() {
  const int wing = channels_.WingType();
  const bool normal_or_flaperon = wing == kNormalWing || wing == kFlaperon;
  context_.effects.SetEnabled(v_tail_, normal_or_flaperon);
  // Each rule reads the state the one before it left, so a mate just set to "Inhibit" frees its
  // channel for the next.
  EnableMate(kElevator, normal_or_flaperon && !context_.state.Checked(v_tail_));
  EnableMate(kAileron, channels_.WingType() == kNormalWing);
  EnableMate(kRudder, !context_.state.Checked(v_tail_));
  // The second flap servo needs a Normal or Delta wing and flaps that are driven, meaning a flap
  // output that is not Inhibit.
  EnableMate(kFlaps, (wing == kNormalWing || wing == kDelta) &&
                         channels_.OutputUse(kFlapChannel) != kInhibit);
  // The lists are built only after all the enables, so every mate reset above is already free to
  // be offered.
  for (int mate = 0; mate < kMateCount; ++mate) MateGetItems(static_cast<Mate>(mate));
}

void ModelRules::cbModelWingTypeChange() {
  // A Delta wing does not allow V-Tail, so switching to Delta clears a checked V-Tail.
  if (channels_.WingType() == kDelta && context_.state.Checked(v_tail_)) {
    context_.effects.SetValue(v_tail_, 0);
  }
}

}  // namespace trimwell::rules
