// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#ifndef TRIMWELL_PAGES_RULES_MODEL_RULES_H_
#define TRIMWELL_PAGES_RULES_MODEL_RULES_H_

#include <array>

#include "pages/rules/channel_model.h"
#include "pages/rules/control_access.h"

namespace trimwell::rules {

// The rules of the Model tab: which sub-pages a model has, the trim panels, the input switches,
// the outputs with the channels they may carry, and the wing with its mates.
class ModelRules {
 public:
  ModelRules(const RuleContext& context, const ChannelModel& channels);

  void tsModelShow();
  void tsModelNameTypeShow();
  void tsModelTrimShow();
  void tsModelInputShow();
  void tsModelOutputShow();
  void tsModelWingShow();

  // When the list of one of these drop-downs opens: which items can be chosen now.
  void cbModelOutputGearChannelGetItems();
  void cbModelOutputFlapChannelGetItems();
  void cbModelOutputAux2ChannelGetItems();
  void cbModelWingElevatorMateGetItems() { MateGetItems(kElevator); }
  void cbModelWingAileronMateGetItems() { MateGetItems(kAileron); }
  void cbModelWingRudderMateGetItems() { MateGetItems(kRudder); }
  void cbModelWingFlapsMateGetItems() { MateGetItems(kFlaps); }
  void cbModelWingTwinGetItems() { MateGetItems(kTwin); }

  // A delta wing has no V-Tail: choosing it clears the box.
  void cbModelWingTypeChange();

 private:
  enum Mate { kElevator, kAileron, kRudder, kFlaps, kTwin, kMateCount };

  void GyroGovernorItems(Control combo_box, int other_channel);
  void MateGetItems(Mate mate);
  [[nodiscard]] int DerivedMate(Mate mate) const;
  // Enables a mate's drop-down; a mate that cannot be set is set to "Inhibit".
  void EnableMate(Mate mate, bool enabled);

  RuleContext context_;
  const ChannelModel& channels_;

  Control pc_model_;
  Control ts_swash_;
  Control ts_wing_;

  Control fix_id_enable_;
  Control fix_id_;

  Control fm_trim_;
  Control trim_normal_label_;
  std::array<Control, 2> stunt_panels_;
  std::array<Control, 2> stunt_labels_;
  Control hold_trim_panel_;
  Control hold_trim_label_;

  Control fm_switch_heli_;
  Control fm_switch_aero_;
  Control flap_switch_;

  Control gear_panel_, gear_label_, gear_output_, gear_actuator_;
  Control flaps_panel_, flaps_label_, flap_output_, flap_actuator_;
  Control aux2_panel_, aux2_label_, aux2_output_, aux2_actuator_;

  Control v_tail_;
  std::array<Control, kMateCount> mates_;
};

}  // namespace trimwell::rules

#endif  // TRIMWELL_PAGES_RULES_MODEL_RULES_H_
