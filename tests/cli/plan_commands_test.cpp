// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

// trimwell-cli new with the choices of a new model, and channels: each option sets what the
// plan says, refused combinations write nothing, and the channel map is printed.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "cli/cli_runner.h"
#include "core/checksum.h"
#include "core/data_dictionary.h"
#include "core/model_file.h"
#include "core/value_codec.h"
#include "pages/rule_walk.h"
#include "pages/rules/channel_map.h"
#include "pages/rules/model_plan.h"
#include "support/temp_dir.h"

namespace trimwell::cli {
namespace {

using rules::DefaultChoices;
using rules::Flaps;
using rules::ModelChoices;
using rules::Slot;
using ::testing::HasSubstr;
using trimwell::testing::TempDir;

// Starts from the type's default choices and applies one edit function; a captureless lambda
// converts to this function pointer, so each case spells out only the choices its options change.
ModelChoices With(ModelType type, void (*change)(ModelChoices&)) {
  ModelChoices choices = DefaultChoices(type);
  change(choices);
  return choices;
}

// One row of the option table: the words that go between "new" and the file path, and the choices
// the plan must build from them.
struct OptionCase {
  std::vector<std::string> args;  // between "new" and the file
  ModelChoices choices;
};

// Rows also show the accepted spellings: a type word in capitals, "--swash=2-180" beside "--swash
// 3-120", and options given again at their default values. The row whose expected choices change
// only aileron_mate can pass only while normal wing, system flaps and the gyro on Aux2 are Aero's
// defaults.
const OptionCase kOptionCases[] = {
    {{"heli"}, DefaultChoices(ModelType::Heli)},
    {{"aero"}, DefaultChoices(ModelType::Aero)},
    {{"heli", "--swash", "3-120", "--gyro", "gear", "--governor", "aux2"},
     With(ModelType::Heli,
          [](ModelChoices& c) {
            // The table pairs each swash name with its index: "3-120" is 2, "2-180" is 1, "3-140"
            // is 3 and "3-90" is 4.
            c.swash = 2;
            c.gyro = Slot::kGear;
            c.governor = Slot::kAux2;
          })},
    {{"HELI", "--swash=2-180", "--gyro=none", "--governor=gear", "--throttle-hold", "--fm-trims"},
     With(ModelType::Heli,
          [](ModelChoices& c) {
            c.swash = 1;
            c.gyro = Slot::kNone;
            c.governor = Slot::kGear;
            c.throttle_hold = true;
            c.fm_trims = true;
          })},
    {{"heli", "--swash", "3-140"}, With(ModelType::Heli, [](ModelChoices& c) { c.swash = 3; })},
    {{"heli", "--swash", "3-90", "--name", "trex"},
     With(ModelType::Heli,
          [](ModelChoices& c) {
            c.swash = 4;
            c.name = "trex";
          })},
    {{"aero", "--wing", "flaperon", "--vtail", "--flaps", "manual", "--twin", "gear"},
     With(ModelType::Aero,
          [](ModelChoices& c) {
            c.wing = rules::kFlaperon;
            c.v_tail = true;
            c.flaps = Flaps::kManual;
            c.twin = Slot::kGear;
          })},
    {{"aero", "--flaps", "none", "--gyro", "none", "--aileron-mate", "flap", "--elevator-mate",
      "gear", "--rudder-mate", "aux2"},
     With(ModelType::Aero,
          [](ModelChoices& c) {
            c.flaps = Flaps::kNone;
            c.gyro = Slot::kNone;
            c.aileron_mate = Slot::kFlap;
            c.elevator_mate = Slot::kGear;
            c.rudder_mate = Slot::kAux2;
          })},
    {{"aero", "--wing", "normal", "--flaps", "system", "--gyro", "aux2", "--aileron-mate", "gear"},
     With(ModelType::Aero, [](ModelChoices& c) { c.aileron_mate = Slot::kGear; })},
    {{"aero", "--wing", "delta", "--gyro", "gear", "--twin", "flap", "--flaps", "none"},
     With(ModelType::Aero,
          [](ModelChoices& c) {
            c.wing = rules::kDelta;
            c.gyro = Slot::kGear;
            c.twin = Slot::kFlap;
            c.flaps = Flaps::kNone;
          })},
};

// For each row, runs `new` and checks three things: the file equals what BuildRecord makes from
// the expected choices, the rule walk finds nothing left to change in it, and every channel-map
// line appears in the command's output.
TEST(NewCommandTest, EveryOptionSetsWhatThePlanSays) {
  TempDir dir;
  for (const OptionCase& option_case : kOptionCases) {
    const std::filesystem::path file = dir / "m.dv7";
    // "--force" comes before the type word, so options may precede it, and each case may overwrite
    // the m.dv7 the previous case wrote.
    std::vector<std::string> args = {"new", "--force"};
    args.insert(args.end(), option_case.args.begin(), option_case.args.end());
    args.push_back(file.string());
    // The argument list, printed once, labels every failure so the failing row can be found.
    const std::string text = ::testing::PrintToString(args);
    const CliResult result = Cli(args);
    ASSERT_EQ(result.code, kExitOk) << text << result.err;
    ModelRecord record{};
    ASSERT_EQ(LoadModelFile(record, file), LoadResult::Loaded) << text;
    // Compares the whole record, so an option that also changes an unrelated byte fails here.
    EXPECT_EQ(record, rules::BuildRecord(option_case.choices)) << text;
    EXPECT_EQ(rules::testing::RuleChanges(record), std::vector<std::string>{}) << text;
    // `new` prints each map line indented by two spaces, one per line.
    for (const std::string& line : rules::ChannelMap(record)) {
      EXPECT_THAT(result.out, HasSubstr("  " + line + "\n")) << text;
    }
  }
}

// Every case here must fail. The message must name the conflict and say that nothing was written,
// and the target file must not exist afterwards.
TEST(NewCommandTest, RefusedCombinationsNameTheConflictAndWriteNothing) {
  TempDir dir;
  const std::filesystem::path file = dir / "m.dv7";
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  const Case cases[] = {
      {{"heli", "--gyro", "gear", "--governor", "gear"}, "Gear already carries the gyro"},
      {{"aero", "--elevator-mate", "aux2"}, "Aux2 already carries the gyro"},
      {{"aero", "--aileron-mate", "flap"}, "Flap already carries the flaps"},
      {{"aero", "--governor", "gear"}, "The governor needs model type Heli"},
      {{"heli", "--wing", "delta"}, "A wing type needs model type Aero"},
      {{"aero", "--swash", "1"}, "A swash type needs model type Heli"},
      {{"aero", "--wing", "delta", "--vtail"}, "V-Tail needs wing type Normal or Flaperon"},
      {{"aero", "--vtail", "--rudder-mate", "gear"},
       "The second rudder servo cannot be combined with V-Tail"},
      {{"aero", "--wing", "flaperon", "--flaps", "none"},
       "A flaperon wing needs flaps manual or system"},
      {{"heli", "--gyro", "flap"}, "Flap cannot carry the gyro"},
      {{"heli", "--name", "a_b"}, "takes only the characters"},
  };
  // "--force" is passed so that the plan, not an existing file, is the only reason left for a
  // refusal.
  for (const Case& c : cases) {
    std::vector<std::string> args = {"new", "--force"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    args.push_back(file.string());
    const CliResult result = Cli(args);
    EXPECT_EQ(result.code, kExitFailed) << c.message;
    EXPECT_THAT(result.err, HasSubstr(c.message));
    EXPECT_THAT(result.err, HasSubstr("nothing was written"));
    // No case succeeds, so the file is never created; its absence shows that no partial record
    // reached the disk.
    EXPECT_FALSE(std::filesystem::exists(file)) << c.message;
  }
}

// The governor on Aux2 meets the gyro a new model puts there unasked: the refusal says so and how
// to move it.
TEST(NewCommandTest, AGovernorOnTheDefaultGyroChannelSaysHowToFreeIt) {
  // Without "--gyro", a new Heli keeps the gyro on Aux2. A governor on Aux2 then collides with it,
  // and the refusal must give both the cause and the way to free the channel.
  TempDir dir;
  const CliResult result = Cli({"new", "heli", (dir / "m.dv7").string(), "--governor", "aux2"});
  EXPECT_EQ(result.code, kExitFailed);
  EXPECT_THAT(result.err, HasSubstr("Aux2 already carries the gyro (Aux2 is the gyro's default "
                                    "channel); move the gyro to Gear or none to free Aux2"));
}

// `set` refuses the finished record with the words `new` refuses the same plan with, beside
// the table above, and leaves the file as it was.
TEST(SetCommandTest, RefusesThePlansNewRefusesAndWritesNothing) {
  TempDir dir;
  const std::filesystem::path file = dir / "m.dv7";
  struct Case {
    std::vector<std::string> new_args;  // the model `set` starts from
    std::vector<std::string> assignments;
    const char* message;  // nullptr: accepted
  };
  // nullptr rows are edits the plan allows. For example, setting Gear's output to Inhibit in the
  // same call frees Gear for the second rudder servo that the row before refuses.
  const Case cases[] = {
      {{"heli"}, {"Output Gear Channel=gyro"}, "Gear and Aux2 both carry the gyro"},
      {{"heli", "--governor", "gear"},
       {"Output AUX2 Channel=Governor"},
       "Gear and Aux2 both carry the governor"},
      {{"heli"}, {"Output Gear Channel=Governor"}, nullptr},
      {{"aero", "--vtail"},
       {"Wing Mate Rudder=Gear", "Wing Mate Elevator=Aux2"},
       "The second elevator servo cannot be combined with V-Tail"},
      {{"aero"}, {"Wing Mate Aileron=Aux2"}, "Aux2 already carries the gyro"},
      {{"aero"},
       {"Wing Mate Rudder=Gear"},
       "Gear is in use: set its output to Inhibit to carry the second rudder servo"},
      {{"aero"}, {"Wing Mate Rudder=Gear", "Output Gear Channel=Inhibit"}, nullptr},
      {{"aero"}, {"Wing Type=Delta", "Wing V-Tail=Active"}, "V-Tail needs wing type Normal"},
      {{"aero"}, {"Output Gear Channel=Governor"}, "The governor needs model type Heli"},
  };
  for (const Case& c : cases) {
    // Removes the previous case's file so that `new` can run without "--force".
    std::filesystem::remove(file);
    std::vector<std::string> make = {"new"};
    make.insert(make.end(), c.new_args.begin(), c.new_args.end());
    make.push_back(file.string());
    // ASSERT ends the test when the starting model cannot be made, because every later check
    // compares against it.
    ASSERT_EQ(Cli(make).code, kExitOk) << ::testing::PrintToString(make);
    ModelRecord before{};
    ASSERT_EQ(LoadModelFile(before, file), LoadResult::Loaded);

    std::vector<std::string> args = {"set", file.string()};
    args.insert(args.end(), c.assignments.begin(), c.assignments.end());
    const std::string text = ::testing::PrintToString(args);
    const CliResult result = Cli(args);
    ModelRecord after{};
    // The file is loaded even after a refusal. It must still load, which shows that `set` did not
    // leave a damaged or half-written record.
    ASSERT_EQ(LoadModelFile(after, file), LoadResult::Loaded) << text;
    if (c.message == nullptr) {
      EXPECT_EQ(result.code, kExitOk) << text << result.err;
      // An accepted edit must actually change the record and must leave nothing for the rule walk
      // to change.
      EXPECT_NE(after, before) << text;
      EXPECT_EQ(rules::testing::RuleChanges(after), std::vector<std::string>{}) << text;
      continue;
    }
    EXPECT_EQ(result.code, kExitFailed) << text;
    EXPECT_THAT(result.err, HasSubstr(c.message)) << text;
    EXPECT_THAT(result.err, HasSubstr("nothing was changed")) << text;
    // A refusal prints no "old -> new" lines, so `set` checks the whole plan before it reports or
    // writes any assignment.
    EXPECT_EQ(result.out, "") << text;
    EXPECT_EQ(after, before) << text;
  }
}

// Each list is malformed in its own way: a swash value outside the offered names, "--gyro" without
// a value, a slot "--twin" does not accept, a value given to the "--vtail" flag, and an unknown
// option. Each must end with the help hint and create no file.
TEST(NewCommandTest, MalformedOptionsAreUsageErrors) {
  TempDir dir;
  const std::string file = (dir / "m.dv7").string();
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{"new", "heli", file, "--swash", "4"},
                                             {"new", "heli", file, "--gyro"},
                                             {"new", "aero", file, "--twin", "rudder"},
                                             {"new", "aero", file, "--vtail=yes"},
                                             {"new", "aero", file, "--glider"}}) {
    const CliResult result = Cli(args);
    EXPECT_EQ(result.code, kExitUsage) << ::testing::PrintToString(args);
    EXPECT_THAT(result.err, ::testing::EndsWith("\nTry 'trimwell-cli new --help'.\n"));
    EXPECT_FALSE(std::filesystem::exists(file));
  }
}

// A delta wing with the gyro on Gear and no flaps. The same file path is reused for the
// missing-file and no-argument cases below.
TEST(ChannelsCommandTest, PrintsTheMapOfAModelFile) {
  TempDir dir;
  const std::string file = (dir / "m.dv7").string();
  ASSERT_EQ(Cli({"new", "aero", file, "--wing", "delta", "--gyro", "gear", "--flaps", "none"}).code,
            kExitOk);
  const CliResult result = Cli({"channels", file});
  EXPECT_EQ(result.code, kExitOk);
  // Expected map: the delta wing names channels 1 and 2 as elevators, Gear carries the gyro, and
  // Flap is marked unused because flaps are none.
  EXPECT_EQ(result.out,
            "1 Right Elevator\n2 Left Elevator\n3 Throttle\n4 Rudder\n5 Gear: Gyro\n"
            "6 Flap: unused\n7 Aux2\n");
  const CliResult missing = Cli({"channels", (dir / "none.dv7").string()});
  EXPECT_EQ(missing.code, kExitFailed);
  EXPECT_EQ(Cli({"channels"}).code, kExitUsage);
}

// A V-Tail Aero whose mates sit on the active Gear and the gyro's Aux2, as set wrote them before it
// checked the plan: each of those lines names both things the channel carries.
TEST(ChannelsCommandTest, NamesBothUsesOfADoublyUsedChannel) {
  // Builds the record directly with BuildRecord and the dictionary, so it can hold a combination
  // that the `set` checks above would refuse.
  TempDir dir;
  const std::filesystem::path file = dir / "vt.dv7";
  // Designated initializers set only the type, gyro and V-Tail; every other choice keeps its
  // default.
  const ModelRecord vtail =
      rules::BuildRecord({.type = ModelType::Aero, .gyro = Slot::kAux2, .v_tail = true});
  ModelRecord mated = vtail;
  // RecordControls finds a control by name; its id indexes DataDictionary for the field's offset,
  // size and value type.
  const rules::RecordControls controls(vtail);
  for (const auto& [control, code] :
       {std::pair{"cbModelWingRudderMate", 1}, std::pair{"cbModelWingElevatorMate", 3}}) {
    const FieldDescriptor& d = DataDictionary()[controls.Find(control).id()];
    // Writes the raw code through the field's own descriptor, so the bytes land where the
    // dictionary places that control.
    SetFieldValue(mated, d.offset, d.size, d.value_type, FieldValue{code});
  }
  // The checksum is recomputed after the edits. Without this, `channels` would meet a checksum
  // error instead of the doubly used channels.
  SetValueAt(mated, kChecksumOffset, ComputeChecksum(mated));
  SaveModelFile(mated, file);
  const CliResult result = Cli({"channels", file.string()});
  EXPECT_EQ(result.code, kExitOk);
  // Each doubly used channel line joins its two uses with " + ", first what the channel normally
  // carries, then the mate.
  EXPECT_EQ(result.out,
            "1 Right Elevator\n2 Aileron\n3 Throttle\n4 Right Rudder\n5 Gear: Gear + Left Rudder\n"
            "6 Flap: unused\n7 Aux2: Gyro + Left Elevator\n");
}

}  // namespace
}  // namespace trimwell::cli
