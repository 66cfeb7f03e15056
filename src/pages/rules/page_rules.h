// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#ifndef TRIMWELL_PAGES_RULES_PAGE_RULES_H_
#define TRIMWELL_PAGES_RULES_PAGE_RULES_H_

#include <functional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "pages/rules/channel_model.h"
#include "pages/rules/control_access.h"
#include "pages/rules/function_rules.h"
#include "pages/rules/mixer_rules.h"
#include "pages/rules/model_rules.h"
#include "pages/rules/program_mix_rules.h"

namespace trimwell::rules {

enum class RuleEvent {
  kShow,      // a page becomes the page in view of its page control
  kListOpen,  // a drop-down list is about to open
};

// Which handler runs on which event of which page or control.
struct RuleBinding {
  std::string_view control;
  RuleEvent event;
  std::string_view handler_name;
  std::function<void()> run;
};

// Every page rule of the editor, over the controls the reader and the effects reach. Builds its
// handlers once, resolving every control name it needs at that moment.
class PageRules : public ShowDispatcher {
 public:
  // Show handlers of sub-pages run through dispatcher when one is given (a window keeps one
  // registry of every page's handlers), else through these rules' own table.
  PageRules(const ControlState& state, ControlEffects& effects,
            ShowDispatcher* dispatcher = nullptr);
  PageRules(const PageRules&) = delete;
  PageRules& operator=(const PageRules&) = delete;

  [[nodiscard]] const std::vector<RuleBinding>& bindings() const { return bindings_; }
  [[nodiscard]] const ChannelModel& channels() const { return channels_; }

  void RunShowHandler(Control page) override;
  // The rules of the page in view, descending to the page in view at every level.
  void RefreshActivePage();
  // Runs the list-opening rule of a drop-down, so its items show what can be chosen now; false
  // when it has none.
  bool UpdateAvailability(Control combo_box);

  void SwitchAlwaysOnItemClick(Control group, int index);
  // The rule part of the wing type's change: a delta wing has no V-Tail.
  void cbModelWingTypeChange() { model_.cbModelWingTypeChange(); }

  // Around putting a record into the controls: the throttle-stick pairs take whatever the record
  // holds, and are then set on or off by it. A record of the same model keeps the thresholds the
  // pairs remember while switched off; another model's record clears them.
  void PrepareForRecord();
  void RecordShown(bool same_model);

  [[nodiscard]] ModelRules& model() { return model_; }
  [[nodiscard]] FunctionRules& function() { return function_; }
  [[nodiscard]] MixerRules& mixers() { return mixers_; }
  [[nodiscard]] ProgramMixRules& programs() { return programs_; }

 private:
  void Bind(std::string_view control, RuleEvent event, std::string_view handler_name,
            std::function<void()> run);
  [[nodiscard]] std::vector<const ThrottleStickPair*> ThrottleSticks() const;

  const ControlState& state_;
  RuleContext context_;
  ChannelModel channels_;
  ModelRules model_;
  FunctionRules function_;
  MixerRules mixers_;
  ProgramMixRules programs_;
  Control pc_devo7_;
  std::vector<RuleBinding> bindings_;
  std::unordered_map<int, std::function<void()>> show_handlers_;
  std::unordered_map<int, std::function<void()>> list_handlers_;
};

}  // namespace trimwell::rules

#endif  // TRIMWELL_PAGES_RULES_PAGE_RULES_H_
