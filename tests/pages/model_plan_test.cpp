// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

// The plan of a new model: which fields each choice sets, that the record it gives is one the
// page rules leave alone, its channel map, and the combinations the rules refuse.

#include "pages/rules/model_plan.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/checksum.h"
#include "core/data_dictionary.h"
#include "core/model_file.h"
#include "pages/fake_controls.h"
#include "pages/rule_walk.h"
#include "pages/rules/channel_map.h"

namespace trimwell::rules::testing {
namespace {

// Short names for the two model types every case below builds.
constexpr ModelType kHeli = ModelType::Heli;
constexpr ModelType kAero = ModelType::Aero;

// The value a control shows for the record, as the window would put it there.
double ControlValue(const ModelRecord& record, std::string_view control) {
  // Goes through RecordControls, the same name lookup the rules use, so a misspelt control shows
  // up as a wrong value.
  const RecordControls controls(record);
  return controls.Value(controls.Find(control));
}

// One sound plan: the choices, the field values they must produce keyed by control name, and the
// label the channel map must give each channel.
struct PlanCase {
  const char* name;
  ModelChoices choices;
  std::map<std::string, double> fields;  // by control name
  std::array<const char*, kChannelCount> map;
};

// The rows show the patterns: a mate turns the main channel into "Right …", turns its own channel
// into "Left …" and sets that output to kInhibit. A flaperon makes Flap carry the left aileron. A
// delta gives channels 1 and 2 the two elevators. With no flaps, the Flap output is 0 and the map
// reads "unused".
const PlanCase kPlanCases[] = {
    {"heli without a gyro: gear and aux2 active",
     {.type = kHeli},
     {{"rgModelNameType", 0},
      {"rgModelSwashType", 0},
      {"cbModelOutputGearChannel", kActive},
      {"cbModelOutputAux2Channel", kActive},
      {"cbFunctionThrottleHoldEnable", 0},
      {"cbModelInputFMTrim", 0}},
     {"1 Elevator", "2 Aileron", "3 Throttle", "4 Rudder", "5 Gear", "6 Pitch", "7 Aux2"}},
    {"heli 120 swash, gyro on gear, governor on aux2, hold and trims",
     {.type = kHeli,
      .swash = 2,
      .governor = Slot::kAux2,
      .gyro = Slot::kGear,
      .throttle_hold = true,
      .fm_trims = true},
     {{"rgModelSwashType", 2},
      {"cbModelOutputGearChannel", kGyro},
      {"cbModelOutputAux2Channel", kGovernor},
      {"cbFunctionThrottleHoldEnable", 1},
      {"cbModelInputFMTrim", 1}},
     {"1 Elevator", "2 Aileron", "3 Throttle", "4 Rudder", "5 Gear: Gyro", "6 Pitch",
      "7 Aux2: Governor"}},
    {"heli 90 swash, gyro on aux2, governor on gear",
     {.type = kHeli, .swash = 4, .governor = Slot::kGear, .gyro = Slot::kAux2},
     {{"rgModelSwashType", 4},
      {"cbModelOutputGearChannel", kGovernor},
      {"cbModelOutputAux2Channel", kGyro}},
     {"1 Elevator", "2 Aileron", "3 Throttle", "4 Rudder", "5 Gear: Governor", "6 Pitch",
      "7 Aux2: Gyro"}},
    {"aero without flaps or gyro",
     {.type = kAero},
     {{"rgModelNameType", 1},
      {"cbModelWingType", kNormalWing},
      {"cbModelOutputFlapChannel", 0},
      {"cbModelOutputGearChannel", kActive},
      {"cbModelOutputAux2Channel", kActive}},
     {"1 Elevator", "2 Aileron", "3 Throttle", "4 Rudder", "5 Gear", "6 Flap: unused", "7 Aux2"}},
    {"aero normal, manual flaps, aileron mate on gear, twin on aux2",
     {.type = kAero, .flaps = Flaps::kManual, .aileron_mate = Slot::kGear, .twin = Slot::kAux2},
     {{"cbModelOutputFlapChannel", kActive},
      {"cbModelOutputGearChannel", kInhibit},
      {"cbModelOutputAux2Channel", kInhibit},
      {"cbModelWingAileronMate", kGearMate},
      {"cbModelWingTwin", kAux2Mate}},
     {"1 Elevator", "2 Right Aileron", "3 Right Throttle", "4 Rudder", "5 Gear: Left Aileron",
      "6 Flap: Flaps", "7 Aux2: Left Throttle"}},
    {"aero flap system, elevator mate on aux2, rudder mate on gear",
     {.type = kAero,
      .flaps = Flaps::kSystem,
      .elevator_mate = Slot::kAux2,
      .rudder_mate = Slot::kGear},
     {{"cbModelOutputFlapChannel", kSystem},
      {"cbModelWingElevatorMate", kAux2Mate},
      {"cbModelWingRudderMate", kGearMate},
      {"cbModelOutputGearChannel", kInhibit},
      {"cbModelOutputAux2Channel", kInhibit}},
     {"1 Right Elevator", "2 Aileron", "3 Throttle", "4 Right Rudder", "5 Gear: Left Rudder",
      "6 Flap: Flaps", "7 Aux2: Left Elevator"}},
    {"aero aileron mate on the flap channel, gyro on gear",
     {.type = kAero, .gyro = Slot::kGear, .aileron_mate = Slot::kFlap},
     {{"cbModelOutputFlapChannel", kInhibit},
      {"cbModelWingAileronMate", kFlapMate},
      {"cbModelOutputGearChannel", kGyro}},
     {"1 Elevator", "2 Right Aileron", "3 Throttle", "4 Rudder", "5 Gear: Gyro",
      "6 Flap: Left Aileron", "7 Aux2"}},
    {"aero flaperon on the flap system with V-Tail, twin on gear",
     {.type = kAero,
      .wing = kFlaperon,
      .v_tail = true,
      .flaps = Flaps::kSystem,
      .twin = Slot::kGear},
     {{"cbModelWingType", kFlaperon},
      {"cbModelWingVTail", 1},
      {"cbModelOutputFlapChannel", kSystem},
      {"cbModelWingAileronMate", 0},
      {"cbModelWingTwin", kGearMate}},
     {"1 Elevator", "2 Right Aileron", "3 Right Throttle", "4 Rudder", "5 Gear: Left Throttle",
      "6 Flap: Left Aileron", "7 Aux2"}},
    {"aero flaperon with manual flaps and a second elevator on aux2",
     {.type = kAero, .wing = kFlaperon, .flaps = Flaps::kManual, .elevator_mate = Slot::kAux2},
     {{"cbModelWingType", kFlaperon},
      {"cbModelOutputFlapChannel", kActive},
      {"cbModelWingElevatorMate", kAux2Mate}},
     {"1 Right Elevator", "2 Right Aileron", "3 Throttle", "4 Rudder", "5 Gear",
      "6 Flap: Left Aileron", "7 Aux2: Left Elevator"}},
    {"aero delta with a second rudder and gyro on aux2",
     {.type = kAero, .gyro = Slot::kAux2, .wing = kDelta, .rudder_mate = Slot::kGear},
     {{"cbModelWingType", kDelta},
      {"cbModelWingVTail", 0},
      {"cbModelWingElevatorMate", 0},
      {"cbModelWingRudderMate", kGearMate},
      {"cbModelOutputAux2Channel", kGyro}},
     {"1 Right Elevator", "2 Left Elevator", "3 Throttle", "4 Right Rudder", "5 Gear: Left Rudder",
      "6 Flap: unused", "7 Aux2: Gyro"}},
    {"aero named model, twin on the free flap channel",
     {.type = kAero, .name = "f3a", .twin = Slot::kFlap},
     {{"cbModelOutputFlapChannel", kInhibit}, {"cbModelWingTwin", kFlapMate}},
     {"1 Elevator", "2 Aileron", "3 Right Throttle", "4 Rudder", "5 Gear", "6 Flap: Left Throttle",
      "7 Aux2"}},
};

// Test parameter names may hold only letters, digits and '_', so every other character of the
// description is replaced: "heli: a" becomes "heli__a". The descriptions must stay distinct after
// this replacement, or registering the cases fails.
std::string CaseName(const ::testing::TestParamInfo<PlanCase>& info) {
  std::string name = info.param.name;
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
}

class PlanCases : public ::testing::TestWithParam<PlanCase> {};

TEST_P(PlanCases, SetTheirFieldsAndKeepTheRulesQuiet) {
  const PlanCase& plan = GetParam();
  // Fatal here, because each later check assumes a plan the rules accept.
  ASSERT_EQ(Refusal(plan.choices), std::nullopt);
  // Settling sound choices must leave them unchanged.
  EXPECT_EQ(Settled(plan.choices), plan.choices);
  const ModelRecord record = BuildRecord(plan.choices);
  EXPECT_EQ(ModelTypeOf(record), plan.choices.type);
  EXPECT_TRUE(ChecksumValid(record));
  for (const auto& [control, value] : plan.fields) {
    EXPECT_EQ(ControlValue(record, control), value) << control;
  }
  // An empty list means walking the pages over the new record changes nothing.
  EXPECT_EQ(RuleChanges(record), std::vector<std::string>{});
  const std::vector<std::string> map = ChannelMap(record);
  // Fatal, because the loop below indexes map by channel.
  ASSERT_EQ(map.size(), kChannelCount);
  for (int channel = 0; channel < kChannelCount; ++channel) {
    EXPECT_EQ(map[channel], plan.map[channel]) << "channel " << channel;
  }
}

// ValuesIn takes the array directly, so a new row in kPlanCases is a new test case.
INSTANTIATE_TEST_SUITE_P(Choices, PlanCases, ::testing::ValuesIn(kPlanCases), CaseName);

// The default choices are what a new record of the type holds, byte for byte.
TEST(ModelPlan, DefaultChoicesGiveTheDefaultRecord) {
  // DefaultChoices and InitRecord must agree byte for byte, which ties the plan to the record
  // initialiser.
  for (ModelType type : {kHeli, kAero}) {
    ModelRecord defaults;
    InitRecord(defaults, type);
    const ModelChoices choices = DefaultChoices(type);
    EXPECT_EQ(Refusal(choices), std::nullopt);
    EXPECT_EQ(BuildRecord(choices), defaults) << (type == kHeli ? "heli" : "aero");
  }
}

// Beyond the chosen fields, a new model is the defaults of its type.
TEST(ModelPlan, LeavesEveryOtherFieldAtItsDefault) {
  // The three outputs are always set: a channel holds its function or serves as a mate.
  std::set<std::uint16_t> outputs;
  // Collects the offsets of every output-channel field, found by the control-name pattern rather
  // than listed by hand.
  for (const FieldDescriptor& d : DataDictionary()) {
    if (d.control_name.starts_with("cbModelOutput") && d.control_name.ends_with("Channel")) {
      outputs.insert(d.offset);
    }
  }
  // Each field outside the plan's own set must match a fresh record of the same type.
  for (const PlanCase& plan : kPlanCases) {
    ModelRecord defaults;
    InitRecord(defaults, plan.choices.type);
    const ModelRecord record = BuildRecord(plan.choices);
    std::set<std::uint16_t> chosen = outputs;
    for (const auto& [control, value] : plan.fields) {
      const RecordControls controls(record);
      // The control id doubles as the index into DataDictionary(), which is how a control name is
      // turned into a field offset.
      chosen.insert(DataDictionary()[controls.Find(control).id()].offset);
    }
    for (const FieldDescriptor& d : DataDictionary()) {
      // Headers, the checksum and the name are skipped. The checksum changes along with any field,
      // and the name is checked below.
      if (d.IsHeader() || d.offset == kChecksumOffset || d.offset == kNameOffset) continue;
      if (chosen.contains(d.offset)) continue;
      EXPECT_EQ(GetFieldValue(record, d.offset, d.size, d.value_type),
                GetFieldValue(defaults, d.offset, d.size, d.value_type))
          << plan.name << ": " << d.name;
    }
  }
  ModelChoices named{.type = kAero, .name = "f3a"};
  // The name is stored upper-cased and padded with NUL bytes to five: "f3a" becomes "F3A\0\0". The
  // length argument is needed because a plain literal would stop at the first NUL.
  EXPECT_EQ(ModelNameOf(BuildRecord(named)), std::string("F3A\0\0", 5));
  // With no name given, the record keeps the default name of its type.
  EXPECT_EQ(ModelNameOf(BuildRecord({.type = kAero})), ModelNameOf([] {
              ModelRecord r;
              InitRecord(r, kAero);
              return r;
            }()));
}

// message is nullptr where only the fact of a refusal is checked, not its wording.
struct RefusedCase {
  const char* name;
  ModelChoices choices;
  const char* message;
};

// The gyro messages name only the channels still free: with Gear also taken by the rudder mate,
// the hint offers "none" alone.
const RefusedCase kRefusedCases[] = {
    {"gyro and governor on one channel",
     {.type = kHeli, .governor = Slot::kGear, .gyro = Slot::kGear},
     "Gear already carries the gyro; move the gyro to Aux2 or none to free Gear"},
    {"gyro on the flap channel",
     {.type = kHeli, .gyro = Slot::kFlap},
     "Flap cannot carry the gyro"},
    {"governor on an aero",
     {.type = kAero, .governor = Slot::kAux2},
     "The governor needs model type Heli"},
    {"swash on an aero", {.type = kAero, .swash = 1}, "A swash type needs model type Heli"},
    {"wing on a heli", {.type = kHeli, .wing = kDelta}, "A wing type needs model type Aero"},
    {"twin on a heli",
     {.type = kHeli, .twin = Slot::kAux2},
     "The second engine needs model type Aero"},
    {"flaps on a heli", {.type = kHeli, .flaps = Flaps::kManual}, "Flaps need model type Aero"},
    {"v-tail on a delta",
     {.type = kAero, .wing = kDelta, .v_tail = true},
     "V-Tail needs wing type Normal or Flaperon"},
    {"aileron mate on a flaperon",
     {.type = kAero, .wing = kFlaperon, .flaps = Flaps::kSystem, .aileron_mate = Slot::kGear},
     "The second aileron servo needs wing type Normal"},
    {"elevator mate on a delta",
     {.type = kAero, .wing = kDelta, .elevator_mate = Slot::kGear},
     "The second elevator servo needs wing type Normal or Flaperon"},
    {"elevator mate with v-tail",
     {.type = kAero, .v_tail = true, .elevator_mate = Slot::kGear},
     "The second elevator servo cannot be combined with V-Tail"},
    {"rudder mate with v-tail",
     {.type = kAero, .v_tail = true, .rudder_mate = Slot::kAux2},
     "The second rudder servo cannot be combined with V-Tail"},
    {"flaperon without flaps",
     {.type = kAero, .wing = kFlaperon},
     "A flaperon wing needs flaps manual or system: the Flap channel carries the second aileron"},
    {"mate on the flap channel that drives flaps",
     {.type = kAero, .flaps = Flaps::kManual, .elevator_mate = Slot::kFlap},
     "Flap already carries the flaps"},
    {"mate on a flaperon's flap channel",
     {.type = kAero, .wing = kFlaperon, .flaps = Flaps::kManual, .twin = Slot::kFlap},
     "Flap already carries the second aileron servo"},
    {"mate on the gyro's channel",
     {.type = kAero, .gyro = Slot::kAux2, .twin = Slot::kAux2},
     "Aux2 already carries the gyro (Aux2 is the gyro's default channel); move the gyro to Gear "
     "or none to free Aux2"},
    {"two mates on one channel",
     {.type = kAero, .elevator_mate = Slot::kGear, .rudder_mate = Slot::kGear},
     "Gear already carries the second elevator servo"},
    {"flaps mate without flaps",
     {.type = kAero, .flaps_mate = Slot::kGear},
     "The second flap servo needs flaps manual or system"},
    {"flaps mate on a heli",
     {.type = kHeli, .flaps_mate = Slot::kGear},
     "The second flap servo needs model type Aero"},
    {"governor on the gyro's channel, the other one free",
     {.type = kHeli, .governor = Slot::kAux2, .gyro = Slot::kAux2},
     "Aux2 already carries the gyro (Aux2 is the gyro's default channel); move the gyro to Gear "
     "or none to free Aux2"},
    {"mate on the gyro's channel, the other one taken",
     {.type = kAero, .gyro = Slot::kAux2, .rudder_mate = Slot::kGear, .twin = Slot::kAux2},
     "Aux2 already carries the gyro (Aux2 is the gyro's default channel); move the gyro to none "
     "to free Aux2"},
    {"name with a character the transmitter lacks", {.type = kHeli, .name = "A_B"}, nullptr},
};

TEST(ModelPlan, RefusesWhatTheRulesWouldUndo) {
  for (const RefusedCase& refused : kRefusedCases) {
    const std::optional<std::string> refusal = Refusal(refused.choices);
    // Fatal, because the message check below dereferences the refusal.
    ASSERT_TRUE(refusal.has_value()) << refused.name;
    if (refused.message != nullptr) {
      EXPECT_EQ(*refusal, refused.message) << refused.name;
    }
    // Settling refused choices must change them; the combination test checks that the result is
    // sound.
    EXPECT_NE(Settled(refused.choices), refused.choices) << refused.name;
  }
}

// Writes raw integers into the fields behind the named controls, bypassing the rules, to build a
// record as an outside edit could leave it. The record is taken by value and the changed copy
// returned.
ModelRecord WithControls(ModelRecord record, const std::map<std::string, int>& values) {
  for (const auto& [control, value] : values) {
    const RecordControls controls(record);
    const Control found = controls.Find(control);
    // An unknown control name throws, so a misspelt name in a table fails the test loudly instead
    // of writing nothing.
    if (!found.valid()) throw std::logic_error("no field for " + control);
    const FieldDescriptor& d = DataDictionary()[found.id()];
    SetFieldValue(record, d.offset, d.size, d.value_type, FieldValue{value});
  }
  return record;
}

// A sound start, the raw field edits applied after building it, and the refusal expected for the
// result.
struct FinishedCase {
  const char* name;
  ModelChoices start;
  std::map<std::string, int> changes;  // by control name
  const char* refusal;                 // nullptr: the plan is sound
};

// Some pairs differ by one edit: a gyro on Gear is refused while Aux2 still carries one, but
// accepted once Aux2 goes back to kActive; a rudder mate on Gear is refused until the Gear output
// is kInhibit.
const FinishedCase kFinishedCases[] = {
    {"heli: a second gyro on gear",
     DefaultChoices(kHeli),
     {{"cbModelOutputGearChannel", kGyro}},
     "Gear and Aux2 both carry the gyro"},
    {"heli: a second governor on aux2",
     {.type = kHeli, .governor = Slot::kGear},
     {{"cbModelOutputAux2Channel", kGovernor}},
     "Gear and Aux2 both carry the governor"},
    {"heli: the gyro moved to gear",
     DefaultChoices(kHeli),
     {{"cbModelOutputGearChannel", kGyro}, {"cbModelOutputAux2Channel", kActive}},
     nullptr},
    {"heli: a twin engine",
     DefaultChoices(kHeli),
     {{"cbModelWingTwin", kGearMate}},
     "The second engine needs model type Aero"},
    {"v-tail aero: mates set where no tail has room for them",
     {.type = kAero, .v_tail = true, .flaps = Flaps::kSystem},
     {{"cbModelWingRudderMate", kGearMate}, {"cbModelWingElevatorMate", kAux2Mate}},
     "The second elevator servo cannot be combined with V-Tail"},
    {"aero: the wing type turned delta under an aileron mate",
     {.type = kAero, .aileron_mate = Slot::kGear},
     {{"cbModelWingType", kDelta}},
     "The second aileron servo needs wing type Normal"},
    {"aero: a mate on the default gyro's channel",
     DefaultChoices(kAero),
     {{"cbModelWingAileronMate", kAux2Mate}},
     "Aux2 already carries the gyro (Aux2 is the gyro's default channel); move the gyro to Gear "
     "or none to free Aux2"},
    {"aero: a mate on an active gear output",
     DefaultChoices(kAero),
     {{"cbModelWingRudderMate", kGearMate}},
     "Gear is in use: set its output to Inhibit to carry the second rudder servo"},
    {"aero: a mate on gear once its output is inhibited",
     DefaultChoices(kAero),
     {{"cbModelWingRudderMate", kGearMate}, {"cbModelOutputGearChannel", kInhibit}},
     nullptr},
    {"aero: a flaps mate without flaps",
     {.type = kAero},
     {{"cbModelWingFlapsMate", kGearMate}, {"cbModelOutputGearChannel", kInhibit}},
     "The second flap servo needs flaps manual or system"},
    {"aero: a flaps mate on a flaperon",
     {.type = kAero, .wing = kFlaperon, .flaps = Flaps::kManual},
     {{"cbModelWingFlapsMate", kGearMate}, {"cbModelOutputGearChannel", kInhibit}},
     "The second flap servo needs wing type Normal or Delta"},
    {"aero: a flaps mate on the gyro's channel",
     {.type = kAero, .gyro = Slot::kGear, .flaps = Flaps::kManual},
     {{"cbModelWingFlapsMate", kGearMate}},
     "Gear already carries the gyro; move the gyro to Aux2 or none to free Gear"},
    {"aero: the gyro on the flap output",
     {.type = kAero},
     {{"cbModelOutputFlapChannel", kGyro}},
     "Flap cannot carry the gyro"},
    {"aero: a governor",
     DefaultChoices(kAero),
     {{"cbModelOutputGearChannel", kGovernor}},
     "The governor needs model type Heli"},
};

// A finished record, as `set` leaves it, is judged as the pages would judge its controls: the
// refusal names the conflict in the words of a new model's, and the pages change such a record
// (a mate reset, an output shown in brackets) exactly when it is refused.
TEST(ModelPlan, JudgesTheFinishedRecordAsThePagesDo) {
  for (const FinishedCase& finished : kFinishedCases) {
    // Fatal, since a refused start would make the case test the plan rather than the edit.
    ASSERT_EQ(Refusal(finished.start), std::nullopt) << finished.name;
    const ModelRecord record = WithControls(BuildRecord(finished.start), finished.changes);
    const std::optional<std::string> refusal = PlanRefusal(record);
    if (finished.refusal == nullptr) {
      EXPECT_EQ(refusal, std::nullopt) << finished.name;
    } else {
      // value_or("(none)") gives a readable mismatch when there is no refusal, where value() would
      // throw.
      EXPECT_EQ(refusal.value_or("(none)"), finished.refusal) << finished.name;
    }
    // A record is refused exactly when walking the pages would change it, so the refusal and the
    // page rules cannot drift apart.
    EXPECT_EQ(RuleChanges(record).empty(), !refusal.has_value()) << finished.name;
  }
}

// Reading a new model's record back gives the choices it was built from, so a record `new` writes
// is never one `set` refuses.
TEST(ModelPlan, ReadsTheChoicesBackFromTheRecord) {
  for (const PlanCase& plan : kPlanCases) {
    ModelChoices expected = plan.choices;
    // The name is cleared because the choices read back from a record are compared without it.
    expected.name.clear();
    if (expected.type == kHeli) {
      // A heli record always holds a swash type and an aero record a wing type, so an unset choice
      // reads back as 0 or kNormalWing. The optional of the other type stays empty.
      expected.swash = expected.swash.value_or(0);
    } else {
      expected.wing = expected.wing.value_or(kNormalWing);
    }
    const ModelRecord record = BuildRecord(plan.choices);
    EXPECT_EQ(ChoicesOf(record), expected) << plan.name;
    EXPECT_EQ(PlanRefusal(record), std::nullopt) << plan.name;
  }
  for (ModelType type : {kHeli, kAero}) {
    ModelRecord defaults;
    InitRecord(defaults, type);
    // Reading back a default record gives the default choices, the reverse of the DefaultChoices
    // test above.
    EXPECT_EQ(ChoicesOf(defaults), DefaultChoices(type));
  }
}

// Every combination of choices, sound or not: settling gives sound choices, sound choices settle
// to themselves and give a record the rules leave alone.
TEST(ModelPlan, EveryCombinationSettlesToARecordTheRulesKeep) {
  constexpr std::array<Slot, 4> kSlots = {Slot::kNone, Slot::kGear, Slot::kFlap, Slot::kAux2};
  int sound = 0;
  int walked = 0;
  // A fatal assertion inside the lambda returns only from the lambda, so the loops go on to the
  // next combination after a failure.
  auto check = [&](const ModelChoices& choices) {
    const ModelChoices settled = Settled(choices);
    // Holds for any input: settling must produce choices the plan accepts.
    ASSERT_EQ(Refusal(settled), std::nullopt);
    if (Refusal(choices)) return;
    ++sound;
    // Sound choices are a fixed point of Settled.
    ASSERT_EQ(settled, choices);
    // Walking the pages is slow enough to sample: every third sound combination.
    if (sound % 3 != 0) return;
    ++walked;
    ASSERT_EQ(RuleChanges(BuildRecord(choices)), std::vector<std::string>{});
  };
  for (int swash = 0; swash < 5; ++swash) {
    for (Slot gyro : kSlots) {
      for (Slot governor : kSlots) {
        // Hold and trims are derived from swash, so both values of each appear without two more
        // loops: 5 · 4 · 4 = 80 heli combinations.
        check({.type = kHeli,
               .swash = swash,
               .governor = governor,
               .gyro = gyro,
               .throttle_hold = swash % 2 == 0,
               .fm_trims = swash > 2});
      }
    }
  }
  // The loop runs over the wing values from kNormalWing to kDelta as integers. Each wing adds 2 ·
  // 3 · 4⁵ = 6144 combinations.
  for (int wing = kNormalWing; wing <= kDelta; ++wing) {
    for (bool v_tail : {false, true}) {
      for (Flaps flaps : {Flaps::kNone, Flaps::kManual, Flaps::kSystem}) {
        for (Slot gyro : kSlots) {
          for (Slot aileron : kSlots) {
            for (Slot elevator : kSlots) {
              for (Slot rudder : kSlots) {
                for (Slot twin : kSlots) {
                  check({.type = kAero,
                         .gyro = gyro,
                         .wing = wing,
                         .v_tail = v_tail,
                         .flaps = flaps,
                         .aileron_mate = aileron,
                         .elevator_mate = elevator,
                         .rudder_mate = rudder,
                         .twin = twin});
                }
              }
            }
          }
        }
      }
    }
  }
  // A floor on the sample, so the test cannot pass by walking almost nothing, for example if most
  // combinations became refused.
  EXPECT_GT(walked, 100);
}

// What the wizard offers beside the current choices: a channel taken by one choice is not
// offered to the others, and what the wing type forbids is not offered at all.
TEST(ModelPlan, OffersOnlyWhatKeepsTheChoicesSound) {
  const ModelChoices heli{.type = kHeli, .gyro = Slot::kGear};
  // Gear already carries the gyro, so the governor is not offered there.
  EXPECT_FALSE(Offered(heli, SlotChoice::kGovernor, Slot::kGear));
  EXPECT_TRUE(Offered(heli, SlotChoice::kGovernor, Slot::kAux2));
  // Flap is never offered for the governor; the gyro is refused there too.
  EXPECT_FALSE(Offered(heli, SlotChoice::kGovernor, Slot::kFlap));
  EXPECT_TRUE(Offered(heli, SlotChoice::kGyro, Slot::kAux2));

  const ModelChoices aero{.type = kAero, .flaps = Flaps::kManual, .rudder_mate = Slot::kAux2};
  // The governor is never offered to an aero.
  EXPECT_FALSE(Offered(aero, SlotChoice::kGovernor, Slot::kGear));
  // Manual flaps occupy Flap and the rudder mate occupies Aux2, leaving Gear as the only channel
  // for the twin.
  EXPECT_FALSE(Offered(aero, SlotChoice::kTwin, Slot::kFlap));
  EXPECT_FALSE(Offered(aero, SlotChoice::kTwin, Slot::kAux2));
  EXPECT_TRUE(Offered(aero, SlotChoice::kTwin, Slot::kGear));
  // Aux2 is taken by the rudder mate, so the gyro cannot move there.
  EXPECT_FALSE(Offered(aero, SlotChoice::kGyro, Slot::kAux2));
  // The rudder mate needs a conventional tail.
  EXPECT_FALSE(OfferedVTail(aero));
  // Without a flaperon wing, dropping flaps stays on offer.
  EXPECT_TRUE(OfferedFlaps(aero, Flaps::kNone));

  const ModelChoices delta{.type = kAero, .wing = kDelta};
  EXPECT_FALSE(OfferedVTail(delta));
  // A delta offers neither aileron nor elevator mates, but a rudder mate is still offered.
  EXPECT_FALSE(Offered(delta, SlotChoice::kAileronMate, Slot::kGear));
  EXPECT_FALSE(Offered(delta, SlotChoice::kElevatorMate, Slot::kGear));
  EXPECT_TRUE(Offered(delta, SlotChoice::kRudderMate, Slot::kGear));

  const ModelChoices flaperon{.type = kAero, .wing = kFlaperon, .flaps = Flaps::kSystem};
  // A flaperon needs Flap for its second aileron, so "no flaps" is withheld and Flap is closed to
  // other mates.
  EXPECT_FALSE(OfferedFlaps(flaperon, Flaps::kNone));
  EXPECT_TRUE(OfferedVTail(flaperon));
  EXPECT_FALSE(Offered(flaperon, SlotChoice::kElevatorMate, Slot::kFlap));
}

}  // namespace
}  // namespace trimwell::rules::testing
