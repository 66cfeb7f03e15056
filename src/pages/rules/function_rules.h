// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#ifndef TRIMWELL_PAGES_RULES_FUNCTION_RULES_H_
#define TRIMWELL_PAGES_RULES_FUNCTION_RULES_H_

#include <array>
#include <initializer_list>
#include <string>
#include <vector>

#include "pages/rules/channel_model.h"
#include "pages/rules/control_access.h"
#include "pages/rules/rule_blocks.h"

namespace trimwell::rules {

// The rules of the Function tab's own pages: which functions the model has, the captions of the
// channel rows after what each channel does, the flight-mode names, the curve points and the
// throttle stick of the throttle curve. The Mixers page has rules of its own.
class FunctionRules {
 public:
  FunctionRules(const RuleContext& context, const ChannelModel& channels);

  void tsFunctionShow();
  void tsFunctionReverseShow() { ChannelRowsShow(reverse_); }
  void tsFunctionTravelShow();
  void tsFunctionSubTrimShow() { ChannelRowsShow(sub_trim_); }
  void tsFunctionDRExpShow();
  void tsFunctionThrottleHoldShow();
  void tsFunctionThrottleCurveShow();
  void tsFunctionBalanceShow();
  void tsFunctionGyroShow();
  void tsFunctionGovernorShow();
  void tsFunctionFlapSystemShow();
  void tsFunctionPitchCurveShow();
  void tsFunctionFailSafeShow() { ChannelRowsShow(fail_safe_); }
  void tsFunctionTrainerShow() { ChannelRowsShow(trainer_); }
  void tsFunctionTimerShow();

  // The throttle-stick pair of the throttle curve.
  [[nodiscard]] const ThrottleStickPair& throttle_stick() const { return throttle_stick_; }

 private:
  // A page of seven channel rows: each row's caption names what its channel does, and the rows
  // of the optional channels 4 to 6 take input only while their channel is in use.
  struct ChannelRows {
    std::array<Control, kChannelCount> captions;
    std::array<std::vector<Control>, kChannelCount> inputs;
  };
  // Names are "<prefix><channel token>" (ChannelRowName); inputs are resolved only for the rows
  // that switch.
  [[nodiscard]] ChannelRows MakeChannelRows(
      std::string_view caption_prefix,
      std::initializer_list<std::string_view> input_prefixes) const;
  void ChannelRowsShow(const ChannelRows& rows);

  RuleContext context_;
  const ChannelModel& channels_;

  Control pc_function_;
  Control ts_pitch_curve_, ts_flap_system_, ts_differential_, ts_balance_, ts_gyro_, ts_governor_;

  ChannelRows reverse_, sub_trim_, fail_safe_, trainer_, travel_;
  // Direction labels of the travel rows of channels 1, 4, 5 and 6: {more, less}.
  std::array<std::array<Control, 2>, kChannelCount> travel_directions_;

  struct DrExpAxis {
    Control pos3_panel, pos3_label;
    std::array<Control, 3> mode_labels;
    Control hold_combo, hold_label;
  };
  std::array<DrExpAxis, 3> dr_exp_;

  Control hold_throttle_label_, hold_throttle_, hold_throttle2_;

  Control heli_throttle_curves_, aero_throttle_curves_, engine1_label_, engine2_label_,
      engine2_panel_;
  std::vector<PointBlock> heli_throttle_points_, aero_throttle_points_;
  ThrottleStickPair throttle_stick_;

  std::vector<PointBlock> balance_points_;

  Control gyro_mode_, gyro_switch_label_, gyro_switch_, gyro_hold_label_, gyro_hold_;
  std::array<Control, 3> gyro_labels_;

  std::array<Control, 3> governor_labels_;
  Control governor_hold_label_, governor_hold_;

  Control auto_land_, flap_stick_label_, flap_stick_;

  std::vector<PointBlock> pitch_points_;

  Control timer_time_, timer_read_out_;
};

}  // namespace trimwell::rules

#endif  // TRIMWELL_PAGES_RULES_FUNCTION_RULES_H_
