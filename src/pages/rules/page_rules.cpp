// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include "pages/rules/page_rules.h"

#include <array>

namespace trimwell::rules {
namespace {

// The pages of the eight program mixers, in program order; every one of them gets the same show
// handler, which works out the program from the tab selected in pcFunctionProgramMix.
constexpr std::array<std::string_view, kProgramCount> kProgramPages = {
    "tsFunctionProgramMixProgram1", "tsFunctionProgramMixProgram2", "tsFunctionProgramMixProgram3",
    "tsFunctionProgramMixProgram4", "tsFunctionProgramMixProgram5", "tsFunctionProgramMixProgram6",
    "tsFunctionProgramMixProgram7", "tsFunctionProgramMixProgram8"};

}  // namespace

// Members are built in their declaration order, so state_, context_ and channels_ exist before the
// four rule sets receive them; reordering the members in the header would hand those sets unbuilt
// objects. Without a dispatcher, context_ points back at this object, so sub-page show handlers
// run through show_handlers_ below.
PageRules::PageRules(const ControlState& state, ControlEffects& effects, ShowDispatcher* dispatcher)
    : state_(state),
      context_{state, effects, dispatcher != nullptr ? *dispatcher : *this},
      channels_(state),
      model_(context_, channels_),
      function_(context_, channels_),
      mixers_(context_, channels_),
      programs_(context_, channels_),
      pc_devo7_(state.Find("pcDevo7")) {
  using E = RuleEvent;
  // Each lambda captures a reference to a member of this object, so it stays valid only while this
  // object lives; copying is deleted so these references never point into another instance.
  ModelRules& m = model_;
  Bind("tsModel", E::kShow, "tsModelShow", [&m] { m.tsModelShow(); });
  Bind("tsModelNameType", E::kShow, "tsModelNameTypeShow", [&m] { m.tsModelNameTypeShow(); });
  Bind("tsModelStep", E::kShow, "tsModelTrimShow", [&m] { m.tsModelTrimShow(); });
  Bind("tsModelInput", E::kShow, "tsModelInputShow", [&m] { m.tsModelInputShow(); });
  Bind("tsModelOutput", E::kShow, "tsModelOutputShow", [&m] { m.tsModelOutputShow(); });
  Bind("tsModelWing", E::kShow, "tsModelWingShow", [&m] { m.tsModelWingShow(); });
  // List-open bindings land in list_handlers_ and run only through UpdateAvailability.
  Bind("cbModelOutputGearChannel", E::kListOpen, "cbModelOutputGearChannelGetItems",
       [&m] { m.cbModelOutputGearChannelGetItems(); });
  Bind("cbModelOutputFlapChannel", E::kListOpen, "cbModelOutputFlapChannelGetItems",
       [&m] { m.cbModelOutputFlapChannelGetItems(); });
  Bind("cbModelOutputAux2Channel", E::kListOpen, "cbModelOutputAux2ChannelGetItems",
       [&m] { m.cbModelOutputAux2ChannelGetItems(); });
  Bind("cbModelWingElevatorMate", E::kListOpen, "cbModelWingElevatorMateGetItems",
       [&m] { m.cbModelWingElevatorMateGetItems(); });
  Bind("cbModelWingAileronMate", E::kListOpen, "cbModelWingAileronMateGetItems",
       [&m] { m.cbModelWingAileronMateGetItems(); });
  Bind("cbModelWingRudderMate", E::kListOpen, "cbModelWingRudderMateGetItems",
       [&m] { m.cbModelWingRudderMateGetItems(); });
  Bind("cbModelWingFlapsMate", E::kListOpen, "cbModelWingFlapsMateGetItems",
       [&m] { m.cbModelWingFlapsMateGetItems(); });
  Bind("cbModelWingTwin", E::kListOpen, "cbModelWingTwinGetItems",
       [&m] { m.cbModelWingTwinGetItems(); });

  FunctionRules& f = function_;
  Bind("tsFunction", E::kShow, "tsFunctionShow", [&f] { f.tsFunctionShow(); });
  Bind("tsFunctionReverse", E::kShow, "tsFunctionReverseShow", [&f] { f.tsFunctionReverseShow(); });
  Bind("tsFunctionTravel", E::kShow, "tsFunctionTravelShow", [&f] { f.tsFunctionTravelShow(); });
  Bind("tsFunctionSubTrim", E::kShow, "tsFunctionSubTrimShow", [&f] { f.tsFunctionSubTrimShow(); });
  Bind("tsFunctionDRExp", E::kShow, "tsFunctionDRExpShow", [&f] { f.tsFunctionDRExpShow(); });
  Bind("tsFunctionThrottleHold", E::kShow, "tsFunctionThrottleHoldShow",
       [&f] { f.tsFunctionThrottleHoldShow(); });
  Bind("tsFunctionThrottleCurve", E::kShow, "tsFunctionThrottleCurveShow",
       [&f] { f.tsFunctionThrottleCurveShow(); });
  Bind("tsFunctionBalance", E::kShow, "tsFunctionBalanceShow", [&f] { f.tsFunctionBalanceShow(); });
  Bind("tsFunctionGyro", E::kShow, "tsFunctionGyroShow", [&f] { f.tsFunctionGyroShow(); });
  Bind("tsFunctionGovernor", E::kShow, "tsFunctionGovernorShow",
       [&f] { f.tsFunctionGovernorShow(); });
  Bind("tsFunctionFlapSystem", E::kShow, "tsFunctionFlapSystemShow",
       [&f] { f.tsFunctionFlapSystemShow(); });
  Bind("tsFunctionPitchCurve", E::kShow, "tsFunctionPitchCurveShow",
       [&f] { f.tsFunctionPitchCurveShow(); });
  Bind("tsFunctionFailSafe", E::kShow, "tsFunctionFailSafeShow",
       [&f] { f.tsFunctionFailSafeShow(); });
  Bind("tsFunctionTrainer", E::kShow, "tsFunctionTrainerShow", [&f] { f.tsFunctionTrainerShow(); });
  Bind("tsFunctionTimer", E::kShow, "tsFunctionTimerShow", [&f] { f.tsFunctionTimerShow(); });

  MixerRules& x = mixers_;
  Bind("tsFunctionMixers", E::kShow, "tsFunctionMixersShow", [&x] { x.tsFunctionMixersShow(); });
  Bind("tsFunctionAileronToRudderMix", E::kShow, "tsFunctionAileronToRudderMixShow",
       [&x] { x.tsFunctionAileronToRudderMixShow(); });
  Bind("tsFunctionElevatorToFlapMix", E::kShow, "tsFunctionElevatorToFlapMixShow",
       [&x] { x.tsFunctionElevatorToFlapMixShow(); });
  Bind("tsFunctionRudderToAileronElevatorMix", E::kShow, "tsFunctionRudderToAileronElevatorMixShow",
       [&x] { x.tsFunctionRudderToAileronElevatorMixShow(); });
  Bind("tsFunctionAileronToFlapMix", E::kShow, "tsFunctionAileronToFlapMixShow",
       [&x] { x.tsFunctionAileronToFlapMixShow(); });

  ProgramMixRules& p = programs_;
  Bind("tsFunctionProgramMix", E::kShow, "tsFunctionProgramMixShow",
       [&p] { p.tsFunctionProgramMixShow(); });
  // All eight pages share one handler name, so bindings_ lists it eight times, once for each page.
  for (std::string_view page : kProgramPages) {
    Bind(page, E::kShow, "tsFunctionProgramMixProgramPageShow",
         [&p] { p.tsFunctionProgramMixProgramPageShow(); });
  }
}

// A control name the state cannot find still adds a record to bindings_ but no handler, so its
// events do nothing. Binding the same control and event twice keeps only the later handler in the
// table.
void PageRules::Bind(std::string_view control, RuleEvent event, std::string_view handler_name,
                     std::function<void()> run) {
  const Control target = state_.Find(control);
  if (target.valid()) {
    auto& handlers = event == RuleEvent::kShow ? show_handlers_ : list_handlers_;
    // run is copied into the table here because the next step moves it into the binding record;
    // swapping the two steps would leave the table with an empty function.
    handlers[target.id()] = run;
  }
  bindings_.push_back({control, event, handler_name, std::move(run)});
}

// An invalid page, or one with no show handler, is ignored.
void PageRules::RunShowHandler(Control page) {
  if (!page.valid()) return;
  const auto handler = show_handlers_.find(page.id());
  if (handler != show_handlers_.end()) handler->second();
}

// Only the top page's handler runs here; deeper levels follow when that handler runs its own
// active page through the dispatcher, as tsFunctionProgramMixShow does.
void PageRules::RefreshActivePage() { RunShowHandler(state_.ActivePage(pc_devo7_)); }

bool PageRules::UpdateAvailability(Control combo_box) {
  if (!combo_box.valid()) return false;
  const auto handler = list_handlers_.find(combo_box.id());
  if (handler == list_handlers_.end()) return false;
  handler->second();
  return true;
}

void PageRules::SwitchAlwaysOnItemClick(Control group, int index) {
  rules::SwitchAlwaysOnItemClick(context_, group, index);
}

// The order is the function pair, then every mixer pair, then the Aero pairs of programs 1 to 8.
// The pointers refer to members, so they last only as long as this object.
std::vector<const ThrottleStickPair*> PageRules::ThrottleSticks() const {
  std::vector<const ThrottleStickPair*> pairs = {&function_.throttle_stick()};
  for (const ThrottleStickPair& pair : mixers_.throttle_sticks()) pairs.push_back(&pair);
  for (int n = 1; n <= kProgramCount; ++n) pairs.push_back(&programs_.throttle_stick(n));
  return pairs;
}

// A pair that lacks its check box or its edit does nothing in either record step.
void PageRules::PrepareForRecord() {
  for (const ThrottleStickPair* pair : ThrottleSticks()) pair->PrepareForRecord(context_.effects);
}

void PageRules::RecordShown(bool same_model) {
  for (const ThrottleStickPair* pair : ThrottleSticks()) pair->RecordShown(context_, same_model);
}

}  // namespace trimwell::rules
