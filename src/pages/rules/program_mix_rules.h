// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#ifndef TRIMWELL_PAGES_RULES_PROGRAM_MIX_RULES_H_
#define TRIMWELL_PAGES_RULES_PROGRAM_MIX_RULES_H_

#include <array>
#include <vector>

#include "pages/rules/channel_model.h"
#include "pages/rules/control_access.h"
#include "pages/rules/control_names.h"
#include "pages/rules/rule_blocks.h"

namespace trimwell::rules {

inline constexpr int kProgramCount = 8;

// The function row whose direction words caption the rates of a program mixer with this main
// channel: the O- and P- forms of a channel take the words of the plain channel, FMOD and the
// second Aux2 those of Aux2. An index the table has no entry for gives row 0, which has none.
[[nodiscard]] int MainChannelFunction(bool heli, int main_index);

// The rules of the eight program mixers: each page shows the control set of the model type, the
// parts of the chosen mode, rate labels after the main channel, and no governor channel as slave.
class ProgramMixRules {
 public:
  ProgramMixRules(const RuleContext& context, const ChannelModel& channels);

  void tsFunctionProgramMixShow();
  // The program comes from the selected tab, not from the page that raised the event.
  void tsFunctionProgramMixProgramPageShow();

  // The program's Aero throttle-stick pair.
  [[nodiscard]] const ThrottleStickPair& throttle_stick(int program) const {
    return programs_[program - 1].aero.throttle_stick;
  }

 private:
  struct SetControls {
    Control container, main, slave, switches, normal_panel, normal_label, curve_panel, curve_label;
    std::vector<Control> more_labels, less_labels;
    std::vector<PointBlock> curves;
    ThrottleStickPair throttle_stick;  // none in a Heli set
    Control throttle_stick_check;
  };
  struct Program {
    Control page, mode;
    SetControls heli, aero;
  };

  [[nodiscard]] SetControls MakeSet(MixerSet set, int program) const;
  void ShowSet(const SetControls& set, bool shown, int mode, bool heli);

  RuleContext context_;
  const ChannelModel& channels_;
  Control pc_program_mix_;
  std::vector<Program> programs_;
};

}  // namespace trimwell::rules

#endif  // TRIMWELL_PAGES_RULES_PROGRAM_MIX_RULES_H_
