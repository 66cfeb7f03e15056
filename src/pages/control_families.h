// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#ifndef TRIMWELL_PAGES_CONTROL_FAMILIES_H_
#define TRIMWELL_PAGES_CONTROL_FAMILIES_H_

#include <QString>
#include <QStringList>
#include <array>

class QFrame;
class QGridLayout;
class QWidget;

namespace trimwell {

// The families of controls that recur on the pages. Each builder names every widget from the
// prefix it is given, the way the binding and the page rules look them up.

// Suffixes of the seven curve points, in curve order.
inline constexpr std::array<const char*, 7> kCurvePointTokens = {"PL", "P1", "P2", "PM",
                                                                 "P3", "P4", "PH"};
// Suffixes of the seven balance points, in curve order.
inline constexpr std::array<const char*, 7> kBalancePointTokens = {"PBelowR", "PR", "P1",     "PM",
                                                                   "P2",      "PL", "PAboveL"};

struct CurveBlockDesign {
  QString prefix;        // "FunctionThrottleCurveNormal"
  QString panel_name;    // may be empty
  QString caption;       // "Normal"
  QString caption_name;  // name of the caption label; may be empty
  QString help_keyword;  // title of the curve editor
  bool float_outputs;    // float spin edits 0..100 step 0.5, else integer -100..100 (from the range
                         // table)
};

// Seven point check boxes (the end points always used), seven output edits, the
// "Exponential" check box and the editor button "sb" + prefix.
QFrame* BuildCurveBlock(const CurveBlockDesign& design);

// Seven balance points with adjust edits and the editor button "sb" + prefix.
QFrame* BuildBalanceBlock(const QString& prefix, const QString& panel_name, const QString& caption,
                          const QString& help_keyword);

// "ed<prefix>DR" and "ed<prefix>Exp" with the editor button "sb" + prefix, inside a position
// panel "pnl<prefix>" captioned by the label "lbl<prefix>".
QFrame* BuildDrPair(const QString& prefix, const QString& caption, const QString& help_keyword);

// The "Throttle Stick" check box (not a field) "cb<prefix>ThrottleStickEnable" that switches
// the threshold edit "ed<prefix>ThrottleStick" beside it.
QWidget* BuildThrottleStickPair(const QString& prefix);

// Designed captions of the seven channel rows; the rows are named after rules::kChannelTokens.
inline constexpr std::array<const char*, 7> kChannelRowCaptions = {
    "Elevator",           "Aileron",
    "Throttle",           "Rudder",
    "Gear/Gyro/Governor", "Pitch/Flaps/LAileron",
    "Aux2/Gyro/Governor",
};

enum class ChannelRowKind { kReverse, kTrainer, kSubTrim, kFailSafe, kTravel };

// The seven rows of one channel-row page, laid out in a grid.
QWidget* BuildChannelRows(ChannelRowKind kind);

// Both model types' control sets of program mixer n (1..8), in the panel
// "pnlFunctionProgramMixProgram<n>".
QWidget* BuildProgramMixerPage(int program);

// Switch group items shared by several pages.
[[nodiscard]] QStringList AeroSwitchItems();

}  // namespace trimwell

#endif  // TRIMWELL_PAGES_CONTROL_FAMILIES_H_
