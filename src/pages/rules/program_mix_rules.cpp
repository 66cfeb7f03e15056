// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include "pages/rules/program_mix_rules.h"

#include <string>

namespace trimwell::rules {
namespace {

// Each table maps a main-channel drop-down index to a function row: 16 entries for Heli and 12 for
// Aero.
constexpr std::array<int, 16> kHeliMainFunctions = {1, 2, 3, 4, 5, 6, 8, 1, 2, 6, 4, 1, 2, 3, 4, 8};
constexpr std::array<int, 12> kAeroMainFunctions = {1, 2, 3, 4, 5, 7, 8, 1, 2, 3, 4, 8};

// The item indexes of a program's mode drop-down.
enum Mode { kInhibitMode = 0, kNormalMode = 1, kCurveMode = 2 };

}  // namespace

// No selection (-1) reads as index 0. An index past the end of the table gives kNoFunction, so
// Aero index 12 gets no direction words.
int MainChannelFunction(bool heli, int main_index) {
  const int index = main_index < 0 ? 0 : main_index;
  if (heli) {
    return index < static_cast<int>(kHeliMainFunctions.size()) ? kHeliMainFunctions[index]
                                                               : kNoFunction;
  }
  return index < static_cast<int>(kAeroMainFunctions.size()) ? kAeroMainFunctions[index]
                                                             : kNoFunction;
}

ProgramMixRules::ProgramMixRules(const RuleContext& context, const ChannelModel& channels)
    : context_(context),
      channels_(channels),
      pc_program_mix_(context.state.Find("pcFunctionProgramMix")) {
  // programs_[n - 1] holds program n; throttle_stick(n) relies on that order.
  for (int n = 1; n <= kProgramCount; ++n) {
    programs_.push_back({context.state.Find(ProgramMixName("ts", MixerSet::kShared, n)),
                         context.state.Find(ProgramMixName("cb", MixerSet::kShared, n, "Mode")),
                         MakeSet(MixerSet::kHeli, n), MakeSet(MixerSet::kAero, n)});
  }
}

// Every set starts with the controls that both model types share. The label lists, curves and
// throttle-stick pair, left empty here, are filled below by set type.
ProgramMixRules::SetControls ProgramMixRules::MakeSet(MixerSet set, int program) const {
  const ControlState& s = context_.state;
  const auto find = [&s, set, program](std::string_view kind, std::string_view suffix) {
    return s.Find(ProgramMixName(kind, set, program, suffix));
  };
  SetControls controls{
      .container = find("pnl", ""),
      .main = find("cb", "Main"),
      .slave = find("cb", "Slave"),
      .switches = find("cg", "Switch"),
      .normal_panel = find("pnl", "Normal"),
      .normal_label = find("lbl", "Normal"),
      .curve_panel = find("pnl", "Curve"),
      .curve_label = find("lbl", "Curve"),
      .more_labels = {},
      .less_labels = {},
      .curves = {},
      .throttle_stick = {},
      .throttle_stick_check = {},
  };
  const std::string prefix = ProgramMixPrefix(set, program);
  if (set == MixerSet::kHeli) {
    controls.more_labels = {find("lbl", "NormalMore")};
    controls.less_labels = {find("lbl", "NormalLess")};
    // A Heli set has one pair of rate labels and one curve, with the name prefix + "Curve".
    controls.curves.emplace_back(s, prefix + "Curve", kCurvePoints, "Output");
    return controls;
  }
  // Only an Aero program switches on above a throttle stick position.
  const std::string stick = prefix + "Normal";
  // The check box is found twice: once inside the pair, and once on its own, so that ShowSet can
  // enable the box by mode apart from the pair's own rule.
  controls.throttle_stick =
      ThrottleStickPair(s, ThrottleStickCheckName(stick), ThrottleStickEditName(stick));
  controls.throttle_stick_check = s.Find(ThrottleStickCheckName(stick));
  // Pos0 and Pos1 each add a More label, a Less label and a curve, always in the same order.
  for (std::string_view position : {"Pos0", "Pos1"}) {
    controls.more_labels.push_back(find("lbl", FamilyName("Normal", position, "More")));
    controls.less_labels.push_back(find("lbl", FamilyName("Normal", position, "Less")));
    controls.curves.emplace_back(s, FamilyName({}, prefix + "Curve", position), kCurvePoints,
                                 "Output");
  }
  return controls;
}

// The handler of the selected program tab runs through the dispatcher, which may be a window's
// registry or the table in PageRules.
void ProgramMixRules::tsFunctionProgramMixShow() {
  context_.dispatcher.RunShowHandler(context_.state.ActivePage(pc_program_mix_));
}

void ProgramMixRules::tsFunctionProgramMixProgramPageShow() {
  const Control active = context_.state.ActivePage(pc_program_mix_);
  for (const Program& program : programs_) {
    // Only the first program whose page is selected is handled. With no valid selected page,
    // nothing changes.
    if (program.page != active || !active.valid()) continue;
    const bool heli = channels_.IsHeli();
    // Without its mode box a program has no rules; the sets still follow the model type.
    const int mode = context_.state.Index(program.mode);
    const bool has_mode = program.mode.valid();
    // Both sets are passed every time, so the set of the other model type is hidden and returns at
    // once.
    ShowSet(program.heli, heli, has_mode ? mode : -1, true);
    ShowSet(program.aero, !heli, has_mode ? mode : -1, false);
    return;
  }
}

void ProgramMixRules::ShowSet(const SetControls& set, bool shown, int mode, bool heli) {
  ControlEffects& effects = context_.effects;
  effects.SetVisible(set.container, shown);
  if (set.main.valid() && set.slave.valid()) {
    effects.SetVisible(set.main, shown);
    effects.SetVisible(set.slave, shown);
  }
  // Both sets share the program's bytes; only the set of the model type in view follows them.
  if (!shown || mode < 0) return;
  // For example, mode 1 enables the switches and the normal panel and label and disables the curve
  // parts, while mode 0 disables all of them. A mode above 2 enables the switches but neither
  // panel.
  effects.SetEnabled(set.switches, mode != kInhibitMode);
  effects.SetEnabled(set.normal_panel, mode == kNormalMode);
  effects.SetEnabled(set.normal_label, mode == kNormalMode);
  effects.SetEnabled(set.curve_panel, mode == kCurveMode);
  effects.SetEnabled(set.curve_label, mode == kCurveMode);
  if (!heli) {
    effects.SetEnabled(set.throttle_stick_check, mode != kInhibitMode);
    // The threshold edit then follows its own check box, whatever the mode.
    set.throttle_stick.Enable(context_);
  }
  if (set.main.valid()) {
    const int function = MainChannelFunction(heli, context_.state.Index(set.main));
    for (Control label : set.more_labels) effects.SetCaption(label, PlusWord(function));
    for (Control label : set.less_labels) effects.SetCaption(label, MinusWord(function));
  }
  if (set.slave.valid()) {
    // A channel that drives the governor cannot be a mix target.
    const ValueList targets = heli ? ValueList::MixTargetHeliNames : ValueList::MixTargetAeroNames;
    // Each of the kChannelCount slave items is checked against the channel's current output use.
    for (int channel = 0; channel < kChannelCount; ++channel) {
      effects.SetItemAvailable(set.slave, channel, channels_.OutputUse(channel) != kGovernor,
                               targets);
    }
  }
  // Curve points are enabled only in curve mode; in other modes their enabled state is left
  // unchanged.
  if (mode == kCurveMode) {
    for (const PointBlock& curve : set.curves) curve.EnablePoints(context_);
  }
}

}  // namespace trimwell::rules
