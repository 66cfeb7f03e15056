// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

// The channel model: what each output does and how it is captioned, for every combination of
// model type, wing type, output uses and wing mates.

#include "pages/rules/channel_model.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "pages/fake_controls.h"
#include "pages/rules/channel_map.h"

namespace trimwell::rules::testing {
namespace {

// Plain values for one setup, written into the controls by SetupControls::Apply: heli picks the
// model type, wing the wing type, outputs the uses of the three optional outputs and mates the
// channel codes of the five wing mates. Fields a case leaves out keep these defaults.
struct ChannelSetup {
  bool heli = false;
  int wing = kNormalWing;
  std::array<int, 3> outputs = {};  // Gear, Flap, Aux2
  std::array<int, 5> mates = {};    // elevator, aileron, rudder, flaps, twin
};

// The controls a setup writes, looked up once.
class SetupControls {
 public:
  // Looks each control up once and keeps pointers into controls, which it does not own, so it must
  // not outlive them. The order of kNames fixes the slots Apply writes: 0 the model type, 1 the
  // wing, 2 to 4 the outputs and 5 to 9 the mates.
  explicit SetupControls(FakeControls& controls) {
    constexpr std::array<const char*, 10> kNames = {
        "rgModelNameType",          "cbModelWingType",          "cbModelOutputGearChannel",
        "cbModelOutputFlapChannel", "cbModelOutputAux2Channel", "cbModelWingElevatorMate",
        "cbModelWingAileronMate",   "cbModelWingRudderMate",    "cbModelWingFlapsMate",
        "cbModelWingTwin"};
    for (std::size_t i = 0; i < kNames.size(); ++i) entries_[i] = &controls[kNames[i]];
  }

  void Apply(const ChannelSetup& setup) {
    // The model type is a radio index: 0 for a helicopter, 1 otherwise, the same values
    // FlightModeNamesFollowTheModelType sets by hand.
    entries_[0]->value = setup.heli ? 0 : 1;
    entries_[1]->value = setup.wing;
    // outputs go in the order gear, flap, aux2 and mates in the order elevator, aileron, rudder,
    // flaps, twin, matching the comments on ChannelSetup.
    for (int i = 0; i < 3; ++i) entries_[2 + i]->value = setup.outputs[i];
    for (int i = 0; i < 5; ++i) entries_[5 + i]->value = setup.mates[i];
  }

 private:
  // Null until the constructor fills all ten slots.
  std::array<FakeControls::Entry*, 10> entries_{};
};

// For one-off setups in the table tests. ForEverySetup keeps one SetupControls instead, so its
// 768,000 setups skip the ten lookups each.
void Apply(FakeControls& controls, const ChannelSetup& setup) {
  SetupControls(controls).Apply(setup);
}

// The expected results for one setup. name also becomes the test's name.
struct CaptionCase {
  const char* name;
  ChannelSetup setup;
  // An empty caption is expected where a mate and an output in use share a channel, as in the gear
  // and aux2 case below.
  std::array<const char*, kChannelCount> captions;
  // Direction words of channels 1, 4, 5 and 6: {plus, minus}.
  std::array<std::array<const char*, 2>, 4> directions;
  // What the channel map shows.
  std::array<const char*, kChannelCount> map;
};

// Channel indices here are zero-based, while map lines number from 1, so "5 Gear" is index 4. For
// example, outputs {kGyro, kActive, kGovernor} in the heli case captions index 4 "Gyro" and index
// 6 "Governor".
const CaptionCase kCaptionCases[] = {
    {"heli defaults",
     {.heli = true},
     {"Elevator", "Aileron", "Throttle", "Rudder", "Gear", "Pitch", "Aux2"},
     {{{"Left", "Right"}, {"Plus", "Minus"}, {"High", "Low"}, {"Plus", "Minus"}}},
     {"1 Elevator", "2 Aileron", "3 Throttle", "4 Rudder", "5 Gear: unused", "6 Pitch",
      "7 Aux2: unused"}},
    {"heli gyro on gear, governor on aux2, pitch active",
     {.heli = true, .outputs = {kGyro, kActive, kGovernor}},
     {"Elevator", "Aileron", "Throttle", "Rudder", "Gyro", "Pitch", "Governor"},
     {{{"Left", "Right"}, {"Plus", "Minus"}, {"High", "Low"}, {"Plus", "Minus"}}},
     {"1 Elevator", "2 Aileron", "3 Throttle", "4 Rudder", "5 Gear: Gyro", "6 Pitch",
      "7 Aux2: Governor"}},
    {"aero delta: the aileron channel is the second elevator",
     {.wing = kDelta},
     {"Right Elevator", "Left Elevator", "Throttle", "Rudder", "Gear", "Flaps", "Aux2"},
     {{{"Up", "Down"}, {"Plus", "Minus"}, {"Up", "Down"}, {"Plus", "Minus"}}},
     {"1 Right Elevator", "2 Left Elevator", "3 Throttle", "4 Rudder", "5 Gear: unused",
      "6 Flap: unused", "7 Aux2: unused"}},
    {"aero flaperon: the flap channel is the second aileron",
     {.wing = kFlaperon, .outputs = {kInhibit, kActive, kInhibit}},
     {"Elevator", "Right Aileron", "Throttle", "Rudder", "Gear", "Left Aileron", "Aux2"},
     {{{"Left", "Right"}, {"Plus", "Minus"}, {"Left", "Right"}, {"Plus", "Minus"}}},
     {"1 Elevator", "2 Right Aileron", "3 Throttle", "4 Rudder", "5 Gear: unused",
      "6 Flap: Left Aileron", "7 Aux2: unused"}},
    {"aero flaperon with the flap output inhibited",
     {.wing = kFlaperon},
     {"Elevator", "Right Aileron", "Throttle", "Rudder", "Gear", "Left Aileron", "Aux2"},
     {{{"Left", "Right"}, {"Plus", "Minus"}, {"Left", "Right"}, {"Plus", "Minus"}}},
     {"1 Elevator", "2 Right Aileron", "3 Throttle", "4 Rudder", "5 Gear: unused",
      "6 Flap: Left Aileron", "7 Aux2: unused"}},
    {"aero aileron mate on gear",
     {.mates = {kNoMate, kGearMate, kNoMate, kNoMate, kNoMate}},
     {"Elevator", "Right Aileron", "Throttle", "Rudder", "Left Aileron", "Flaps", "Aux2"},
     {{{"Left", "Right"}, {"Left", "Right"}, {"Up", "Down"}, {"Plus", "Minus"}}},
     {"1 Elevator", "2 Right Aileron", "3 Throttle", "4 Rudder", "5 Gear: Left Aileron",
      "6 Flap: unused", "7 Aux2: unused"}},
    {"aero twin engine on aux2",
     {.mates = {kNoMate, kNoMate, kNoMate, kNoMate, kAux2Mate}},
     {"Elevator", "Aileron", "Right Throttle", "Rudder", "Gear", "Flaps", "Left Throttle"},
     {{{"Left", "Right"}, {"Plus", "Minus"}, {"Up", "Down"}, {"High", "Low"}}},
     {"1 Elevator", "2 Aileron", "3 Right Throttle", "4 Rudder", "5 Gear: unused", "6 Flap: unused",
      "7 Aux2: Left Throttle"}},
    {"aero flaps mate on gear: the first of the flap pair is the left one",
     {.outputs = {kInhibit, kActive, kInhibit}, .mates = {kNoMate, kNoMate, kNoMate, kGearMate}},
     {"Elevator", "Aileron", "Throttle", "Rudder", "Right Flap", "Left Flap", "Aux2"},
     {{{"Left", "Right"}, {"Up", "Down"}, {"Up", "Down"}, {"Plus", "Minus"}}},
     {"1 Elevator", "2 Aileron", "3 Throttle", "4 Rudder", "5 Gear: Right Flap",
      "6 Flap: Left Flap", "7 Aux2: unused"}},
    {"aero elevator and rudder mates on flap and aux2",
     {.mates = {kFlapMate, kNoMate, kAux2Mate, kNoMate, kNoMate}},
     {"Right Elevator", "Aileron", "Throttle", "Right Rudder", "Gear", "Left Elevator",
      "Left Rudder"},
     {{{"Left", "Right"}, {"Plus", "Minus"}, {"Up", "Down"}, {"Left", "Right"}}},
     {"1 Right Elevator", "2 Aileron", "3 Throttle", "4 Right Rudder", "5 Gear: unused",
      "6 Flap: Left Elevator", "7 Aux2: Left Rudder"}},
    {"aero mates on gear and aux2 while their outputs are in use: the map names both",
     {.outputs = {kActive, kSystem, kGyro}, .mates = {kAux2Mate, kNoMate, kGearMate}},
     {"Right Elevator", "Aileron", "Throttle", "Right Rudder", "", "Flaps", ""},
     {{{"Left", "Right"}, {"Plus", "Minus"}, {"Up", "Down"}, {"Plus", "Minus"}}},
     {"1 Right Elevator", "2 Aileron", "3 Throttle", "4 Right Rudder", "5 Gear: Gear + Left Rudder",
      "6 Flap: Flaps", "7 Aux2: Gyro + Left Elevator"}},
    {"aero flaps mate beside a gyro the flap output cannot hold",
     {.outputs = {kInhibit, kGyro, kInhibit}, .mates = {kNoMate, kNoMate, kNoMate, kAux2Mate}},
     {"Elevator", "Aileron", "Throttle", "Rudder", "Gear", "", "Right Flap"},
     {{{"Left", "Right"}, {"Plus", "Minus"}, {"Plus", "Minus"}, {"Up", "Down"}}},
     {"1 Elevator", "2 Aileron", "3 Throttle", "4 Rudder", "5 Gear: unused", "6 Flap: Gyro",
      "7 Aux2: Right Flap"}},
    {"a system value gear cannot show still counts as gear",
     {.outputs = {kSystem, kSystem, kInhibit}},
     {"Elevator", "Aileron", "Throttle", "Rudder", "Gear", "Flaps", "Aux2"},
     {{{"Left", "Right"}, {"Plus", "Minus"}, {"Up", "Down"}, {"Plus", "Minus"}}},
     {"1 Elevator", "2 Aileron", "3 Throttle", "4 Rudder", "5 Gear", "6 Flap: Flaps",
      "7 Aux2: unused"}},
};

class ChannelCaptions : public ::testing::TestWithParam<CaptionCase> {};

TEST_P(ChannelCaptions, NameEveryChannelAfterWhatItDoes) {
  FakeControls controls;
  // The controls are written before the model is built here. The exhaustive tests below instead
  // rewrite them under a model built once.
  Apply(controls, GetParam().setup);
  const ChannelModel channels(controls);
  for (int channel = 0; channel < kChannelCount; ++channel) {
    EXPECT_EQ(channels.ChannelCaption(channel), GetParam().captions[channel])
        << "channel " << channel;
  }
  // Index i of directions belongs to channel with_words[i]: the aileron channel (1), then gear,
  // flap and aux2.
  const std::array<int, 4> with_words = {1, kGearChannel, kFlapChannel, kAux2Channel};
  for (int i = 0; i < 4; ++i) {
    // true asks for the plus word, false for the minus word.
    EXPECT_EQ(channels.DirectionLabel(with_words[i], true), GetParam().directions[i][0]);
    EXPECT_EQ(channels.DirectionLabel(with_words[i], false), GetParam().directions[i][1]);
  }
}

// The map names each optional channel first, then what it carries now, or that it is unused.
TEST_P(ChannelCaptions, MapEveryChannel) {
  FakeControls controls;
  Apply(controls, GetParam().setup);
  const std::vector<std::string> map = ChannelMap(ChannelModel(controls));
  // ASSERT, not EXPECT, so a short map stops the test before the loop reads past its end.
  ASSERT_EQ(map.size(), kChannelCount);
  for (int channel = 0; channel < kChannelCount; ++channel) {
    EXPECT_EQ(map[channel], GetParam().map[channel]) << "channel " << channel;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, ChannelCaptions, ::testing::ValuesIn(kCaptionCases),
                         [](const auto& info) {
                           // gtest names may hold only letters, digits and underscores, so "heli
                           // defaults" becomes "heli_defaults" and colons and commas become
                           // underscores too.
                           std::string name = info.param.name;
                           for (char& c : name) {
                             // The cast keeps negative char values out of isalnum, where they are
                             // undefined.
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name;
                         });

// Indexed by mate code: entry 0 (no mate) has no channel, and the codes for gear, flap and aux2
// map to those channels. holders[code] and s.outputs[code - 1] below rely on the same numbering.
constexpr std::array<int, 4> kCodeChannel = {-1, kGearChannel, kFlapChannel, kAux2Channel};
// For each mate, in ChannelSetup's order, the channel holding the first of its pair. The twin mate
// pairs with the throttle on channel 2.
constexpr std::array<int, 5> kPrimaryChannel = {0, 1, 3, kFlapChannel, 2};
// The function both channels of each pair serve, in the same order.
constexpr std::array<int, 5> kMateFunction = {kElevatorFunction, kAileronFunction, kRudderFunction,
                                              kFlapsFunction, kThrottleFunction};

// Every setup a file may hold: both model types, the three wings, each of five uses on the three
// optional outputs and each of four channels for the five mates. Stops at the first failure.
template <typename Check>
void ForEverySetup(SetupControls& setup_controls, Check check) {
  ChannelSetup s;
  for (int heli = 0; heli < 2; ++heli) {
    for (s.wing = 0; s.wing < 3; ++s.wing) {
      // outputs counts 0 to 124 in base 5, one digit per output. For example, 87 gives {2, 2, 3}:
      // 87 % 5 = 2, 87 / 5 = 17 and 17 % 5 = 2, and 87 / 25 = 3.
      for (int outputs = 0; outputs < 125; ++outputs) {
        s.outputs = {outputs % 5, outputs / 5 % 5, outputs / 25};
        for (int mates = 0; mates < 1024; ++mates) {
          // Five 2-bit fields, mate m in bits 2m and 2m+1. For example, 9 (binary 1001) gives
          // mates[0] = 1, mates[1] = 2 and the rest 0.
          for (int m = 0; m < 5; ++m) s.mates[m] = (mates >> (2 * m)) & 3;
          // The first pass of the outer loop, heli == 0, is the helicopter.
          s.heli = heli == 0;
          setup_controls.Apply(s);
          check(static_cast<const ChannelSetup&>(s));
          // A failed ASSERT returns only from the check lambda, so this test of the flag is what
          // stops the remaining setups.
          if (::testing::Test::HasFatalFailure()) return;
        }
      }
    }
  }
}

// Every combination of model type, wing type, output uses and mates: the queries must agree
// with each other wherever the controls describe a plan the Model pages can produce (each mate on
// a channel of its own, not its own channel, whose output is "Inhibit").
TEST(ChannelModel, PairsAgreeOverEveryCombination) {
  FakeControls controls;
  SetupControls setup_controls(controls);
  const ChannelModel channels(controls);
  int plans = 0;
  ForEverySetup(setup_controls, [&](const ChannelSetup& s) {
    // Channels 0 to 3 count as in use in every setup.
    for (int channel = 0; channel < 4; ++channel) ASSERT_TRUE(channels.ChannelInUse(channel));
    // Channels outside the range read as inhibited.
    ASSERT_EQ(channels.OutputUse(-1), kInhibit);
    ASSERT_EQ(channels.OutputUse(kChannelCount), kInhibit);

    // Read from the model, not from s, because the model may place a mate elsewhere. A derived
    // code may also be kAileronMate, which puts a mate on channel 1, as the delta wing case shows.
    const std::array<int, 5> derived = {channels.ElevatorMate(), channels.AileronMate(),
                                        channels.RudderMate(), channels.FlapsMate(),
                                        channels.TwinMate()};
    bool plan = true;
    std::array<int, 4> holders = {0, 0, 0, 0};
    for (int m = 0; m < 5; ++m) {
      const int code = derived[m];
      if (code >= kGearMate && code <= kAux2Mate) {
        // A plan needs each optional channel held by at most one mate, its output inhibited and
        // the mate off its pair's primary channel. For example, a flaps mate on the flap channel
        // fails, since kPrimaryChannel[3] is kFlapChannel.
        plan = plan && ++holders[code] == 1 && s.outputs[code - 1] == kInhibit &&
               kCodeChannel[code] != kPrimaryChannel[m];
      }
    }
    // Non-plans are still covered by the map test below.
    if (!plan) return;
    ++plans;
    for (int m = 0; m < 5; ++m) {
      const int code = derived[m];
      if (code == kNoMate) continue;
      const int mate_channel = code == kAileronMate ? 1 : kCodeChannel[code];
      const std::string served = std::string(FunctionName(kMateFunction[m]));
      ASSERT_TRUE(channels.IsMateChannel(mate_channel));
      ASSERT_TRUE(channels.HasMate(kPrimaryChannel[m]));
      ASSERT_TRUE(channels.ChannelInUse(mate_channel));
      ASSERT_EQ(channels.ChannelFunction(mate_channel), kMateFunction[m]) << served;
      // The mate carries the second name of the pair, the primary channel the first.
      ASSERT_NE(channels.ChannelCaption(mate_channel), channels.ChannelCaption(kPrimaryChannel[m]));
      // The flap pair is captioned "Right Flap" and "Left Flap", so the singular is searched for.
      ASSERT_NE(channels.ChannelCaption(mate_channel).find(served == "Flaps" ? "Flap" : served),
                std::string_view::npos)
          << served << " on channel " << mate_channel;
    }
    // An optional channel without a mate is in use exactly when its output use is nonzero.
    for (int channel = kGearChannel; channel < kChannelCount; ++channel) {
      if (channels.IsMateChannel(channel)) continue;
      ASSERT_EQ(channels.ChannelInUse(channel), s.outputs[channel - kGearChannel] != 0);
    }
  });
  // Without this floor, a filter that rejected every setup would let the test pass while checking
  // nothing.
  EXPECT_GT(plans, 5000);  // the filter above must leave plans to check
}

// Whatever a file holds, plan or not, each optional channel's line names what it carries.
TEST(ChannelMap, NamesWhatEveryChannelCarriesOverEveryCombination) {
  FakeControls controls;
  SetupControls setup_controls(controls);
  const ChannelModel channels(controls);
  ForEverySetup(setup_controls, [&](const ChannelSetup& s) {
    for (int channel = kGearChannel; channel < kChannelCount; ++channel) {
      const std::string line = ChannelMapLine(channels, channel);
      // These patterns catch a name left empty after the colon or the plus. "5 Gear: Gear + Left
      // Rudder" passes, while "5 Gear: " would fail. The message lists the setup's digits run
      // together.
      ASSERT_FALSE(line.ends_with(": ") || line.ends_with(" + ") ||
                   line.find(":  ") != std::string::npos)
          << line << " (heli " << s.heli << ", wing " << s.wing << ", outputs " << s.outputs[0]
          << s.outputs[1] << s.outputs[2] << ", mates " << s.mates[0] << s.mates[1] << s.mates[2]
          << s.mates[3] << s.mates[4] << ")";
    }
  });
}

// The model is built before the type is set, so each query must read the current control values.
// Aero mode 3 has no name and gives an empty string.
TEST(ChannelModel, FlightModeNamesFollowTheModelType) {
  FakeControls controls;
  const ChannelModel channels(controls);
  controls.Set("rgModelNameType", 0);
  EXPECT_EQ(channels.FlightModeName(0, true), "Normal");
  EXPECT_EQ(channels.FlightModeName(2, true), "Stunt 2");
  EXPECT_EQ(channels.FlightModeName(1, false), "Pos 1");
  controls.Set("rgModelNameType", 1);
  EXPECT_EQ(channels.FlightModeName(1, true), "FM 1");
  EXPECT_EQ(channels.FlightModeName(2, false), "Pos 2");
  EXPECT_EQ(channels.FlightModeName(3, true), "");
}

}  // namespace
}  // namespace trimwell::rules::testing
