// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include "pages/rules/function_rules.h"

#include <cstdio>

namespace trimwell::rules {
namespace {

// Axis tokens in dr_exp_ order: entry a names the controls of dr_exp_[a].
constexpr std::array<std::string_view, 3> kDrExpAxes = {"Elevator", "Aileron", "Rudder"};
// Flight-mode tokens in mode order, so label m on the DRExp and Governor pages is the one that
// FlightModeName(m, true) captions.
constexpr std::array<std::string_view, 3> kModeTokens = {"Normal", "Stunt1", "Stunt2"};

std::string Name(std::string_view a, std::string_view b, std::string_view c = {},
                 std::string_view d = {}) {
  return std::string(a).append(b).append(c).append(d);
}

// One PointBlock per token, in token order. Each takes the prefix family+token, the seven curve
// points and the curve value suffix "Output".
std::vector<PointBlock> CurveBlocks(const ControlState& state, std::string_view family,
                                    std::initializer_list<std::string_view> tokens) {
  std::vector<PointBlock> blocks;
  for (std::string_view token : tokens) {
    blocks.emplace_back(state, Name(family, token), kCurvePoints, "Output");
  }
  return blocks;
}

void EnablePoints(const RuleContext& context, const std::vector<PointBlock>& blocks) {
  for (const PointBlock& block : blocks) block.EnablePoints(context);
}

}  // namespace

// Every control name is resolved here, once, so the show handlers do no lookups. The context's
// references and channels must outlive this object.
FunctionRules::FunctionRules(const RuleContext& context, const ChannelModel& channels)
    : context_(context),
      channels_(channels),
      throttle_stick_(context.state, ThrottleStickCheckName("FunctionThrottleCurve"),
                      ThrottleStickEditName("FunctionThrottleCurve")) {
  const ControlState& s = context.state;
  pc_function_ = s.Find("pcFunction");
  ts_pitch_curve_ = s.Find("tsFunctionPitchCurve");
  ts_flap_system_ = s.Find("tsFunctionFlapSystem");
  ts_differential_ = s.Find("tsFunctionDifferential");
  ts_balance_ = s.Find("tsFunctionBalance");
  ts_gyro_ = s.Find("tsFunctionGyro");
  ts_governor_ = s.Find("tsFunctionGovernor");

  // For reverse and trainer, the caption and the input share a prefix. Rows 4..6 therefore find
  // the same check box twice: its caption is set, and it is also enabled.
  reverse_ = MakeChannelRows("cbFunctionReverse", {"cbFunctionReverse"});
  trainer_ = MakeChannelRows("cbFunctionTrainer", {"cbFunctionTrainer"});
  sub_trim_ = MakeChannelRows("lblFunctionSubTrim", {"edFunctionSubTrim"});
  // Fail-safe rows 4..6 switch two inputs, a check box and an edit.
  fail_safe_ = MakeChannelRows("lblFunctionSafe", {"cbFunctionSafe", "edFunctionSafe"});
  // Travel rows get captions only here. Their edits carry direction words instead of channel
  // tokens, so the loop below fills inputs 4..6 with the more and less edits.
  travel_ = MakeChannelRows("lblFunctionTravelAdjust", {});
  for (int channel = kGearChannel; channel < kChannelCount; ++channel) {
    travel_.inputs[channel] = {s.Find(TravelAdjustEditName(channel, true)),
                               s.Find(TravelAdjustEditName(channel, false))};
  }
  // Only these four channels have direction labels. The other entries stay default, invalid
  // handles, and tsFunctionTravelShow never touches them.
  for (int channel : {1, kGearChannel, kFlapChannel, kAux2Channel}) {
    travel_directions_[channel] = {s.Find(TravelDirectionLabelName(channel, true)),
                                   s.Find(TravelDirectionLabelName(channel, false))};
  }

  for (std::size_t a = 0; a < kDrExpAxes.size(); ++a) {
    const std::string axis = Name("FunctionDRExp", kDrExpAxes[a]);
    DrExpAxis& rows = dr_exp_[a];
    // For the Elevator axis this finds "pnlFunctionDRExpElevatorPos3", and the mode labels below
    // are "lblFunctionDRExpElevatorPosNormal" and so on.
    rows.pos3_panel = s.Find(Name("pnl", axis, "Pos3"));
    rows.pos3_label = s.Find(Name("lbl", axis, "Pos3"));
    for (std::size_t m = 0; m < kModeTokens.size(); ++m) {
      rows.mode_labels[m] = s.Find(Name("lbl", axis, "Pos", kModeTokens[m]));
    }
    rows.hold_combo = s.Find(Name("cb", axis, "PosThrottleHold"));
    rows.hold_label = s.Find(Name("lbl", axis, "PosThrottleHold"));
  }

  hold_throttle_label_ = s.Find("lblFunctionThrottleHoldThrottle");
  hold_throttle_ = s.Find("edFunctionThrottleHoldThrottle");
  hold_throttle2_ = s.Find("edFunctionThrottleHoldThrottle2");

  heli_throttle_curves_ = s.Find("pnlFunctionThrottleCurveH");
  aero_throttle_curves_ = s.Find("pnlFunctionThrottleCurveA");
  engine1_label_ = s.Find("lblFunctionThrottleCurveEng1");
  engine2_label_ = s.Find("lblFunctionThrottleCurveEng2");
  engine2_panel_ = s.Find("pnlFunctionThrottleCurveEng2");
  // A Heli curve has one block per flight mode; an Aero curve has two positions for each of two
  // engines.
  heli_throttle_points_ = CurveBlocks(s, "FunctionThrottleCurve", {"Normal", "Stunt1", "Stunt2"});
  aero_throttle_points_ =
      CurveBlocks(s, "FunctionThrottleCurve", {"Eng1Pos0", "Eng1Pos1", "Eng2Pos0", "Eng2Pos1"});

  balance_points_.emplace_back(s, "FunctionBalanceAileron", kBalancePoints, "Adjust");
  balance_points_.emplace_back(s, "FunctionBalanceRudder", kBalancePoints, "Adjust");

  gyro_mode_ = s.Find("cbFunctionGyroMode");
  gyro_switch_label_ = s.Find("lblFunctionGyroSwitch");
  gyro_switch_ = s.Find("cbFunctionGyroSwitch");
  for (int i = 0; i < 3; ++i) gyro_labels_[i] = s.Find("lblFunctionGyroPos" + std::to_string(i));
  gyro_hold_label_ = s.Find("lblFunctionGyroThrottleHold");
  gyro_hold_ = s.Find("edFunctionGyroThrottleHold");

  for (std::size_t m = 0; m < kModeTokens.size(); ++m) {
    governor_labels_[m] = s.Find(Name("lblFunctionGovernor", kModeTokens[m]));
  }
  governor_hold_label_ = s.Find("lblFunctionGovernorThrottleHold");
  governor_hold_ = s.Find("edFunctionGovernorThrottleHold");

  auto_land_ = s.Find("cbFunctionFlapSystemAutoLand");
  flap_stick_label_ = s.Find("lblFunctionFlapSystemThrottleStick");
  flap_stick_ = s.Find("edFunctionFlapSystemThrottleStick");

  // The pitch curve has a fourth block for throttle hold.
  pitch_points_ =
      CurveBlocks(s, "FunctionPitchCurve", {"Normal", "Stunt1", "Stunt2", "ThrottleHold"});

  timer_time_ = s.Find("edFunctionTimerTime");
  timer_read_out_ = s.Find("edFunctionTimerTimeMMSS");
}

FunctionRules::ChannelRows FunctionRules::MakeChannelRows(
    std::string_view caption_prefix, std::initializer_list<std::string_view> input_prefixes) const {
  ChannelRows rows;
  for (int channel = 0; channel < kChannelCount; ++channel) {
    rows.captions[channel] = context_.state.Find(ChannelRowName(caption_prefix, channel));
    // The rows of the first four channels always take input.
    if (channel < kGearChannel) continue;
    // Resolved only for rows 4..6, so inputs[0..3] stay empty vectors, and ChannelRowsShow skips
    // those rows the same way.
    for (std::string_view input : input_prefixes) {
      rows.inputs[channel].push_back(context_.state.Find(ChannelRowName(input, channel)));
    }
  }
  return rows;
}

// Captions are recomputed on every show, since ChannelModel reads the current controls. The inputs
// of rows 4..6 are enabled exactly while ChannelInUse holds.
void FunctionRules::ChannelRowsShow(const ChannelRows& rows) {
  for (int channel = 0; channel < kChannelCount; ++channel) {
    context_.effects.SetCaption(rows.captions[channel], channels_.ChannelCaption(channel));
    if (channel < kGearChannel) continue;
    const bool in_use = channels_.ChannelInUse(channel);
    for (Control input : rows.inputs[channel]) context_.effects.SetEnabled(input, in_use);
  }
}

// Sets the six optional tabs from the current model, then runs the handler of the page ActivePage
// reports once they are set.
void FunctionRules::tsFunctionShow() {
  ControlEffects& effects = context_.effects;
  const bool aero = channels_.IsAero();
  effects.SetTabVisible(ts_pitch_curve_, channels_.IsHeli());
  // The flap system page exists only for an Aero whose flap output is set to system.
  effects.SetTabVisible(ts_flap_system_, aero && channels_.OutputUse(kFlapChannel) == kSystem);
  // Differential and balance need two wing servos: any wing type but normal, or a normal wing with
  // a flaps mate. A Heli never shows them.
  const bool two_wing_servos =
      aero && (channels_.WingType() != kNormalWing || channels_.FlapsMate() != kNoMate);
  effects.SetTabVisible(ts_differential_, two_wing_servos);
  effects.SetTabVisible(ts_balance_, two_wing_servos);
  const int gear = channels_.OutputUse(kGearChannel);
  const int aux2 = channels_.OutputUse(kAux2Channel);
  // The gyro and the governor may sit on either optional output, gear or aux2.
  effects.SetTabVisible(ts_gyro_, gear == kGyro || aux2 == kGyro);
  effects.SetTabVisible(ts_governor_, gear == kGovernor || aux2 == kGovernor);
  context_.dispatcher.RunShowHandler(context_.state.ActivePage(pc_function_));
}

void FunctionRules::tsFunctionTravelShow() {
  ChannelRowsShow(travel_);
  // Each of the four channels gets its more and less captions, worded by DirectionLabel for what
  // the channel now does.
  for (int channel : {1, kGearChannel, kFlapChannel, kAux2Channel}) {
    context_.effects.SetCaption(travel_directions_[channel][0],
                                channels_.DirectionLabel(channel, true));
    context_.effects.SetCaption(travel_directions_[channel][1],
                                channels_.DirectionLabel(channel, false));
  }
}

void FunctionRules::tsFunctionDRExpShow() {
  ControlEffects& effects = context_.effects;
  // An Aero has three rates per axis, a Heli four.
  const bool heli = channels_.IsHeli();
  // Throttle-hold rates apply only to a Heli with throttle hold checked.
  const bool hold = heli && channels_.ThrottleHoldOn();
  for (const DrExpAxis& axis : dr_exp_) {
    effects.SetEnabled(axis.pos3_panel, heli);
    effects.SetEnabled(axis.pos3_label, heli);
    for (int m = 0; m < 3; ++m) {
      effects.SetCaption(axis.mode_labels[m], channels_.FlightModeName(m, true));
    }
    effects.SetEnabled(axis.hold_combo, hold);
    effects.SetEnabled(axis.hold_label, hold);
  }
}

void FunctionRules::tsFunctionThrottleHoldShow() {
  const bool hold = channels_.ThrottleHoldOn();
  // The hold edits are captioned after channel 2, the throttle output.
  context_.effects.SetCaption(hold_throttle_label_, channels_.ChannelCaption(2));
  context_.effects.SetEnabled(hold_throttle_, hold);
  context_.effects.SetEnabled(hold_throttle2_, hold && channels_.TwinOn());
}

void FunctionRules::tsFunctionThrottleCurveShow() {
  ControlEffects& effects = context_.effects;
  effects.SetCaption(engine1_label_, channels_.ChannelCaption(2));
  effects.SetVisible(heli_throttle_curves_, channels_.IsHeli());
  effects.SetVisible(aero_throttle_curves_, channels_.IsAero());
  const bool twin = channels_.TwinOn();
  effects.SetEnabled(engine2_label_, twin);
  effects.SetEnabled(engine2_panel_, twin);
  // Only the blocks of the shown model type are re-enabled; the hidden set is left as it was.
  EnablePoints(context_, channels_.IsHeli() ? heli_throttle_points_ : aero_throttle_points_);
  throttle_stick_.Enable(context_);
}

void FunctionRules::tsFunctionBalanceShow() { EnablePoints(context_, balance_points_); }

void FunctionRules::tsFunctionGyroShow() {
  ControlEffects& effects = context_.effects;
  const bool manual = context_.state.Index(gyro_mode_) == 0;
  effects.SetEnabled(gyro_switch_label_, manual);
  effects.SetEnabled(gyro_switch_, manual);
  // A manual gyro is set by switch position, an automatic one by flight mode.
  for (int i = 0; i < 3; ++i) {
    // Gyro mode index 0 is manual. Manual labels read "Pos 0".."Pos 2"; automatic ones take the
    // flight-mode names of the model type.
    effects.SetCaption(gyro_labels_[i], channels_.FlightModeName(i, !manual));
  }
  const bool hold = channels_.ThrottleHoldOn() && channels_.IsHeli();
  effects.SetEnabled(gyro_hold_label_, hold);
  effects.SetEnabled(gyro_hold_, hold);
}

void FunctionRules::tsFunctionGovernorShow() {
  ControlEffects& effects = context_.effects;
  for (int i = 0; i < 3; ++i) {
    effects.SetCaption(governor_labels_[i], channels_.FlightModeName(i, true));
  }
  const bool hold = channels_.ThrottleHoldOn() && channels_.IsHeli();
  effects.SetEnabled(governor_hold_label_, hold);
  effects.SetEnabled(governor_hold_, hold);
}

void FunctionRules::tsFunctionFlapSystemShow() {
  // The throttle-stick edit of the flap system takes input only while auto land is checked.
  const bool auto_land = context_.state.Checked(auto_land_);
  context_.effects.SetEnabled(flap_stick_label_, auto_land);
  context_.effects.SetEnabled(flap_stick_, auto_land);
}

void FunctionRules::tsFunctionPitchCurveShow() { EnablePoints(context_, pitch_points_); }

void FunctionRules::tsFunctionTimerShow() {
  // Without the time edit there is nothing to format, so the read-out is left unchanged.
  if (!timer_time_.valid()) return;
  // The value is whole seconds, truncated toward zero: 125 shows "02:05". Minutes are not wrapped,
  // so 3725 shows "62:05".
  const int seconds = static_cast<int>(context_.state.Value(timer_time_));
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d", seconds / 60, seconds % 60);
  context_.effects.SetCaption(timer_read_out_, text);
}

}  // namespace trimwell::rules
