// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#ifndef TRIMWELL_CORE_VALUE_LISTS_H_
#define TRIMWELL_CORE_VALUE_LISTS_H_

#include <cstdint>
#include <span>
#include <string_view>

namespace trimwell {

// The fixed lists of display names that a field's decoded value indexes from 0.
enum class ValueList : std::uint8_t {
  None,
  ModelTypeNames,
  TrimLimitNames,
  PowerNames,
  InhibitActiveNames,
  FmSwitchAeroNames,
  FmSwitchHeliNames,
  HoldSwitchNames,
  FlapSwitchNames,
  SwitchNames,
  ChannelFunctionNames,
  SwashTypeNames,
  WingTypeNames,
  WingMateNames,
  ProfilePositionNames,
  TimerTypeNames,
  GyroModeNames,
  MixModeNames,
  MixSourceHeliNames,
  MixSourceAeroNames,
  MixTargetHeliNames,
  MixTargetAeroNames,
  FlapPositionNames,
  FailSafeNames,
};

inline constexpr int kValueListCount = 23;

// Entries in order, UTF-8; empty for ValueList::None.
[[nodiscard]] std::span<const std::string_view> ValueListEntries(ValueList list);

// The list's own name ("PowerNames"); empty for ValueList::None.
[[nodiscard]] std::string_view ValueListName(ValueList list);

}  // namespace trimwell

#endif  // TRIMWELL_CORE_VALUE_LISTS_H_
