// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#ifndef TRIMWELL_PAGES_RULES_CHANNEL_MODEL_H_
#define TRIMWELL_PAGES_RULES_CHANNEL_MODEL_H_

#include <string_view>

#include "pages/rules/control_access.h"

namespace trimwell::rules {

// The seven outputs: 0 Elevator, 1 Aileron, 2 Throttle, 3 Rudder, 4 Gear, 5 Flap (Pitch for a
// Heli), 6 Aux2.
inline constexpr int kChannelCount = 7;
inline constexpr int kGearChannel = 4;
inline constexpr int kFlapChannel = 5;
inline constexpr int kAux2Channel = 6;

// Output uses, as ChannelFunctionNames lists them.
enum OutputUseValue : int { kInhibit = 0, kActive = 1, kGyro = 2, kGovernor = 3, kSystem = 4 };
// Wing types, as WingTypeNames lists them.
enum WingTypeValue : int { kNormalWing = 0, kFlaperon = 1, kDelta = 2 };
// Mate codes, as WingMateNames lists them, and the aileron channel that only the derived elevator
// mate of a delta wing gives.
enum MateCode : int { kNoMate = 0, kGearMate = 1, kFlapMate = 2, kAux2Mate = 3, kAileronMate = 5 };

// Rows of the function name table.
enum FunctionRow : int {
  kNoFunction = 0,
  kElevatorFunction,
  kAileronFunction,
  kThrottleFunction,
  kRudderFunction,
  kGearFunction,
  kPitchFunction,
  kFlapsFunction,
  kAux2Function,
  kGyroFunction,
  kGovernorFunction,
};

// The function name table: names, the two channels of a pair and the direction words.
[[nodiscard]] std::string_view FunctionName(int row);
[[nodiscard]] std::string_view PlusWord(int row);
[[nodiscard]] std::string_view MinusWord(int row);
// What a function's mate channel carries: "Left Elevator"; empty for a function without a pair.
[[nodiscard]] std::string_view SecondOfPair(int row);

// What each channel does, computed afresh from the controls at every call: the model type, wing
// type, the three optional outputs and the five wing mates of the Model pages.
class ChannelModel {
 public:
  explicit ChannelModel(const ControlState& state);

  [[nodiscard]] bool IsHeli() const { return state_.Index(model_type_) == 0; }
  [[nodiscard]] bool IsAero() const { return !IsHeli(); }
  [[nodiscard]] int WingType() const { return state_.Index(wing_type_); }

  // 0 for a channel outside 0..6.
  [[nodiscard]] int OutputUse(int channel) const;

  [[nodiscard]] int ElevatorMate() const;
  [[nodiscard]] int AileronMate() const;
  [[nodiscard]] int RudderMate() const { return state_.Index(rudder_mate_); }
  [[nodiscard]] int FlapsMate() const { return state_.Index(flaps_mate_); }
  [[nodiscard]] int TwinMate() const { return state_.Index(twin_mate_); }
  // Whether some mate holds the code.
  [[nodiscard]] bool MateHeld(int code) const;

  [[nodiscard]] bool IsMateChannel(int channel) const;
  [[nodiscard]] bool HasMate(int channel) const;
  [[nodiscard]] bool ChannelInUse(int channel) const;
  [[nodiscard]] int MateFunction(int code) const;
  [[nodiscard]] int ChannelFunction(int channel) const;
  [[nodiscard]] std::string_view ChannelCaption(int channel) const;
  [[nodiscard]] std::string_view DirectionLabel(int channel, bool positive) const;
  // By model type: "Normal"/"Stunt 1"/"Stunt 2" or "FM 0".."FM 2"; else "Pos 0".."Pos 2".
  [[nodiscard]] std::string_view FlightModeName(int index, bool by_model_type) const;

  [[nodiscard]] bool ThrottleHoldOn() const { return state_.Checked(throttle_hold_); }
  [[nodiscard]] bool TwinOn() const { return TwinMate() != kNoMate; }

 private:
  const ControlState& state_;
  Control model_type_;
  Control wing_type_;
  Control outputs_[3];  // Gear, Flap, Aux2
  Control elevator_mate_;
  Control aileron_mate_;
  Control rudder_mate_;
  Control flaps_mate_;
  Control twin_mate_;
  Control throttle_hold_;
};

}  // namespace trimwell::rules

#endif  // TRIMWELL_PAGES_RULES_CHANNEL_MODEL_H_
