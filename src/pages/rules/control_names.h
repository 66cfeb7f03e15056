// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#ifndef TRIMWELL_PAGES_RULES_CONTROL_NAMES_H_
#define TRIMWELL_PAGES_RULES_CONTROL_NAMES_H_

#include <array>
#include <string>
#include <string_view>

// The names of the controls that come in families. The page builders name their widgets with
// these and the rules find them with the same, so the two cannot drift apart; the data
// dictionary binds its fields to many of them, so every name here stays as it is.
namespace trimwell::rules {

// Tokens of the seven output channels in the names of the channel rows.
inline constexpr std::array<std::string_view, 7> kChannelTokens = {
    "Elevator", "Aileron", "Throttle", "Rudder", "Gear", "PitchFlaps", "Aux2"};

// Suffixes of the seven points of a curve and of a balance block, in curve order.
inline constexpr std::array<std::string_view, 7> kCurvePoints = {"PL", "P1", "P2", "PM",
                                                                 "P3", "P4", "PH"};
inline constexpr std::array<std::string_view, 7> kBalancePoints = {"PBelowR", "PR", "P1",     "PM",
                                                                   "P2",      "PL", "PAboveL"};

// "<kind><prefix><suffix>", the way a family's controls are named after its prefix.
[[nodiscard]] std::string FamilyName(std::string_view kind, std::string_view prefix,
                                     std::string_view suffix);

// A curve or balance point: "cb<prefix><point>Enable" over "ed<prefix><point><value_suffix>",
// where value_suffix is "Output" for a curve and "Adjust" for a balance block.
[[nodiscard]] std::string PointCheckName(std::string_view prefix, std::string_view point);
[[nodiscard]] std::string PointValueName(std::string_view prefix, std::string_view point,
                                         std::string_view value_suffix);

// A throttle-stick pair: "cb<prefix>ThrottleStickEnable" and "ed<prefix>ThrottleStick", with
// prefixes such as "FunctionThrottleCurve" or "FunctionProgramMixAProgram3Normal".
[[nodiscard]] std::string ThrottleStickCheckName(std::string_view prefix);
[[nodiscard]] std::string ThrottleStickEditName(std::string_view prefix);

// A row of a channel-row page: "<prefix><channel token>", as "cbFunctionReverseGear".
[[nodiscard]] std::string ChannelRowName(std::string_view prefix, int channel);
// The Travel Adjust edits carry the channel's direction words, which the tokens do not tell
// ("edFunctionTrvAdjElevatorUp", "edFunctionTrvAdjjThrottleLow", "edFunctionTrvAdjGearMore").
[[nodiscard]] std::string TravelAdjustEditName(int channel, bool more);
// "lblFunctionTravelAdjustGearMore" and the like; only the channels whose words change (1, 4,
// 5 and 6) have such labels.
[[nodiscard]] std::string TravelDirectionLabelName(int channel, bool more);

// Which of a program mixer's control sets a name belongs to. The mode and the page belong to
// both model types; the Heli and Aero sets carry an H or an A before the word Program.
enum class MixerSet { kShared, kHeli, kAero };

// "FunctionProgramMixAProgram3", the prefix of program n's names in that set.
[[nodiscard]] std::string ProgramMixPrefix(MixerSet set, int program);
// "<kind><prefix><suffix>": "cbFunctionProgramMixHProgram3Main", "tsFunctionProgramMixProgram3".
[[nodiscard]] std::string ProgramMixName(std::string_view kind, MixerSet set, int program,
                                         std::string_view suffix = {});

}  // namespace trimwell::rules

#endif  // TRIMWELL_PAGES_RULES_CONTROL_NAMES_H_
