// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include "pages/rules/control_names.h"

namespace trimwell::rules {
namespace {

// The Travel Adjust edits of each channel: {more, less}.
constexpr std::array<std::array<std::string_view, 2>, 7> kTravelEdits = {{
    {"ElevatorUp", "ElevatorDown"},
    {"AileronLeft", "AileronRight"},
    {"jThrottleHigh", "jThrottleLow"},
    {"RudderLeft", "RudderRight"},
    {"GearMore", "GearLess"},
    {"PitchFlapsMore", "PitchFlapsLess"},
    {"Aux2More", "Aux2Less"},
}};

// The word that ends a travel direction label's name, after the channel token.
std::string_view MoreOrLess(bool more) { return more ? "More" : "Less"; }

}  // namespace

// Reserves the joined length first, so the appends do not reallocate. An empty part adds nothing,
// which ChannelRowName and TravelAdjustEditName rely on when they pass an empty suffix.
std::string FamilyName(std::string_view kind, std::string_view prefix, std::string_view suffix) {
  std::string name;
  name.reserve(kind.size() + prefix.size() + suffix.size());
  name.append(kind).append(prefix).append(suffix);
  return name;
}

std::string PointCheckName(std::string_view prefix, std::string_view point) {
  // The Enable word follows the point, so prefix "FunctionPitchCurve" and point "PL" give
  // "cbFunctionPitchCurvePLEnable".
  return FamilyName("cb", prefix, point).append("Enable");
}

std::string PointValueName(std::string_view prefix, std::string_view point,
                           std::string_view value_suffix) {
  return FamilyName("ed", prefix, point).append(value_suffix);
}

std::string ThrottleStickCheckName(std::string_view prefix) {
  return FamilyName("cb", prefix, "ThrottleStickEnable");
}

std::string ThrottleStickEditName(std::string_view prefix) {
  return FamilyName("ed", prefix, "ThrottleStick");
}

std::string ChannelRowName(std::string_view prefix, int channel) {
  // at() throws std::out_of_range for a channel outside 0..6. Channel 4 under "cbFunctionReverse"
  // gives "cbFunctionReverseGear".
  return FamilyName(prefix, kChannelTokens.at(channel), {});
}

std::string TravelAdjustEditName(int channel, bool more) {
  // Index 0 of a pair is the more edit, so channel 2 with more false gives
  // "edFunctionTrvAdjjThrottleLow".
  return FamilyName("edFunctionTrvAdj", kTravelEdits.at(channel)[more ? 0 : 1], {});
}

std::string TravelDirectionLabelName(int channel, bool more) {
  // Built from the channel token, not the direction words: channel 5 with less gives
  // "lblFunctionTravelAdjustPitchFlapsLess".
  return FamilyName("lblFunctionTravelAdjust", kChannelTokens.at(channel), MoreOrLess(more));
}

std::string ProgramMixPrefix(MixerSet set, int program) {
  std::string prefix = "FunctionProgramMix";
  // The shared set adds no letter, so program 3 there is "FunctionProgramMixProgram3".
  if (set == MixerSet::kHeli) prefix.push_back('H');
  if (set == MixerSet::kAero) prefix.push_back('A');
  return prefix.append("Program").append(std::to_string(program));
}

std::string ProgramMixName(std::string_view kind, MixerSet set, int program,
                           std::string_view suffix) {
  return FamilyName(kind, ProgramMixPrefix(set, program), suffix);
}

}  // namespace trimwell::rules
