// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include "pages/rules/channel_model.h"

#include <array>

namespace trimwell::rules {
namespace {

// One row per function code: its name, the names of the two channels of a mated pair, and the
// words for the positive and the negative direction that DirectionLabel picks from.
struct FunctionTexts {
  std::string_view name;
  std::string_view first_of_pair;
  std::string_view second_of_pair;
  std::string_view plus;
  std::string_view minus;
};

// In the Flaps row the first of the pair is the left flap; in the rows above it the right one.
constexpr std::array<FunctionTexts, 11> kFunctions = {{
    {},
    {"Elevator", "Right Elevator", "Left Elevator", "Up", "Down"},
    {"Aileron", "Right Aileron", "Left Aileron", "Left", "Right"},
    {"Throttle", "Right Throttle", "Left Throttle", "High", "Low"},
    {"Rudder", "Right Rudder", "Left Rudder", "Left", "Right"},
    {"Gear", "", "", "Plus", "Minus"},
    {"Pitch", "", "", "High", "Low"},
    {"Flaps", "Left Flap", "Right Flap", "Up", "Down"},
    {"Aux2", "", "", "Plus", "Minus"},
    {"Gyro", "", "", "Plus", "Minus"},
    {"Governor", "", "", "Plus", "Minus"},
}};

// Rows are flight mode indexes; the columns hold the heli names, the names for the other model
// types and the switch positions.
constexpr std::array<std::array<std::string_view, 3>, 3> kFlightModeNames = {{
    {"Normal", "FM 0", "Pos 0"},
    {"Stunt 1", "FM 1", "Pos 1"},
    {"Stunt 2", "FM 2", "Pos 2"},
}};

// A code outside the table falls to row 0, whose texts are all empty, so each lookup below returns
// an empty view for it.
const FunctionTexts& Row(int row) {
  return kFunctions[row >= 0 && row < static_cast<int>(kFunctions.size()) ? row : 0];
}

}  // namespace

std::string_view FunctionName(int row) { return Row(row).name; }
std::string_view PlusWord(int row) { return Row(row).plus; }
std::string_view MinusWord(int row) { return Row(row).minus; }
std::string_view SecondOfPair(int row) { return Row(row).second_of_pair; }

// Each control is found by name once here; OutputUse and the mate readers go through state_ on
// every call, so the model follows later changes of the state.
ChannelModel::ChannelModel(const ControlState& state)
    : state_(state),
      model_type_(state.Find("rgModelNameType")),
      wing_type_(state.Find("cbModelWingType")),
      outputs_{state.Find("cbModelOutputGearChannel"), state.Find("cbModelOutputFlapChannel"),
               state.Find("cbModelOutputAux2Channel")},
      elevator_mate_(state.Find("cbModelWingElevatorMate")),
      aileron_mate_(state.Find("cbModelWingAileronMate")),
      rudder_mate_(state.Find("cbModelWingRudderMate")),
      flaps_mate_(state.Find("cbModelWingFlapsMate")),
      twin_mate_(state.Find("cbModelWingTwin")),
      throttle_hold_(state.Find("cbFunctionThrottleHoldEnable")) {}

// Channels below kGearChannel are always active, the optional ones take their output combo box's
// index, and any index past kChannelCount counts as inhibited.
int ChannelModel::OutputUse(int channel) const {
  if (channel >= 0 && channel < kGearChannel) return kActive;
  if (channel >= kGearChannel && channel < kChannelCount) {
    return state_.Index(outputs_[channel - kGearChannel]);
  }
  return kInhibit;
}

int ChannelModel::ElevatorMate() const {
  // A delta aero model reports the aileron mate code whatever the elevator mate box holds, just as
  // a flaperon one reports the flap mate for its ailerons below.
  if (IsAero() && WingType() == kDelta) return kAileronMate;
  return state_.Index(elevator_mate_);
}

int ChannelModel::AileronMate() const {
  if (IsAero() && WingType() == kFlaperon) return kFlapMate;
  return state_.Index(aileron_mate_);
}

bool ChannelModel::MateHeld(int code) const {
  // Whether any pairing uses the mate code, that is, whether the channel that code names carries
  // the second half of a pair.
  return ElevatorMate() == code || AileronMate() == code || RudderMate() == code ||
         FlapsMate() == code || TwinMate() == code;
}

bool ChannelModel::IsMateChannel(int channel) const {
  // Of the fixed channels only index 1 can be a mate's channel, through the aileron mate code;
  // each optional channel has a code of its own.
  switch (channel) {
    case 1:
      return MateHeld(kAileronMate);
    case kGearChannel:
      return MateHeld(kGearMate);
    case kFlapChannel:
      return MateHeld(kFlapMate);
    case kAux2Channel:
      return MateHeld(kAux2Mate);
    default:
      return false;
  }
}

bool ChannelModel::HasMate(int channel) const {
  // Whether the channel holds the first half of a pair: the four fixed channels and the flap
  // channel each ask their own mate box.
  switch (channel) {
    case 0:
      return ElevatorMate() != kNoMate;
    case 1:
      return AileronMate() != kNoMate;
    case 2:
      return TwinMate() != kNoMate;
    case 3:
      return RudderMate() != kNoMate;
    case kFlapChannel:
      return FlapsMate() != kNoMate;
    default:
      return false;
  }
}

bool ChannelModel::ChannelInUse(int channel) const {
  if (channel >= 0 && channel < kGearChannel) return true;
  // An inhibited optional channel is still in use when a pairing sends a mate there.
  return OutputUse(channel) != kInhibit || IsMateChannel(channel);
}

int ChannelModel::MateFunction(int code) const {
  // The twin is checked first, so a code that the twin and another pairing both use reads as
  // throttle.
  if (TwinMate() == code) return kThrottleFunction;
  if (ElevatorMate() == code) return kElevatorFunction;
  if (AileronMate() == code) return kAileronFunction;
  if (RudderMate() == code) return kRudderFunction;
  if (FlapsMate() == code) return kFlapsFunction;
  return kNoFunction;
}

int ChannelModel::ChannelFunction(int channel) const {
  switch (channel) {
    case 0:
      return kElevatorFunction;
    case 1:
      return WingType() == kDelta ? kElevatorFunction : kAileronFunction;
    case 2:
      return kThrottleFunction;
    case 3:
      return kRudderFunction;
    case kGearChannel:
      switch (OutputUse(channel)) {
        case kInhibit:
          // An inhibited optional channel carries the function mated onto it, and otherwise its
          // own.
          return IsMateChannel(channel) ? MateFunction(kGearMate) : kGearFunction;
        case kGyro:
          return kGyroFunction;
        case kGovernor:
          return kGovernorFunction;
        default:
          return kGearFunction;
      }
    case kFlapChannel: {
      const int flaps_or_pitch = IsHeli() ? kPitchFunction : kFlapsFunction;
      switch (OutputUse(channel)) {
        case kInhibit:
          return IsMateChannel(channel) ? MateFunction(kFlapMate) : flaps_or_pitch;
        case kActive:
        case kSystem:
          // With the flap channel active or system, a heli flies pitch on it and a flaperon wing
          // ailerons.
          if (IsHeli()) return kPitchFunction;
          return WingType() == kFlaperon ? kAileronFunction : kFlapsFunction;
        case kGyro:
          return kGyroFunction;
        case kGovernor:
          return kGovernorFunction;
        default:
          return flaps_or_pitch;
      }
    }
    case kAux2Channel:
      switch (OutputUse(channel)) {
        case kInhibit:
          return IsMateChannel(channel) ? MateFunction(kAux2Mate) : kAux2Function;
        case kGyro:
          return kGyroFunction;
        case kGovernor:
          return kGovernorFunction;
        default:
          return kAux2Function;
      }
    default:
      return kNoFunction;
  }
}

std::string_view ChannelModel::ChannelCaption(int channel) const {
  const FunctionTexts& row = Row(ChannelFunction(channel));
  // A mate's channel takes the second name of the pair, a channel with a mate the first, any other
  // the plain name; e.g. channel 1 of a non-delta model with an aileron mate gives "Right
  // Aileron". Rows without pair names give an empty caption.
  if (IsMateChannel(channel)) return row.second_of_pair;
  if (HasMate(channel)) return row.first_of_pair;
  return row.name;
}

std::string_view ChannelModel::DirectionLabel(int channel, bool positive) const {
  const FunctionTexts& row = Row(ChannelFunction(channel));
  return positive ? row.plus : row.minus;
}

std::string_view ChannelModel::FlightModeName(int index, bool by_model_type) const {
  // An index outside the three modes gives an empty name. by_model_type picks column 0 for a heli
  // and 1 otherwise; without it column 2 is used, so index 1 gives "Pos 1".
  if (index < 0 || index >= static_cast<int>(kFlightModeNames.size())) return {};
  const int column = by_model_type ? (IsHeli() ? 0 : 1) : 2;
  return kFlightModeNames[index][column];
}

}  // namespace trimwell::rules
