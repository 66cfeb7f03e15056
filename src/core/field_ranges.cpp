// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include "core/field_ranges.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace trimwell {
namespace {

// One control or one family of controls. A pattern's "*" stands for any run of characters; the
// first row that matches a name gives its range. Where the page designs offer more than the
// field's value type holds, the row keeps to the field, so every value a user can set reads back
// unchanged after a save.
struct RangeRow {
  std::string_view pattern;
  FieldRange range;
};

// clang-format off
constexpr RangeRow kRangeRows[] = {
    // Model pages.
    {"edModelTrimStep*",                          {0, 20, 1, 0}},
    {"edModelTrim*",                              {-200, 200, 1, 0}},
    {"edFunctionFixIdId",                         {0, 99999, 1, 0}},  // five digits; empty is 0
    {"cbModelOutputGearChannel",                  {0, 3, 1, 0}},      // no "System"
    {"cbModelOutputAux2Channel",                  {0, 3, 1, 0}},

    // Function pages.
    {"edFunctionTrvAdj*",                         {0, 150, 0.5, 1}},
    {"edFunctionSubTrim*",                        {-62.5, 62.5, 0.5, 1}},
    {"edFunctionDRExp*DR",                        {0, 125, 1, 0}},    // designed -125; a Byte
    {"edFunctionDRExp*Exp",                       {-125, 125, 1, 0}},
    {"edFunctionThrottleHoldThrottle*",           {-20, 50, 0.5, 1}},
    {"edFunctionThrottleCurve*Output",            {0, 100, 0.5, 1}},
    {"edFunctionPitchCurve*Output",               {-100, 100, 1, 0}},
    {"edFunctionDifferential*",                   {-100, 100, 1, 0}},
    {"edFunctionBalance*Adjust",                  {-100, 100, 1, 0}},
    {"edFunctionGyro*",                           {0, 100, 0.5, 1}},
    {"cbFunctionGyroSwitch",                      {0, 4, 1, 0}},      // FMD..GEAR of the list
    {"edFunctionGovernor*",                       {0, 100, 1, 0}},
    {"edFunctionFlapSystemThrottleStick",         {0, 63.5, 0.5, 1}}, // designed 100; a HalfByte
    {"edFunctionFlapSystem*",                     {-125, 125, 1, 0}},
    {"edFunctionSafe*",                           {-125, 125, 1, 0}},
    {"edFunctionTimerTime",                       {0, 3595, 5, 0}},

    // The throttle-stick pairs of the throttle curve and of the Aero mixers: -0.5 is "off".
    // Designed up to 100; a StickByte holds 63.
    {"edFunction*ThrottleStick",                  {-0.5, 63, 0.5, 1}},

    // Mixer pages.
    {"edFunctionSwashMix*",                       {-125, 125, 1, 0}},
    {"edFunctionMixToThrottle*",                  {-100, 100, 1, 0}},
    {"edFunctionAileronToRudderMixPos*",          {-125, 125, 1, 0}},
    {"edFunctionElevatorToFlapMixPos*",           {-125, 125, 1, 0}},
    {"edFunctionRudderToAileronElevatorMix*Pos*", {-125, 125, 1, 0}},
    {"edFunctionAileronToFlapMixPos*",            {-125, 125, 1, 0}},

    // Program mixers.
    {"edFunctionProgramMix*UpLeftHighPlus",       {-125, 125, 1, 0}},
    {"edFunctionProgramMix*DownRightLowMinus",    {-125, 125, 1, 0}},
    {"edFunctionProgramMix*NormalOffset",         {-100, 100, 1, 0}},
    {"edFunctionProgramMix*Output",               {-100, 100, 1, 0}},

    // Switch groups: one bit per switch.
    {"cgFunctionMixToThrottle*Switch",            {0, 31, 1, 0}},     // five switches
    {"cgFunctionProgramMixHProgram*Switch",       {0, 255, 1, 0}},    // eight
    {"cgFunction*Switch",                         {0, 1023, 1, 0}},   // the Aero groups' ten
};
// clang-format on

bool SameLetter(char a, char b) {
  return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
}

// Letters compared without regard to case, as the window finds its controls.
bool Matches(std::string_view pattern, std::string_view name) {
  const std::size_t star = pattern.find('*');
  if (star == std::string_view::npos) {
    return std::equal(pattern.begin(), pattern.end(), name.begin(), name.end(), SameLetter);
  }
  const std::string_view head = pattern.substr(0, star);
  if (name.size() < head.size() ||
      !std::equal(head.begin(), head.end(), name.begin(), SameLetter)) {
    return false;
  }
  const std::string_view rest = pattern.substr(star + 1);
  for (std::size_t skip = head.size(); skip <= name.size(); ++skip) {
    if (Matches(rest, name.substr(skip))) return true;
  }
  return false;
}

}  // namespace

bool FieldRange::OnStep(double value) const {
  const double steps = (value - minimum) / step;
  return std::fabs(steps - std::round(steps)) <= 1e-9 * std::max(1.0, std::fabs(steps));
}

std::optional<FieldRange> ControlRange(std::string_view control_name) {
  for (const RangeRow& row : kRangeRows) {
    if (Matches(row.pattern, control_name)) return row.range;
  }
  return std::nullopt;
}

std::optional<FieldRange> InputRange(const FieldDescriptor& descriptor) {
  if (descriptor.value_type == ValueType::Text) return std::nullopt;
  if (!descriptor.control_name.empty()) {
    if (const std::optional<FieldRange> range = ControlRange(descriptor.control_name)) {
      return range;
    }
    const std::size_t entries = ValueListEntries(descriptor.value_list).size();
    if (entries > 0) return FieldRange{0, static_cast<double>(entries - 1), 1, 0};
  }
  const ValueRange type_range = DecodedRange(descriptor.value_type);
  return FieldRange{type_range.minimum, type_range.maximum, type_range.step,
                    type_range.step < 1 ? 1 : 0};
}

std::string RangeText(const FieldRange& range) {
  return ValueText(range.minimum) + ".." + ValueText(range.maximum);
}

}  // namespace trimwell
