// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

// The page rules against plain controls: what each page shows, enables, captions and offers for
// the model in the controls, and the few values the rules change.

#include "pages/rules/page_rules.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "pages/fake_controls.h"

namespace trimwell::rules::testing {
namespace {

// Selects which field of a FakeControls::Entry that Check compares: the enabled, visible and
// tab_visible flags, the caption, the numeric value, or one item of a drop-down list.
enum class Property { kEnabled, kVisible, kTab, kCaption, kValue, kItem };

// One expectation about one control after the rules have run. The alternative held in wanted must
// match the property: bool for kEnabled, kVisible and kTab, std::string for kCaption and kItem,
// and double for kValue. Otherwise std::get in Check throws std::bad_variant_access.
struct Expect {
  const char* control;
  Property property;
  // The value the control must show afterwards. Its type is fixed by which helper below built the
  // Expect.
  std::variant<bool, double, std::string> wanted;
  // Index into the control's item list. Only kItem reads it, and every other helper leaves it at
  // 0.
  int item = 0;
};

// With the default argument, Enabled(c) expects the control to be enabled. Enabled(c, false) is
// the same expectation as Disabled(c).
Expect Enabled(const char* c, bool on = true) { return {c, Property::kEnabled, on}; }
Expect Disabled(const char* c) { return {c, Property::kEnabled, false}; }
Expect Visible(const char* c, bool on = true) { return {c, Property::kVisible, on}; }
// Checks tab_visible, so it is meant for tab sheets such as tsModelSwash rather than plain
// controls.
Expect Tab(const char* c, bool on) { return {c, Property::kTab, on}; }
// Wrapping the text in std::string makes the variant hold its string alternative rather than
// letting a const char* pick another alternative.
Expect Caption(const char* c, const char* text) {
  return {c, Property::kCaption, std::string(text)};
}
// Compared with EXPECT_EQ, so the expected double must be exact, for example 0 after a rule clears
// a mate.
Expect Value(const char* c, double value) { return {c, Property::kValue, value}; }
// Expects the list item at the given index to read exactly text. Check also derives the item's
// availability from that text: a leading '[' means unavailable, so "[Gyro]" expects an unavailable
// item and "Governor" an available one.
Expect Item(const char* c, int item, const char* text) {
  return {c, Property::kItem, std::string(text), item};
}

// A table-driven case for PageRulesCases. The suites are instantiated without a name generator, so
// gtest labels each case by its index and name serves only as a description for readers.
struct RuleCase {
  const char* name;
  // Control values seeded into a fresh FakeControls before PageRules is built. Controls not listed
  // keep whatever FakeControls starts them with.
  std::vector<std::pair<const char*, double>> values;
  // Calls one or more rules on the PageRules under test. The expects are checked only after it
  // returns.
  std::function<void(PageRules&)> run;
  std::vector<Expect> expects;
};

// The rgModelNameType value the cases treat as an aero model. The cases seed 0 for a heli.
constexpr double kAero = 1;

// Builds the failure label from the control name and the property's enum index. For example, a
// failed Disabled("pnlModelTrimStunt1") reports "pnlModelTrimStunt1 property 0", since kEnabled is
// the first enumerator.
std::string Describe(const Expect& expect) {
  return std::string(expect.control) + " property " +
         std::to_string(static_cast<int>(expect.property));
}

// Compares one Expect against the fake's entry for that control, dispatching on the property.
// Non-fatal EXPECT_EQ failures let the remaining expectations of a case still be checked.
void Check(FakeControls& controls, const Expect& expect) {
  FakeControls::Entry& entry = controls[expect.control];
  switch (expect.property) {
    case Property::kEnabled:
      EXPECT_EQ(entry.enabled, std::get<bool>(expect.wanted)) << Describe(expect);
      break;
    case Property::kVisible:
      EXPECT_EQ(entry.visible, std::get<bool>(expect.wanted)) << Describe(expect);
      break;
    case Property::kTab:
      EXPECT_EQ(entry.tab_visible, std::get<bool>(expect.wanted)) << Describe(expect);
      break;
    case Property::kCaption:
      EXPECT_EQ(entry.caption, std::get<std::string>(expect.wanted)) << Describe(expect);
      break;
    case Property::kValue:
      EXPECT_EQ(entry.value, std::get<double>(expect.wanted)) << Describe(expect);
      break;
    // An ASSERT inside a void helper returns only from Check. When the item index is absent, that
    // one expectation stops, but the caller's loop goes on with the next one.
    case Property::kItem: {
      const auto item = entry.items.find(expect.item);
      ASSERT_NE(item, entry.items.end()) << Describe(expect) << " item " << expect.item;
      EXPECT_EQ(item->second.text, std::get<std::string>(expect.wanted)) << Describe(expect);
      // Ties item text to availability. The fake's available flag must be false exactly when the
      // text is bracketed, so a single Item expectation checks both.
      EXPECT_EQ(item->second.available, item->second.text.front() != '[') << Describe(expect);
      break;
    }
  }
}

// A parameterised fixture shared by the Model, Function and Mixers instantiations. Each case
// supplies its own seed values, rule calls and expectations.
class PageRulesCases : public ::testing::TestWithParam<RuleCase> {};

// Runs one case in a fixed order: seed the control values, construct PageRules on the seeded fake,
// run the chosen rules, then check every expectation against the fake.
TEST_P(PageRulesCases, Hold) {
  FakeControls controls;
  const RuleCase& rule_case = GetParam();
  for (const auto& [name, value] : rule_case.values) controls.Set(name, value);
  // The same FakeControls object fills both constructor arguments, so whatever the rules write
  // through one is read back through the other in Check.
  PageRules rules(controls, controls);
  rule_case.run(rules);
  for (const Expect& expect : rule_case.expects) Check(controls, expect);
}

// Cases for the model pages. The heli or aero choice comes from rgModelNameType, and each case
// seeds only the few controls its rule depends on. For example, seeding cbModelOutputFlapChannel 4
// enables the heli flap switch, while 1 leaves the aero flap switch disabled.
const RuleCase kModelCases[] = {
    {"heli has the swash tab, not the wing tab",
     {{"rgModelNameType", 0}},
     [](PageRules& r) { r.model().tsModelShow(); },
     {Tab("tsModelSwash", true), Tab("tsModelWing", false)}},
    {"aero has the wing tab, not the swash tab",
     {{"rgModelNameType", kAero}},
     [](PageRules& r) { r.model().tsModelShow(); },
     {Tab("tsModelSwash", false), Tab("tsModelWing", true)}},
    {"fix id follows its box",
     {{"cbFunctionFixIdEnable", 0}},
     [](PageRules& r) { r.model().tsModelNameTypeShow(); },
     {Disabled("edFunctionFixIdId")}},
    {"trims without flight modes",
     {{"rgModelNameType", 0}, {"cbFunctionThrottleHoldEnable", 1}},
     [](PageRules& r) { r.model().tsModelTrimShow(); },
     {Caption("lblModelTrimNormal", "All modes"), Disabled("pnlModelTrimStunt1"),
      Disabled("lblModelTrimStunt2"), Disabled("pnlModelTrimThrottleHold"),
      Caption("lblModelTrimStunt1", "Stunt 1")}},
    {"heli trims by flight mode with throttle hold",
     {{"rgModelNameType", 0}, {"cbModelInputFMTrim", 1}, {"cbFunctionThrottleHoldEnable", 1}},
     [](PageRules& r) { r.model().tsModelTrimShow(); },
     {Caption("lblModelTrimNormal", "Normal"), Caption("lblModelTrimStunt2", "Stunt 2"),
      Enabled("pnlModelTrimStunt1"), Enabled("pnlModelTrimThrottleHold"),
      Enabled("lblModelTrimThrottleHold")}},
    {"aero trims by flight mode have no throttle hold",
     {{"rgModelNameType", kAero}, {"cbModelInputFMTrim", 1}, {"cbFunctionThrottleHoldEnable", 1}},
     [](PageRules& r) { r.model().tsModelTrimShow(); },
     {Caption("lblModelTrimNormal", "FM 0"), Caption("lblModelTrimStunt1", "FM 1"),
      Disabled("pnlModelTrimThrottleHold")}},
    {"heli input: heli flight-mode switch, flap switch only with a system flap",
     {{"rgModelNameType", 0}, {"cbModelOutputFlapChannel", 4}},
     [](PageRules& r) { r.model().tsModelInputShow(); },
     {Visible("cbModelInputFMSwitchH"), Visible("cbModelInputFMSwitchA", false),
      Enabled("cbModelInputFlapSwitch")}},
    {"aero input without a system flap",
     {{"rgModelNameType", kAero}, {"cbModelOutputFlapChannel", 1}},
     [](PageRules& r) { r.model().tsModelInputShow(); },
     {Visible("cbModelInputFMSwitchH", false), Visible("cbModelInputFMSwitchA"),
      Disabled("cbModelInputFlapSwitch")}},
    {"heli outputs: no flap panel, gyro on gear taken from aux2",
     {{"rgModelNameType", 0}, {"cbModelOutputGearChannel", 2}},
     [](PageRules& r) { r.model().tsModelOutputShow(); },
     {Disabled("pnlModelOutputFlaps"), Disabled("cbModelOutputFlapActuator"),
      Enabled("cbModelOutputGearActuator"), Disabled("cbModelOutputAux2Actuator"),
      Item("cbModelOutputAux2Channel", 2, "[Gyro]"),
      Item("cbModelOutputAux2Channel", 3, "Governor"), Item("cbModelOutputGearChannel", 2, "Gyro"),
      Item("cbModelOutputFlapChannel", 2, "[Gyro]"),
      Item("cbModelOutputFlapChannel", 3, "[Governor]"),
      Item("cbModelOutputFlapChannel", 0, "Inhibit")}},
    {"aero outputs: no governor anywhere, flaperon keeps its flap channel",
     {{"rgModelNameType", kAero}, {"cbModelWingType", 1}, {"cbModelOutputFlapChannel", 1}},
     [](PageRules& r) { r.model().tsModelOutputShow(); },
     {Item("cbModelOutputGearChannel", 3, "[Governor]"),
      Item("cbModelOutputAux2Channel", 3, "[Governor]"),
      Item("cbModelOutputFlapChannel", 0, "[Inhibit]"),
      // The flap channel is the flaperon's second aileron, so it is set up as a mate.
      Disabled("pnlModelOutputFlaps"), Enabled("cbModelOutputFlapActuator")}},
    {"gear as a mate takes the gear output off the page",
     {{"rgModelNameType", kAero}, {"cbModelWingRudderMate", 1}},
     [](PageRules& r) { r.model().tsModelOutputShow(); },
     {Disabled("pnlModelOutputGear"), Disabled("lblModelOutputGear"), Enabled("pnlModelOutputAux2"),
      Enabled("pnlModelOutputFlaps")}},
    {"flaperon: no aileron mate, the flap channel counts as its mate",
     {{"rgModelNameType", kAero}, {"cbModelWingType", 1}, {"cbModelWingAileronMate", 3}},
     [](PageRules& r) { r.model().tsModelWingShow(); },
     {Disabled("cbModelWingAileronMate"), Value("cbModelWingAileronMate", 0),
      Enabled("cbModelWingVTail"), Enabled("cbModelWingElevatorMate"),
      Item("cbModelWingElevatorMate", 2, "[Flap]"), Item("cbModelWingTwin", 2, "[Flap]"),
      Item("cbModelWingTwin", 3, "Aux2")}},
    {"delta: no v-tail, elevator or aileron mate",
     {{"rgModelNameType", kAero},
      {"cbModelWingType", 2},
      {"cbModelWingElevatorMate", 1},
      {"cbModelWingAileronMate", 3},
      {"cbModelOutputFlapChannel", 1}},
     [](PageRules& r) { r.model().tsModelWingShow(); },
     {Disabled("cbModelWingVTail"), Disabled("cbModelWingElevatorMate"),
      Value("cbModelWingElevatorMate", 0), Disabled("cbModelWingAileronMate"),
      Value("cbModelWingAileronMate", 0), Enabled("cbModelWingFlapsMate"),
      Enabled("cbModelWingTwin")}},
    {"v-tail: no elevator or rudder mate",
     {{"rgModelNameType", kAero},
      {"cbModelWingVTail", 1},
      {"cbModelWingElevatorMate", 1},
      {"cbModelWingRudderMate", 3}},
     [](PageRules& r) { r.model().tsModelWingShow(); },
     {Disabled("cbModelWingElevatorMate"), Value("cbModelWingElevatorMate", 0),
      Disabled("cbModelWingRudderMate"), Value("cbModelWingRudderMate", 0),
      // With flaps inhibited there are no flaps to mate.
      Disabled("cbModelWingFlapsMate")}},
    {"a used output or a taken channel cannot be a mate",
     {{"rgModelNameType", kAero}, {"cbModelOutputGearChannel", 1}, {"cbModelWingTwin", 3}},
     [](PageRules& r) { r.model().tsModelWingShow(); },
     {Item("cbModelWingElevatorMate", 1, "[Gear]"), Item("cbModelWingElevatorMate", 3, "[Aux2]"),
      Item("cbModelWingElevatorMate", 2, "Flap"), Item("cbModelWingTwin", 3, "Aux2"),
      Item("cbModelWingTwin", 1, "[Gear]")}},
    {"choosing delta clears v-tail",
     {{"rgModelNameType", kAero}, {"cbModelWingType", 2}, {"cbModelWingVTail", 1}},
     [](PageRules& r) { r.cbModelWingTypeChange(); },
     {Value("cbModelWingVTail", 0)}},
    {"choosing flaperon keeps v-tail",
     {{"rgModelNameType", kAero}, {"cbModelWingType", 1}, {"cbModelWingVTail", 1}},
     [](PageRules& r) { r.cbModelWingTypeChange(); },
     {Value("cbModelWingVTail", 1)}},
};
// Instantiates PageRulesCases with the model cases under the prefix Model.
INSTANTIATE_TEST_SUITE_P(Model, PageRulesCases, ::testing::ValuesIn(kModelCases));

// Cases for the function pages. Several cases call more than one show rule in their lambda, then
// check the controls from every page those rules touched.
const RuleCase kFunctionCases[] = {
    {"heli function pages",
     {{"rgModelNameType", 0}, {"cbModelOutputFlapChannel", 4}, {"cbModelOutputAux2Channel", 3}},
     [](PageRules& r) { r.function().tsFunctionShow(); },
     {Tab("tsFunctionPitchCurve", true), Tab("tsFunctionFlapSystem", false),
      Tab("tsFunctionDifferential", false), Tab("tsFunctionBalance", false),
      Tab("tsFunctionGyro", false), Tab("tsFunctionGovernor", true)}},
    {"aero with a system flap and a gyro",
     {{"rgModelNameType", kAero}, {"cbModelOutputFlapChannel", 4}, {"cbModelOutputGearChannel", 2}},
     [](PageRules& r) { r.function().tsFunctionShow(); },
     {Tab("tsFunctionPitchCurve", false), Tab("tsFunctionFlapSystem", true),
      Tab("tsFunctionDifferential", false), Tab("tsFunctionGyro", true),
      Tab("tsFunctionGovernor", false)}},
    {"aero normal wing with a flaps mate has differential and balance",
     {{"rgModelNameType", kAero}, {"cbModelWingFlapsMate", 3}},
     [](PageRules& r) { r.function().tsFunctionShow(); },
     {Tab("tsFunctionDifferential", true), Tab("tsFunctionBalance", true)}},
    {"aero delta has differential and balance",
     {{"rgModelNameType", kAero}, {"cbModelWingType", 2}},
     [](PageRules& r) { r.function().tsFunctionShow(); },
     {Tab("tsFunctionDifferential", true), Tab("tsFunctionBalance", true)}},
    {"an unused gear row takes no input",
     {{"rgModelNameType", kAero}},
     [](PageRules& r) {
       // Five show rules run on one aero model with default outputs, so the gear row is expected
       // to be disabled on the reverse, sub-trim, fail-safe, trainer and travel pages alike. The
       // elevator row, by contrast, stays enabled.
       r.function().tsFunctionReverseShow();
       r.function().tsFunctionSubTrimShow();
       r.function().tsFunctionFailSafeShow();
       r.function().tsFunctionTrainerShow();
       r.function().tsFunctionTravelShow();
     },
     {Disabled("cbFunctionReverseGear"), Caption("cbFunctionReverseGear", "Gear"),
      Disabled("edFunctionSubTrimGear"), Disabled("cbFunctionSafeGear"),
      Disabled("edFunctionSafeGear"), Disabled("cbFunctionTrainerGear"),
      Disabled("edFunctionTrvAdjGearMore"), Disabled("edFunctionTrvAdjGearLess"),
      Enabled("cbFunctionReverseElevator"), Caption("lblFunctionSubTrimPitchFlaps", "Flaps")}},
    {"gear as the aileron mate",
     {{"rgModelNameType", kAero}, {"cbModelWingAileronMate", 1}},
     [](PageRules& r) {
       // With cbModelWingAileronMate at 1, the gear output becomes the aileron's mate. The same
       // rules then enable the gear row and caption it as the left aileron, while the aileron row
       // becomes the right aileron.
       r.function().tsFunctionReverseShow();
       r.function().tsFunctionFailSafeShow();
       r.function().tsFunctionTravelShow();
     },
     {Enabled("cbFunctionReverseGear"), Caption("cbFunctionReverseGear", "Left Aileron"),
      Caption("cbFunctionReverseAileron", "Right Aileron"), Enabled("edFunctionSafeGear"),
      Caption("lblFunctionSafeGear", "Left Aileron"), Enabled("edFunctionTrvAdjGearLess"),
      Caption("lblFunctionTravelAdjustGearMore", "Left"),
      Caption("lblFunctionTravelAdjustGearLess", "Right")}},
    {"delta captions the elevator pair",
     {{"rgModelNameType", kAero}, {"cbModelWingType", 2}},
     [](PageRules& r) { r.function().tsFunctionTravelShow(); },
     {Caption("lblFunctionTravelAdjustElevator", "Right Elevator"),
      Caption("lblFunctionTravelAdjustAileron", "Left Elevator"),
      Caption("lblFunctionTravelAdjustAileronMore", "Up"),
      Caption("lblFunctionTravelAdjustAileronLess", "Down"),
      Caption("lblFunctionTravelAdjustPitchFlapsMore", "Up")}},
    {"heli pitch travel reads high and low",
     {{"rgModelNameType", 0}, {"cbModelOutputFlapChannel", 1}},
     [](PageRules& r) { r.function().tsFunctionTravelShow(); },
     {Caption("lblFunctionTravelAdjustPitchFlaps", "Pitch"),
      Caption("lblFunctionTravelAdjustPitchFlapsMore", "High"),
      Caption("lblFunctionTravelAdjustPitchFlapsLess", "Low"),
      Enabled("edFunctionTrvAdjPitchFlapsMore")}},
    {"aero d/r has three rates and no hold profile",
     {{"rgModelNameType", kAero}, {"cbFunctionThrottleHoldEnable", 1}},
     [](PageRules& r) { r.function().tsFunctionDRExpShow(); },
     {Disabled("pnlFunctionDRExpElevatorPos3"), Disabled("lblFunctionDRExpRudderPos3"),
      Caption("lblFunctionDRExpAileronPosStunt1", "FM 1"),
      Disabled("cbFunctionDRExpElevatorPosThrottleHold")}},
    {"heli d/r with throttle hold",
     {{"rgModelNameType", 0}, {"cbFunctionThrottleHoldEnable", 1}},
     [](PageRules& r) { r.function().tsFunctionDRExpShow(); },
     {Enabled("pnlFunctionDRExpElevatorPos3"), Caption("lblFunctionDRExpRudderPosNormal", "Normal"),
      Enabled("cbFunctionDRExpRudderPosThrottleHold"),
      Enabled("lblFunctionDRExpAileronPosThrottleHold")}},
    {"throttle hold off",
     {{"rgModelNameType", kAero}, {"cbModelWingTwin", 1}},
     [](PageRules& r) { r.function().tsFunctionThrottleHoldShow(); },
     {Disabled("edFunctionThrottleHoldThrottle"), Disabled("edFunctionThrottleHoldThrottle2"),
      Caption("lblFunctionThrottleHoldThrottle", "Right Throttle")}},
    {"throttle hold on without a twin",
     {{"cbFunctionThrottleHoldEnable", 1}},
     [](PageRules& r) { r.function().tsFunctionThrottleHoldShow(); },
     {Enabled("edFunctionThrottleHoldThrottle"), Disabled("edFunctionThrottleHoldThrottle2"),
      Caption("lblFunctionThrottleHoldThrottle", "Throttle")}},
    {"heli throttle curves follow their points",
     {{"rgModelNameType", 0},
      {"cbFunctionThrottleCurveNormalPMEnable", 1},
      {"cbFunctionThrottleCurveStunt2P3Enable", 1}},
     [](PageRules& r) { r.function().tsFunctionThrottleCurveShow(); },
     {Visible("pnlFunctionThrottleCurveH"), Visible("pnlFunctionThrottleCurveA", false),
      Enabled("edFunctionThrottleCurveNormalPMOutput"),
      Disabled("edFunctionThrottleCurveNormalP1Output"),
      Enabled("edFunctionThrottleCurveStunt2P3Output")}},
    {"aero throttle curves with a twin",
     {{"rgModelNameType", kAero},
      {"cbModelWingTwin", 3},
      {"cbFunctionThrottleCurveEng2Pos1P4Enable", 1}},
     [](PageRules& r) { r.function().tsFunctionThrottleCurveShow(); },
     {Visible("pnlFunctionThrottleCurveA"), Enabled("pnlFunctionThrottleCurveEng2"),
      Caption("lblFunctionThrottleCurveEng1", "Right Throttle"),
      Enabled("edFunctionThrottleCurveEng2Pos1P4Output"),
      Disabled("edFunctionThrottleCurveEng1Pos0P4Output")}},
    {"balance and pitch points",
     {{"cbFunctionBalanceRudderPAboveLEnable", 1}, {"cbFunctionPitchCurveThrottleHoldP2Enable", 1}},
     [](PageRules& r) {
       // Neither rule has rgModelNameType seeded here. The expectations only check that each curve
       // point's output edit follows its own Enable box: rudder above L and throttle-hold P2 are
       // enabled, while their unchecked neighbours stay disabled.
       r.function().tsFunctionBalanceShow();
       r.function().tsFunctionPitchCurveShow();
     },
     {Enabled("edFunctionBalanceRudderPAboveLAdjust"),
      Disabled("edFunctionBalanceAileronPAboveLAdjust"),
      Enabled("edFunctionPitchCurveThrottleHoldP2Output"),
      Disabled("edFunctionPitchCurveNormalP2Output")}},
    {"manual gyro",
     {{"rgModelNameType", 0}, {"cbFunctionGyroMode", 0}, {"cbFunctionThrottleHoldEnable", 1}},
     [](PageRules& r) { r.function().tsFunctionGyroShow(); },
     {Enabled("cbFunctionGyroSwitch"), Caption("lblFunctionGyroPos0", "Pos 0"),
      Caption("lblFunctionGyroPos2", "Pos 2"), Enabled("edFunctionGyroThrottleHold")}},
    {"automatic aero gyro",
     {{"rgModelNameType", kAero}, {"cbFunctionGyroMode", 1}, {"cbFunctionThrottleHoldEnable", 1}},
     [](PageRules& r) { r.function().tsFunctionGyroShow(); },
     {Disabled("cbFunctionGyroSwitch"), Disabled("lblFunctionGyroSwitch"),
      Caption("lblFunctionGyroPos1", "FM 1"), Disabled("edFunctionGyroThrottleHold")}},
    {"governor",
     {{"rgModelNameType", 0}},
     [](PageRules& r) { r.function().tsFunctionGovernorShow(); },
     {Caption("lblFunctionGovernorStunt1", "Stunt 1"), Disabled("edFunctionGovernorThrottleHold")}},
    {"flap system stick follows auto land",
     {{"cbFunctionFlapSystemAutoLand", 1}},
     [](PageRules& r) { r.function().tsFunctionFlapSystemShow(); },
     {Enabled("edFunctionFlapSystemThrottleStick"), Enabled("lblFunctionFlapSystemThrottleStick")}},
    {"timer 0",
     {{"edFunctionTimerTime", 0}},
     [](PageRules& r) { r.function().tsFunctionTimerShow(); },
     {Caption("edFunctionTimerTimeMMSS", "00:00")}},
    {"timer 5",
     {{"edFunctionTimerTime", 5}},
     [](PageRules& r) { r.function().tsFunctionTimerShow(); },
     {Caption("edFunctionTimerTimeMMSS", "00:05")}},
    {"timer 125",
     {{"edFunctionTimerTime", 125}},
     [](PageRules& r) { r.function().tsFunctionTimerShow(); },
     {Caption("edFunctionTimerTimeMMSS", "02:05")}},
    {"timer 3595",
     {{"edFunctionTimerTime", 3595}},
     [](PageRules& r) { r.function().tsFunctionTimerShow(); },
     {Caption("edFunctionTimerTimeMMSS", "59:55")}},
};
// The timer cases expect edFunctionTimerTimeMMSS to read the seconds as zero-padded minutes and
// seconds. For example, 125 gives 2 minutes 5 seconds, so "02:05", and 3595 gives 59 minutes 55
// seconds, so "59:55".
INSTANTIATE_TEST_SUITE_P(Function, PageRulesCases, ::testing::ValuesIn(kFunctionCases));

// Cases for which mixer tabs are shown. In a heli, the swash mix tab appears for rgModelSwashType
// 2 but not 0. For aero, swash type is ignored, and the aileron-to-flap mix appears with flap
// channel 1 but not with flap channel 4.
const RuleCase kMixerCases[] = {
    {"heli with one swash servo",
     {{"rgModelNameType", 0}, {"rgModelSwashType", 0}},
     [](PageRules& r) { r.mixers().tsFunctionMixersShow(); },
     {Tab("tsFunctionSwashMix", false), Tab("tsFunctionMixToThrottle", true),
      Tab("tsFunctionAileronToRudderMix", false), Tab("tsFunctionAileronToFlapMix", false)}},
    {"heli with a three-servo swash",
     {{"rgModelNameType", 0}, {"rgModelSwashType", 2}},
     [](PageRules& r) { r.mixers().tsFunctionMixersShow(); },
     {Tab("tsFunctionSwashMix", true)}},
    {"aero with active flaps and a flaps mate",
     {{"rgModelNameType", kAero},
      {"rgModelSwashType", 2},
      {"cbModelOutputFlapChannel", 1},
      {"cbModelWingFlapsMate", 1}},
     [](PageRules& r) { r.mixers().tsFunctionMixersShow(); },
     {Tab("tsFunctionSwashMix", false), Tab("tsFunctionMixToThrottle", false),
      Tab("tsFunctionAileronToRudderMix", true), Tab("tsFunctionElevatorToFlapMix", true),
      Tab("tsFunctionRudderToAileronElevatorMix", true), Tab("tsFunctionAileronToFlapMix", true)}},
    {"aero with system flaps has no aileron-to-flap mix",
     {{"rgModelNameType", kAero}, {"cbModelOutputFlapChannel", 4}, {"cbModelWingFlapsMate", 1}},
     [](PageRules& r) { r.mixers().tsFunctionMixersShow(); },
     {Tab("tsFunctionAileronToFlapMix", false)}},
};
// Instantiates PageRulesCases with the mixer cases under the prefix Mixers.
INSTANTIATE_TEST_SUITE_P(Mixers, PageRulesCases, ::testing::ValuesIn(kMixerCases));

// Makes pcFunctionProgramMix show the tab of one program. For example, program 3 selects the sheet
// named "tsFunctionProgramMixProgram3".
void ShowProgram(FakeControls& controls, int program) {
  controls.ShowPage("pcFunctionProgramMix",
                    "tsFunctionProgramMixProgram" + std::to_string(program));
}

// Like RuleCase but without a run field, because ProgramRules always calls
// tsFunctionProgramMixShow.
struct ProgramCase {
  const char* name;
  std::vector<std::pair<const char*, double>> values;
  std::vector<Expect> expects;
};

// A parameterised fixture for the program-mix cases, kept apart from PageRulesCases because its
// cases share one rule call.
class ProgramRules : public ::testing::TestWithParam<ProgramCase> {};

// Every case shows program 3 of a page control whose active page is that program.
TEST_P(ProgramRules, Hold) {
  FakeControls controls;
  for (const auto& [name, value] : GetParam().values) controls.Set(name, value);
  // The tab is selected before PageRules is built and the rule runs. The control names in every
  // program case carry Program3 to match it.
  ShowProgram(controls, 3);
  PageRules rules(controls, controls);
  rules.programs().tsFunctionProgramMixShow();
  for (const Expect& expect : GetParam().expects) Check(controls, expect);
}

// Program-mix cases. H controls belong to a heli model and A controls to an aero one, and the
// seeded mode selects inhibit (0), normal (1) or curve (2). For example, mode 1 with heli main 2
// captions the normal rates "High" and "Low".
const ProgramCase kProgramCases[] = {
    {"heli set, mode inhibit",
     {{"rgModelNameType", 0}, {"cbFunctionProgramMixProgram3Mode", 0}},
     {Visible("pnlFunctionProgramMixHProgram3"), Visible("pnlFunctionProgramMixAProgram3", false),
      Visible("cbFunctionProgramMixAProgram3Main", false),
      Disabled("cgFunctionProgramMixHProgram3Switch"),
      Disabled("pnlFunctionProgramMixHProgram3Normal"),
      Disabled("pnlFunctionProgramMixHProgram3Curve")}},
    {"heli normal mode with throttle as main",
     {{"rgModelNameType", 0},
      {"cbFunctionProgramMixProgram3Mode", 1},
      {"cbFunctionProgramMixHProgram3Main", 2}},
     {Enabled("cgFunctionProgramMixHProgram3Switch"),
      Enabled("pnlFunctionProgramMixHProgram3Normal"),
      Enabled("lblFunctionProgramMixHProgram3Normal"),
      Disabled("pnlFunctionProgramMixHProgram3Curve"),
      Caption("lblFunctionProgramMixHProgram3NormalMore", "High"),
      Caption("lblFunctionProgramMixHProgram3NormalLess", "Low")}},
    {"heli fmod main and a governor on gear",
     {{"rgModelNameType", 0},
      {"cbFunctionProgramMixProgram3Mode", 1},
      {"cbFunctionProgramMixHProgram3Main", 15},
      {"cbModelOutputGearChannel", 3}},
     {Caption("lblFunctionProgramMixHProgram3NormalMore", "Plus"),
      Item("cbFunctionProgramMixHProgram3Slave", 4, "[Gear]"),
      Item("cbFunctionProgramMixHProgram3Slave", 5, "Pitch")}},
    {"heli curve mode enables the checked points",
     {{"rgModelNameType", 0},
      {"cbFunctionProgramMixProgram3Mode", 2},
      {"cbFunctionProgramMixHProgram3CurveP2Enable", 1}},
     {Enabled("pnlFunctionProgramMixHProgram3Curve"),
      Disabled("pnlFunctionProgramMixHProgram3Normal"),
      Enabled("edFunctionProgramMixHProgram3CurveP2Output"),
      Disabled("edFunctionProgramMixHProgram3CurveP3Output")}},
    {"aero set with aileron as main",
     {{"rgModelNameType", kAero},
      {"cbFunctionProgramMixProgram3Mode", 1},
      {"cbFunctionProgramMixAProgram3Main", 1}},
     {Visible("pnlFunctionProgramMixAProgram3"), Visible("pnlFunctionProgramMixHProgram3", false),
      Visible("cbFunctionProgramMixAProgram3Slave"),
      Caption("lblFunctionProgramMixAProgram3NormalPos0More", "Left"),
      Caption("lblFunctionProgramMixAProgram3NormalPos1Less", "Right"),
      Enabled("cbFunctionProgramMixAProgram3NormalThrottleStickEnable"),
      Item("cbFunctionProgramMixAProgram3Slave", 5, "Flaps")}},
    {"aero main index beyond the aero list has no direction words",
     {{"rgModelNameType", kAero},
      {"cbFunctionProgramMixProgram3Mode", 1},
      {"cbFunctionProgramMixAProgram3Main", 14}},
     {Caption("lblFunctionProgramMixAProgram3NormalPos0More", ""),
      Caption("lblFunctionProgramMixAProgram3NormalPos0Less", "")}},
    {"aero inhibit switches the throttle stick box off",
     {{"rgModelNameType", kAero}, {"cbFunctionProgramMixProgram3Mode", 0}},
     {Disabled("cbFunctionProgramMixAProgram3NormalThrottleStickEnable"),
      Disabled("cgFunctionProgramMixAProgram3Switch")}},
    {"aero curve mode enables both positions' points",
     {{"rgModelNameType", kAero},
      {"cbFunctionProgramMixProgram3Mode", 2},
      {"cbFunctionProgramMixAProgram3CurvePos1PMEnable", 1}},
     {Enabled("edFunctionProgramMixAProgram3CurvePos1PMOutput"),
      Disabled("edFunctionProgramMixAProgram3CurvePos0PMOutput")}},
};
// Instantiates ProgramRules with the program cases under the prefix Programs.
INSTANTIATE_TEST_SUITE_P(Programs, ProgramRules, ::testing::ValuesIn(kProgramCases));

// Programs 2 and 3 are seeded identically, with mode 1 and main 2, but only program 3's tab is on
// view. Program 2's caption must keep the fake's starting empty text, which shows that
// tsFunctionProgramMixProgramPageShow touched only the program on view.
TEST(ProgramRules, OnlyTheProgramOfTheSelectedTabIsRefreshed) {
  FakeControls controls;
  controls.Set("rgModelNameType", 0);
  for (int n : {2, 3}) {
    // Builds "cbFunctionProgramMixProgram2Mode" and "cbFunctionProgramMixProgram3Mode" from the
    // loop index.
    controls.Set(("cbFunctionProgramMixProgram" + std::to_string(n) + "Mode").c_str(), 1);
  }
  controls.Set("cbFunctionProgramMixHProgram2Main", 2);
  controls.Set("cbFunctionProgramMixHProgram3Main", 2);
  ShowProgram(controls, 3);
  PageRules rules(controls, controls);
  rules.programs().tsFunctionProgramMixProgramPageShow();
  EXPECT_EQ(controls["lblFunctionProgramMixHProgram3NormalMore"].caption, "High");
  EXPECT_EQ(controls["lblFunctionProgramMixHProgram2NormalMore"].caption, "");
}

// Pins both ends of the two index tables. Under true, index 15 is the last mapped one and 16 maps
// to kNoFunction. Under false, the table ends at 11, and both 12 and 255 map to kNoFunction. A
// negative index such as -3 is not rejected but maps to kElevatorFunction.
TEST(MainChannelFunction, MapsEveryIndexAndNothingBeyond) {
  EXPECT_EQ(MainChannelFunction(true, -3), kElevatorFunction);
  EXPECT_EQ(MainChannelFunction(true, 9), kPitchFunction);
  EXPECT_EQ(MainChannelFunction(true, 15), kAux2Function);
  EXPECT_EQ(MainChannelFunction(true, 16), kNoFunction);
  EXPECT_EQ(MainChannelFunction(false, 5), kFlapsFunction);
  EXPECT_EQ(MainChannelFunction(false, 11), kAux2Function);
  EXPECT_EQ(MainChannelFunction(false, 12), kNoFunction);
  EXPECT_EQ(MainChannelFunction(false, 255), kNoFunction);
}

// The throttle stick of the Aero throttle curve, through the page's rules.
class ThrottleStick : public ::testing::Test {
 protected:
  // Opens pcDevo7 on tsFunction and pcFunction on tsFunctionThrottleCurve, so RefreshActivePage
  // reaches the aero throttle curve rule. The edit's minimum is lowered to -0.5 before its value
  // is set to -0.5.
  void SetUp() override {
    controls_.Set("rgModelNameType", kAero);
    controls_.ShowPage("pcDevo7", "tsFunction");
    controls_.ShowPage("pcFunction", "tsFunctionThrottleCurve");
    // As the page designs it: off, with the edit at -0.5.
    controls_["edFunctionThrottleCurveThrottleStick"].minimum = -0.5;
    controls_.Set("edFunctionThrottleCurveThrottleStick", -0.5);
  }
  // Gives the throttle stick edit's fake entry by reference, so each check reads the state the
  // rules left.
  FakeControls::Entry& Edit() { return controls_["edFunctionThrottleCurveThrottleStick"]; }
  // Drives a click the way these tests see it: set the Enable box, then refresh the page in view.
  // The rules react through RefreshActivePage rather than through a click handler.
  void Click(bool checked) {
    controls_.Set("cbFunctionThrottleCurveThrottleStickEnable", checked ? 1 : 0);
    rules_.RefreshActivePage();
  }

  // Declared before rules_, because members are initialised in declaration order. rules_ is built
  // from controls_, which must already exist; swapping the two declarations would hand PageRules
  // an unconstructed object.
  FakeControls controls_;
  PageRules rules_{controls_, controls_};
};

// Traces one toggle cycle. Checking moves the edit from -0.5 to 0 and raises its minimum to 0. A
// threshold of 32.5 typed in is replaced by -0.5 when the box is cleared, yet returns when it is
// checked again. A value of 40 set while the box is on survives a refresh unchanged.
TEST_F(ThrottleStick, ClearingShowsOffAndCheckingBringsTheThresholdBack) {
  Click(true);
  EXPECT_TRUE(Edit().enabled);
  EXPECT_EQ(Edit().minimum, 0);
  EXPECT_EQ(Edit().value, 0);
  controls_.Set("edFunctionThrottleCurveThrottleStick", 32.5);
  Click(false);
  EXPECT_FALSE(Edit().enabled);
  EXPECT_EQ(Edit().value, -0.5);
  EXPECT_EQ(Edit().minimum, -0.5);
  // Tab changes and refreshes in between must not lose the threshold.
  for (int i = 0; i < 3; ++i) rules_.RefreshActivePage();
  Click(true);
  EXPECT_EQ(Edit().value, 32.5);
  // Running the rules while the pair is on leaves a value being edited alone.
  controls_.Set("edFunctionThrottleCurveThrottleStick", 40);
  rules_.RefreshActivePage();
  EXPECT_EQ(Edit().value, 40);
}

// Loads three records in turn. A stored -0.5 leaves the box cleared and the edit disabled. A
// stored 30 checks the box, keeps 30 and raises the minimum to 0. A stored -0.5 followed by a
// click starts from 0, not from the 30 of the previous record.
TEST_F(ThrottleStick, ARecordSetsThePairByItsValue) {
  // A pair left on by the record before, then a record that holds "off".
  Click(true);
  controls_.Set("edFunctionThrottleCurveThrottleStick", 20);
  // PrepareForRecord is called before the record's value is written. Right afterwards the minimum
  // is back at -0.5 even though the pair was on, so a stored -0.5 can be set.
  rules_.PrepareForRecord();
  EXPECT_EQ(Edit().minimum, -0.5);
  controls_.Set("edFunctionThrottleCurveThrottleStick", -0.5);
  rules_.RecordShown(false);
  rules_.RefreshActivePage();
  EXPECT_EQ(controls_["cbFunctionThrottleCurveThrottleStickEnable"].value, 0);
  EXPECT_FALSE(Edit().enabled);
  EXPECT_EQ(Edit().value, -0.5);

  // Then one that holds a threshold: kept as it is, and the pair is on.
  rules_.PrepareForRecord();
  controls_.Set("edFunctionThrottleCurveThrottleStick", 30);
  // The box is derived from the loaded value only once the record has been shown and the page
  // refreshed. The enable value is therefore read after RefreshActivePage, not straight after the
  // Set.
  rules_.RecordShown(false);
  rules_.RefreshActivePage();
  EXPECT_EQ(controls_["cbFunctionThrottleCurveThrottleStickEnable"].value, 1);
  EXPECT_TRUE(Edit().enabled);
  EXPECT_EQ(Edit().value, 30);
  EXPECT_EQ(Edit().minimum, 0);

  // Switching a loaded "off" pair on starts from 0, not from another model's threshold.
  rules_.PrepareForRecord();
  controls_.Set("edFunctionThrottleCurveThrottleStick", -0.5);
  rules_.RecordShown(false);
  Click(true);
  EXPECT_EQ(Edit().value, 0);
}

// In the switch group, bit 0 is "always on" and higher bits are individual switches. Each step
// first writes the bits as they stand after the click, then lets the rule correct them. For
// example, 0b00101 with bit 2 clicked loses bit 0 and becomes 0b00100, and 0b01110 with bit 0
// clicked becomes 0b00001.
TEST(SwitchGroups, AlwaysOnExcludesTheSwitches) {
  FakeControls controls;
  PageRules rules(controls, controls);
  // The group is looked up once, and the same Control handle is passed to the rule and read back
  // with Value.
  const Control group = controls.Find("cgFunctionMixToThrottleElevatorSwitch");
  struct Step {
    int bits_after_click;
    int clicked;
    int wanted;
  };
  const Step kSteps[] = {
      {0b00101, 2, 0b00100},  // checking Stunt 1 clears "always on"
      {0b00110, 1, 0b00110},  // a second switch
      {0b00100, 1, 0b00100},  // clearing one of two
      {0b00000, 2, 0b00001},  // clearing the last one checks "always on"
      {0b01110, 0, 0b00001},  // "always on" clears every switch
      {0b00000, 0, 0b00001},  // a click on a checked "always on" leaves it checked
  };
  // Every step overwrites the group's bits before the click, so each step is checked independently
  // of the one before it.
  for (const Step& step : kSteps) {
    controls.Set("cgFunctionMixToThrottleElevatorSwitch", step.bits_after_click);
    rules.SwitchAlwaysOnItemClick(group, step.clicked);
    EXPECT_EQ(controls.Value(group), step.wanted) << "click on " << step.clicked;
  }
}

// Nests four page controls: pcDevo7 on tsFunction, pcFunction on tsFunctionMixers,
// pcFunctionMixers on tsFunctionProgramMix, and the program control on program 5. One
// RefreshActivePage must then set the function tabs (no pitch curve for aero), the mixer tabs, and
// program 5's caption.
TEST(PageRules, RefreshDescendsToThePageInViewAtEveryLevel) {
  FakeControls controls;
  controls.Set("rgModelNameType", kAero);
  controls.Set("cbFunctionProgramMixProgram5Mode", 1);
  controls.Set("cbFunctionProgramMixAProgram5Main", 2);
  controls.ShowPage("pcDevo7", "tsFunction");
  controls.ShowPage("pcFunction", "tsFunctionMixers");
  controls.ShowPage("pcFunctionMixers", "tsFunctionProgramMix");
  ShowProgram(controls, 5);
  PageRules rules(controls, controls);
  rules.RefreshActivePage();
  EXPECT_FALSE(controls["tsFunctionPitchCurve"].tab_visible);
  EXPECT_TRUE(controls["tsFunctionAileronToRudderMix"].tab_visible);
  EXPECT_EQ(controls["lblFunctionProgramMixAProgram5NormalPos0More"].caption, "High");
}

// UpdateAvailability returns true for a control that has a list-opening rule. With aux2 seeded to
// 2 on a heli, it marks gear item 2 as "[Gyro]". It returns false for cbModelInputHoldSwitch,
// which has no such rule.
TEST(PageRules, ListOpeningRulesRunByTheirDropDown) {
  FakeControls controls;
  controls.Set("rgModelNameType", 0);
  controls.Set("cbModelOutputAux2Channel", 2);
  PageRules rules(controls, controls);
  EXPECT_TRUE(rules.UpdateAvailability(controls.Find("cbModelOutputGearChannel")));
  EXPECT_EQ(controls["cbModelOutputGearChannel"].items[2].text, "[Gyro]");
  EXPECT_FALSE(rules.UpdateAvailability(controls.Find("cbModelInputHoldSwitch")));
  int show_handlers = 0;
  int list_handlers = 0;
  // Counts the bindings by event. Anything other than RuleEvent::kShow is tallied as a list
  // handler.
  for (const RuleBinding& binding : rules.bindings()) {
    (binding.event == RuleEvent::kShow ? show_handlers : list_handlers) += 1;
  }
  // These counts pin the size of the binding table. Adding or removing a show or list rule changes
  // them, so they must be updated with it.
  EXPECT_EQ(list_handlers, 8);
  EXPECT_EQ(show_handlers, 35);
}

}  // namespace
}  // namespace trimwell::rules::testing
