// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include "core/value_lists.h"

#include <array>

namespace trimwell {
namespace {

using namespace std::string_view_literals;

// Pairs a list's own name with its entries. The span views one of the constexpr arrays below,
// which have static storage, so it stays valid for the whole program.
struct ListEntry {
  std::string_view name;
  std::span<const std::string_view> entries;
};

// A decoded value is an index into this list, so the order is the meaning: 0 is Heli, 1 is Aero.
constexpr std::array kModelTypeNames = {"Heli"sv, "Aero"sv};
constexpr std::array kTrimLimitNames = {"normal"sv, "limited"sv};
// Entry i names -5 + 5 × i dB, from index 0 (-5 dB) to index 5 (+20 dB).
constexpr std::array kPowerNames = {"-5 dB"sv,  "0 dB"sv,   "+5 dB"sv,
                                    "+10 dB"sv, "+15 dB"sv, "+20 dB"sv};
constexpr std::array kInhibitActiveNames = {"Inhibit"sv, "Active"sv};
// The Aero list has Inhibit at index 0 and the Heli list does not, so the same decoded value names
// different settings in the two lists.
constexpr std::array kFmSwitchAeroNames = {"Inhibit"sv, "FMD"sv, "MIX"sv};
constexpr std::array kFmSwitchHeliNames = {"FMD"sv, "MIX"sv};
constexpr std::array kHoldSwitchNames = {"FMD 1,2"sv, "FMD 2"sv, "MIX 1,2"sv, "MIX 2"sv,
                                         "D/R"sv,     "HOLD"sv,  "GEAR"sv};
constexpr std::array kFlapSwitchNames = {"FMD"sv, "MIX"sv};
constexpr std::array kSwitchNames = {"FMD"sv,  "MIX"sv, "D/R"sv, "HOLD"sv,
                                     "GEAR"sv, "TRN"sv, "AUX2"sv};
constexpr std::array kChannelFunctionNames = {"Inhibit"sv, "Active"sv, "Gyro"sv, "Governor"sv,
                                              "System"sv};
constexpr std::array kSwashTypeNames = {"1 Servo"sv, "2 Servos 180\u00B0"sv, "3 Servos 120\u00B0"sv,
                                        "3 Servos 140\u00B0"sv, "3 Servos 90\u00B0"sv};
constexpr std::array kWingTypeNames = {"Normal"sv, "Flaperon"sv, "Delta"sv};
constexpr std::array kWingMateNames = {"Inhibit"sv, "Gear"sv, "Flap"sv, "Aux2"sv};
// Index 0 is "none", so position n sits at index n + 1; for example, Pos 2 is index 3.
constexpr std::array kProfilePositionNames = {"none"sv, "Pos 0"sv, "Pos 1"sv, "Pos 2"sv, "Pos 3"sv};
// "Countdwon" is how the transmitter spells it; files and exports keep that text.
constexpr std::array kTimerTypeNames = {"Stopwatch"sv, "Countdwon"sv};
constexpr std::array kGyroModeNames = {"Manual"sv, "Auto"sv};
constexpr std::array kMixModeNames = {"Inhibit"sv, "Normal"sv, "Curve"sv};
// Sixteen entries against twelve in the Aero list, so an index from 12 to 15 names a source only
// for Heli.
constexpr std::array kMixSourceHeliNames = {
    "Elevator"sv,  "Aileron"sv,    "Throttle"sv,  "Rudder"sv,  "Gear"sv,     "Pitch"sv,
    "Aux2"sv,      "O-Elevator"sv, "O-Aileron"sv, "O-Pitch"sv, "O-Rudder"sv, "P-Elevator"sv,
    "P-Aileron"sv, "P-Throttle"sv, "P-Rudder"sv,  "FMOD"sv};
constexpr std::array kMixSourceAeroNames = {
    "Elevator"sv, "Aileron"sv,    "Throttle"sv,  "Rudder"sv,     "Gear"sv,     "Flaps"sv,
    "Aux2"sv,     "O-Elevator"sv, "O-Aileron"sv, "O-Throttle"sv, "O-Rudder"sv, "Aux2_2"sv};
constexpr std::array kMixTargetHeliNames = {"Elevator"sv, "Aileron"sv, "Throttle"sv, "Rudder"sv,
                                            "Gear"sv,     "Pitch"sv,   "Aux2"sv};
constexpr std::array kMixTargetAeroNames = {"Elevator"sv, "Aileron"sv, "Throttle"sv, "Rudder"sv,
                                            "Gear"sv,     "Flaps"sv,   "Aux2"sv};
// "not set" takes index 0, ahead of the three positions.
constexpr std::array kFlapPositionNames = {"not set"sv, "Normal"sv, "Midpoint"sv, "Land"sv};
constexpr std::array kFailSafeNames = {"Hold"sv, "Safe"sv};

// Indexed by ValueList.
const std::array<ListEntry, kValueListCount + 1> kLists = {{
    {"", {}},
    {"ModelTypeNames", kModelTypeNames},
    {"TrimLimitNames", kTrimLimitNames},
    {"PowerNames", kPowerNames},
    {"InhibitActiveNames", kInhibitActiveNames},
    {"FmSwitchAeroNames", kFmSwitchAeroNames},
    {"FmSwitchHeliNames", kFmSwitchHeliNames},
    {"HoldSwitchNames", kHoldSwitchNames},
    {"FlapSwitchNames", kFlapSwitchNames},
    {"SwitchNames", kSwitchNames},
    {"ChannelFunctionNames", kChannelFunctionNames},
    {"SwashTypeNames", kSwashTypeNames},
    {"WingTypeNames", kWingTypeNames},
    {"WingMateNames", kWingMateNames},
    {"ProfilePositionNames", kProfilePositionNames},
    {"TimerTypeNames", kTimerTypeNames},
    {"GyroModeNames", kGyroModeNames},
    {"MixModeNames", kMixModeNames},
    {"MixSourceHeliNames", kMixSourceHeliNames},
    {"MixSourceAeroNames", kMixSourceAeroNames},
    {"MixTargetHeliNames", kMixTargetHeliNames},
    {"MixTargetAeroNames", kMixTargetAeroNames},
    {"FlapPositionNames", kFlapPositionNames},
    {"FailSafeNames", kFailSafeNames},
}};

// Any value past the table falls back to row 0, the None entry, which gives an empty name and no
// entries instead of reading past the array. The table has kValueListCount + 1 rows because None
// takes row 0.
const ListEntry& EntryOf(ValueList list) {
  const auto index = static_cast<std::size_t>(list);
  return index < kLists.size() ? kLists[index] : kLists[0];
}

}  // namespace

// The span views static arrays, so callers may keep it after this call returns.
std::span<const std::string_view> ValueListEntries(ValueList list) { return EntryOf(list).entries; }

std::string_view ValueListName(ValueList list) { return EntryOf(list).name; }

}  // namespace trimwell
