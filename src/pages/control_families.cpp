// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include "pages/control_families.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/value_lists.h"
#include "pages/check_group.h"
#include "pages/control_factory.h"
#include "pages/curve_preview.h"
#include "pages/rules/control_names.h"

namespace trimwell {
namespace {

// Builds the recurring blocks of the pages: curve and balance point blocks, dual-rate pairs, a
// throttle-stick pair, tables of seven channel rows and the program mixer page with a heli and an
// aero mixer set. Every control comes from the control factory, named from a prefix or the rules'
// name helpers. Each value control gets its row label and, where there is one, its column heading
// recorded, so its caption follows the labels around it. The curve and balance blocks share
// AddPointColumns, which puts seven point check boxes over seven value edits.
constexpr std::array<const char*, 7> kCurvePointCaptions = {"P-L", "P-1", "P-2", "P-M",
                                                            "P-3", "P-4", "P-H"};
// Paired by index with kBalancePointTokens, as the curve captions are with kCurvePointTokens;
// AddPointColumns reads seven of each.
constexpr std::array<const char*, 7> kBalancePointCaptions = {"Pos <R", "Pos R", "Pos 1", "Pos M",
                                                              "Pos 2",  "Pos L", "Pos >L"};

// Joins kind, prefix and suffix; with prefix p, Name("ed", p, "DR") gives "ed" + p + "DR".
QString Name(const char* kind, const QString& prefix, const char* suffix) {
  return QLatin1String(kind) + prefix + QLatin1String(suffix);
}

QString FromStd(const std::string& name) { return QString::fromStdString(name); }

// Point check boxes over their value edits, the end points designed always used. The rows'
// labels head them, and each point's check box heads its value.
template <typename MakeValueEdit>
void AddPointColumns(QGridLayout* grid, int first_row, const QString& prefix,
                     const std::array<const char*, 7>& tokens,
                     const std::array<const char*, 7>& captions, const char* value_suffix,
                     MakeValueEdit make_value_edit, QWidget* point_heading,
                     QWidget* value_heading) {
  // The rules' name helpers take the family as a std::string.
  const std::string family = prefix.toStdString();
  for (int k = 0; k < 7; ++k) {
    auto* point =
        MakeCheckBox(FromStd(rules::PointCheckName(family, tokens[k])), QLatin1String(captions[k]),
                     DesignedHandler::kDataChangedImmediateRefresh);
    // Only the first and seventh points, k 0 and 6, are disabled; the five inner check boxes stay
    // clickable.
    if (k == 0 || k == 6) point->setEnabled(false);
    // Point k goes to column k + 1, since column 0 holds the row labels; check boxes take
    // first_row and their values the row below.
    grid->addWidget(point, first_row, k + 1);
    // The check box has only a row heading, the label of the point row.
    RecordHeadings(point, point_heading);
    QWidget* value =
        make_value_edit(FromStd(rules::PointValueName(family, tokens[k], value_suffix)));
    grid->addWidget(value, first_row + 1, k + 1);
    // A value is headed by the value row's label and by its own point's check box, so its caption
    // names both the row and the point.
    RecordHeadings(value, value_heading, point);
  }
}

// The small editor button tells what it opens before it is clicked, also to a screen reader.
QToolButton* EditorButton(const QString& prefix, const QString& help_keyword,
                          DesignedHandler handler) {
  // The button's name is "sb" followed by the prefix.
  QToolButton* button = MakeEditorButton(QLatin1String("sb") + prefix, help_keyword, handler);
  button->setToolTip(help_keyword);
  button->setAccessibleName(help_keyword);
  return button;
}

// The preview stands right of the block's controls, over all its rows.
void AddPreview(QGridLayout* grid, QWidget* preview) {
  // Column 8 lies right of the eight columns the caption and footer span; the preview spans rows 0
  // to 3. A null preview adds nothing.
  if (preview != nullptr) grid->addWidget(preview, 0, 8, 4, 1, Qt::AlignCenter);
}

QFrame* CaptionedPanel(const QString& name, const QString& caption, const QString& caption_name,
                       QGridLayout** grid) {
  // The grid is handed back through the out parameter so the caller can fill rows 1 onward; row 0
  // holds the caption across eight columns.
  QFrame* panel = MakePanel(name);
  *grid = new QGridLayout(panel);
  (*grid)->addWidget(MakeCaption(caption, caption_name), 0, 0, 1, 8);
  return panel;
}

}  // namespace

QFrame* BuildCurveBlock(const CurveBlockDesign& design) {
  QGridLayout* grid = nullptr;
  QFrame* panel = CaptionedPanel(design.panel_name, design.caption, design.caption_name, &grid);
  // Row 1 holds the point check boxes, row 2 their output edits, row 3 the footer.
  QLabel* point_heading = MakeLabel(QStringLiteral("Point"));
  grid->addWidget(point_heading, 1, 0);
  QLabel* output_heading = MakeLabel(QStringLiteral("Output"));
  grid->addWidget(output_heading, 2, 0);
  AddPointColumns(
      grid, 1, design.prefix, kCurvePointTokens, kCurvePointCaptions, "Output",
      [&design](const QString& name) -> QWidget* {
        // float_outputs picks the edit type; the integer one throws when the range for its name
        // has decimals.
        if (design.float_outputs) return MakeFloatSpinEdit(name);
        return MakeSpinEdit(name);
      },
      point_heading, output_heading);
  // The footer spans the eight columns: the exponential check box at the left, a stretch, then the
  // editor button at the right.
  auto* footer = new QHBoxLayout;
  footer->addWidget(
      MakeCheckBox(Name("cb", design.prefix, "ExpEnable"), QStringLiteral("Exponential")));
  footer->addStretch();
  footer->addWidget(
      EditorButton(design.prefix, design.help_keyword, DesignedHandler::kCurveEditor));
  grid->addLayout(footer, 3, 0, 1, 8);
  AddPreview(grid, MakeCurvePreview(panel, design.prefix, kCurvePointTokens,
                                    QStringLiteral("Output"), true, design.help_keyword));
  return panel;
}

QFrame* BuildBalanceBlock(const QString& prefix, const QString& panel_name, const QString& caption,
                          const QString& help_keyword) {
  QGridLayout* grid = nullptr;
  // No caption name is given, so MakeLabel leaves the caption label unnamed.
  QFrame* panel = CaptionedPanel(panel_name, caption, {}, &grid);
  QLabel* point_heading = MakeLabel(QStringLiteral("At Point"));
  grid->addWidget(point_heading, 1, 0);
  QLabel* adjust_heading = MakeLabel(QStringLiteral("Adjust by"));
  grid->addWidget(adjust_heading, 2, 0);
  // Balance values are always integer spin edits, unlike the curve block's choice.
  AddPointColumns(
      grid, 1, prefix, kBalancePointTokens, kBalancePointCaptions, "Adjust",
      [](const QString& name) -> QWidget* { return MakeSpinEdit(name); }, point_heading,
      adjust_heading);
  auto* footer = new QHBoxLayout;
  footer->addStretch();
  footer->addWidget(EditorButton(prefix, help_keyword, DesignedHandler::kBalanceEditor));
  grid->addLayout(footer, 3, 0, 1, 8);
  AddPreview(grid, MakeCurvePreview(panel, prefix, kBalancePointTokens, QStringLiteral("Adjust"),
                                    false, help_keyword));
  return panel;
}

// A captioned panel with a D/R and an Exp spin edit, each headed by its own label and by the
// pair's caption; names are "pnl", "lbl" and "ed" joined to the prefix.
QFrame* BuildDrPair(const QString& prefix, const QString& caption, const QString& help_keyword) {
  QFrame* panel = MakePanel(QLatin1String("pnl") + prefix);
  auto* grid = new QGridLayout(panel);
  QLabel* pair_caption = MakeCaption(caption, QLatin1String("lbl") + prefix);
  grid->addWidget(pair_caption, 0, 0, 1, 2);
  QLabel* dr_label = MakeLabel(QStringLiteral("D/R"));
  grid->addWidget(dr_label, 1, 0);
  QSpinBox* dr = MakeSpinEdit(Name("ed", prefix, "DR"));
  grid->addWidget(dr, 1, 1);
  RecordHeadings(dr, dr_label, pair_caption);
  QLabel* exp_label = MakeLabel(QStringLiteral("Exp"));
  grid->addWidget(exp_label, 2, 0);
  QSpinBox* exp = MakeSpinEdit(Name("ed", prefix, "Exp"));
  grid->addWidget(exp, 2, 1);
  RecordHeadings(exp, exp_label, pair_caption);
  // The editor button sits in row 3 under the edits, right-aligned in their column.
  grid->addWidget(EditorButton(prefix, help_keyword, DesignedHandler::kDrExpEditor), 3, 1,
                  Qt::AlignRight);
  // The preview takes column 2 over all four rows, only when one is made.
  if (QWidget* preview = MakeDrExpoPreview(panel, prefix, help_keyword)) {
    grid->addWidget(preview, 0, 2, 4, 1, Qt::AlignCenter);
  }
  return panel;
}

QWidget* BuildThrottleStickPair(const QString& prefix) {
  const std::string family = prefix.toStdString();
  auto* pair = new QWidget;
  auto* row = new QHBoxLayout(pair);
  // No margins, so the pair lines up with the controls around it.
  row->setContentsMargins(0, 0, 0, 0);
  QCheckBox* enable =
      MakeCheckBox(FromStd(rules::ThrottleStickCheckName(family)), QStringLiteral("Throttle Stick"),
                   DesignedHandler::kDataChangedImmediateRefresh);
  row->addWidget(enable);
  QDoubleSpinBox* threshold = MakeFloatSpinEdit(FromStd(rules::ThrottleStickEditName(family)));
  row->addWidget(threshold);
  // The threshold's only heading is the check box that enables it.
  RecordHeadings(threshold, enable);
  // The stretch keeps both controls at the left of the row.
  row->addStretch();
  return pair;
}

namespace {

// The direction words of a travel row; the rows whose words follow the channel's use have named
// labels that the rules caption, the others fixed texts.
struct TravelRow {
  // Text of the label before the "more" edit.
  const char* positive_text;
  // Text of the label before the "less" edit.
  const char* negative_text;
  // When true the label gets a name from the rules, so the rules can set its text.
  bool named_labels;
};

// Indexed by channel, 0 to 6, in the order BuildChannelRows adds the rows.
constexpr std::array<TravelRow, 7> kTravelRows = {{
    {"Up", "Down", false},
    {"More", "Less", true},
    {"High", "Low", false},
    {"Left", "Right", false},
    {"More", "Less", true},
    {"More", "Less", true},
    {"More", "Less", true},
}};

// channel must be 0 to 6. Example: channel 1 with more true gives a "More" label named by the
// rules; channel 0 with more false gives an unnamed "Down" label.
QLabel* TravelDirectionLabel(int channel, bool more) {
  const TravelRow& row = kTravelRows[channel];
  const QString text = QLatin1String(more ? row.positive_text : row.negative_text);
  if (!row.named_labels) return MakeLabel(text);
  return MakeLabel(text, FromStd(rules::TravelDirectionLabelName(channel, more)));
}

// Fail Safe and Trainer do not offer the flap channel as an aileron.
QString RowCaption(ChannelRowKind kind, int channel) {
  QString caption = QLatin1String(kChannelRowCaptions[channel]);
  // Only channel 5 changes, and only for Fail Safe and Trainer rows; the other kinds keep the
  // listed caption.
  if ((kind == ChannelRowKind::kFailSafe || kind == ChannelRowKind::kTrainer) && channel == 5) {
    caption = QStringLiteral("Pitch/Flaps");
  }
  return caption;
}

// Adds one channel's row at grid row channel. Reverse and Trainer rows hold a single check box;
// the other kinds put a named label in column 0 and head every value control with it.
void AddChannelRow(QGridLayout* grid, ChannelRowKind kind, int channel) {
  const QString token = FromStd(std::string(rules::kChannelTokens[channel]));
  const QString caption = RowCaption(kind, channel);
  switch (kind) {
    case ChannelRowKind::kReverse:
      grid->addWidget(
          MakeCheckBox(QLatin1String("cbFunctionReverse") + token, QLatin1Char('*') + caption),
          channel, 0);
      break;
    case ChannelRowKind::kTrainer:
      grid->addWidget(MakeCheckBox(QLatin1String("cbFunctionTrainer") + token, caption), channel,
                      0);
      break;
    case ChannelRowKind::kSubTrim: {
      QLabel* label = MakeLabel(caption, QLatin1String("lblFunctionSubTrim") + token);
      grid->addWidget(label, channel, 0);
      QWidget* trim = MakeFloatSpinEdit(QLatin1String("edFunctionSubTrim") + token);
      grid->addWidget(trim, channel, 1);
      RecordHeadings(trim, label);
      break;
    }
    case ChannelRowKind::kFailSafe: {
      QLabel* label = MakeLabel(caption, QLatin1String("lblFunctionSafe") + token);
      grid->addWidget(label, channel, 0);
      QWidget* mode = MakeComboBox(QLatin1String("cbFunctionSafe") + token,
                                   ToStringList(ValueListEntries(ValueList::FailSafeNames)));
      grid->addWidget(mode, channel, 1);
      RecordHeadings(mode, label);
      // The mode box and the position edit share the row label as their only heading.
      QWidget* position = MakeSpinEdit(QLatin1String("edFunctionSafe") + token);
      grid->addWidget(position, channel, 2);
      RecordHeadings(position, label);
      break;
    }
    case ChannelRowKind::kTravel: {
      QLabel* label = MakeLabel(caption, QLatin1String("lblFunctionTravelAdjust") + token);
      grid->addWidget(label, channel, 0);
      QLabel* positive = TravelDirectionLabel(channel, true);
      grid->addWidget(positive, channel, 1);
      QWidget* more = MakeFloatSpinEdit(FromStd(rules::TravelAdjustEditName(channel, true)));
      grid->addWidget(more, channel, 2);
      // Each travel edit is headed by the row label and by the direction label to its left.
      RecordHeadings(more, label, positive);
      QLabel* negative = TravelDirectionLabel(channel, false);
      grid->addWidget(negative, channel, 3);
      QWidget* less = MakeFloatSpinEdit(FromStd(rules::TravelAdjustEditName(channel, false)));
      grid->addWidget(less, channel, 4);
      RecordHeadings(less, label, negative);
      break;
    }
  }
}

}  // namespace

QWidget* BuildChannelRows(ChannelRowKind kind) {
  auto* rows = new QWidget;
  auto* grid = new QGridLayout(rows);
  // Channels 0 to 6 fill grid rows 0 to 6.
  for (int channel = 0; channel < 7; ++channel) AddChannelRow(grid, kind, channel);
  // The stretch goes to the first unused column. Example: travel rows use columns 0 to 4, so
  // columnCount is 5 and column 5 takes the slack; reverse rows use column 0 only, so column 1
  // does.
  grid->setColumnStretch(grid->columnCount(), 1);
  // Row 7 stays empty and takes the spare height, keeping the rows at the top.
  grid->setRowStretch(7, 1);
  return rows;
}

// The ten switch items of the aero mixer's switch group.
QStringList AeroSwitchItems() {
  return {QStringLiteral("POS 0/1"),      QStringLiteral("FM 0"),
          QStringLiteral("FM 1"),         QStringLiteral("FM 2"),
          QStringLiteral("Flaps Normal"), QStringLiteral("Flaps Midpoint"),
          QStringLiteral("Flaps Land"),   QStringLiteral("D/R"),
          QStringLiteral("Hold"),         QStringLiteral("Gear")};
}

namespace {

// "cbFunctionProgramMixHProgram3Main" and the like.
QString MixName(const char* kind, char set, int program, const char* suffix) {
  // 'H' selects the heli set, 'A' the aero set and any other character the shared one.
  const rules::MixerSet mixer_set = set == 'H'   ? rules::MixerSet::kHeli
                                    : set == 'A' ? rules::MixerSet::kAero
                                                 : rules::MixerSet::kShared;
  return FromStd(rules::ProgramMixName(kind, mixer_set, program, suffix));
}

// A row with the Main source box and the Slave target box, each headed by its own label.
QWidget* MainSlaveRow(char set, int program, ValueList sources, ValueList targets) {
  auto* row = new QWidget;
  auto* grid = new QGridLayout(row);
  grid->setContentsMargins(0, 0, 0, 0);
  QStringList source_items = ToStringList(ValueListEntries(sources));
  // The list names its second Aux2 "Aux2_2"; the user sees both as "Aux2".
  if (sources == ValueList::MixSourceAeroNames) source_items.last() = QStringLiteral("Aux2");
  QLabel* main_label = MakeLabel(QStringLiteral("Main"));
  grid->addWidget(main_label, 0, 0);
  QComboBox* main = MakeComboBox(MixName("cb", set, program, "Main"), source_items,
                                 DesignedHandler::kDataChangedImmediateRefresh);
  grid->addWidget(main, 0, 1);
  RecordHeadings(main, main_label);
  QLabel* slave_label = MakeLabel(QStringLiteral("Slave"));
  grid->addWidget(slave_label, 0, 2);
  QComboBox* slave =
      MakeComboBox(MixName("cb", set, program, "Slave"), ToStringList(ValueListEntries(targets)),
                   DesignedHandler::kComboboxDataChangedInhibitTest);
  grid->addWidget(slave, 0, 3);
  RecordHeadings(slave, slave_label);
  // Column 4 takes the spare width, so the boxes stay at the left.
  grid->setColumnStretch(4, 1);
  return row;
}

// "More" and "Less" rates under the heading of their column; the rules caption them after the main
// channel.
void AddRateRows(QGridLayout* grid, int row, char set, int program, const QString& position,
                 QWidget* heading) {
  // Example: position "Pos0" gives label suffixes "NormalPos0More" and "NormalPos0Less"; the heli
  // panel passes an empty position, giving "NormalMore". The byte arrays live to the end of the
  // function, so their data() pointers stay valid for the MixName calls.
  const QByteArray more = (QStringLiteral("Normal") + position + QStringLiteral("More")).toLatin1();
  const QByteArray less = (QStringLiteral("Normal") + position + QStringLiteral("Less")).toLatin1();
  const QByteArray up =
      (QStringLiteral("Normal") + position + QStringLiteral("UpLeftHighPlus")).toLatin1();
  const QByteArray down =
      (QStringLiteral("Normal") + position + QStringLiteral("DownRightLowMinus")).toLatin1();
  QLabel* more_label = MakeLabel(QStringLiteral("More"), MixName("lbl", set, program, more.data()));
  grid->addWidget(more_label, row, 0);
  QSpinBox* up_rate = MakeSpinEdit(MixName("ed", set, program, up.data()));
  grid->addWidget(up_rate, row, 1);
  // The rate is headed by its More or Less label and by the heading passed in.
  RecordHeadings(up_rate, more_label, heading);
  QLabel* less_label = MakeLabel(QStringLiteral("Less"), MixName("lbl", set, program, less.data()));
  grid->addWidget(less_label, row + 1, 0);
  QSpinBox* down_rate = MakeSpinEdit(MixName("ed", set, program, down.data()));
  grid->addWidget(down_rate, row + 1, 1);
  RecordHeadings(down_rate, less_label, heading);
}

// The offset under the heading of the Normal part.
void AddOffsetRow(QGridLayout* grid, int row, char set, int program, QWidget* heading) {
  QLabel* label = MakeLabel(QStringLiteral("Offset"));
  grid->addWidget(label, row, 0);
  QSpinBox* offset = MakeSpinEdit(MixName("ed", set, program, "NormalOffset"));
  grid->addWidget(offset, row, 1);
  RecordHeadings(offset, label, heading);
}

// The caption takes row 0 across both columns, the rates rows 1 and 2, the offset row 3; row 4
// takes the spare height.
QFrame* HeliNormalPanel(int program) {
  QFrame* panel = MakePanel(MixName("pnl", 'H', program, "Normal"));
  auto* grid = new QGridLayout(panel);
  QLabel* caption = MakeCaption(QStringLiteral("Normal"), MixName("lbl", 'H', program, "Normal"));
  grid->addWidget(caption, 0, 0, 1, 2);
  AddRateRows(grid, 1, 'H', program, {}, caption);
  AddOffsetRow(grid, 3, 'H', program, caption);
  grid->setRowStretch(4, 1);
  return panel;
}

// Two unnamed boxes, Pos 0 and Pos 1, stand side by side, each spanning two of the four columns,
// and each position label heads its own rates. The offset sits below them, headed by the Normal
// caption.
QFrame* AeroNormalPanel(int program) {
  QFrame* panel = MakePanel(MixName("pnl", 'A', program, "Normal"));
  auto* grid = new QGridLayout(panel);
  QLabel* caption = MakeCaption(QStringLiteral("Normal"), MixName("lbl", 'A', program, "Normal"));
  grid->addWidget(caption, 0, 0, 1, 4);
  for (int position = 0; position < 2; ++position) {
    auto* box = MakePanel({});
    auto* inner = new QGridLayout(box);
    QLabel* position_label = MakeLabel(QStringLiteral("Pos %1").arg(position));
    inner->addWidget(position_label, 0, 0, 1, 2);
    AddRateRows(inner, 1, 'A', program, QStringLiteral("Pos%1").arg(position), position_label);
    grid->addWidget(box, 1, position * 2, 1, 2);
  }
  AddOffsetRow(grid, 2, 'A', program, caption);
  return panel;
}

QWidget* HeliMixerSet(int program) {
  // An empty suffix names the set after the program alone.
  QFrame* set = MakePanel(MixName("pnl", 'H', program, ""));
  set->setFrameShape(QFrame::NoFrame);
  auto* grid = new QGridLayout(set);
  grid->addWidget(
      MainSlaveRow('H', program, ValueList::MixSourceHeliNames, ValueList::MixTargetHeliNames), 0,
      0, 1, 2);
  // Row 1 puts the Normal panel left of the switch group; row 0 above holds the Main and Slave
  // row.
  grid->addWidget(HeliNormalPanel(program), 1, 0);
  grid->addWidget(MakeCheckGroup(MixName("cg", 'H', program, "Switch"), QStringLiteral(" Switch "),
                                 {QStringLiteral("always on"), QStringLiteral("Normal"),
                                  QStringLiteral("Stunt 1"), QStringLiteral("Stunt 2"),
                                  QStringLiteral("Throttle Hold"), QStringLiteral("D/R"),
                                  QStringLiteral("Hold"), QStringLiteral("Gear")},
                                 2, DesignedHandler::kSwitchAlwaysOnItemClick),
                  1, 1);
  grid->addWidget(BuildCurveBlock({QStringLiteral("FunctionProgramMixHProgram%1Curve").arg(program),
                                   MixName("pnl", 'H', program, "Curve"), QStringLiteral("Curve"),
                                   MixName("lbl", 'H', program, "Curve"),
                                   QStringLiteral("Mixer Program %1 Curve").arg(program), false}),
                  2, 0, 1, 2);
  // The set starts hidden, as the aero set does, so the page shows neither until one is made
  // visible.
  set->setVisible(false);
  return set;
}

QWidget* AeroMixerSet(int program) {
  QFrame* set = MakePanel(MixName("pnl", 'A', program, ""));
  set->setFrameShape(QFrame::NoFrame);
  auto* grid = new QGridLayout(set);
  grid->addWidget(
      MainSlaveRow('A', program, ValueList::MixSourceAeroNames, ValueList::MixTargetAeroNames), 0,
      0, 1, 2);
  grid->addWidget(AeroNormalPanel(program), 1, 0);
  // The aero switch group has two columns and no designed handler, unlike the heli group.
  grid->addWidget(MakeCheckGroup(MixName("cg", 'A', program, "Switch"), QStringLiteral(" Switch "),
                                 AeroSwitchItems(), 2),
                  1, 1);
  QFrame* curves = MakePanel(MixName("pnl", 'A', program, "Curve"));
  auto* curve_rows = new QVBoxLayout(curves);
  curve_rows->addWidget(
      MakeCaption(QStringLiteral("Curve"), MixName("lbl", 'A', program, "Curve")));
  // One curve block per position, Pos 0 and Pos 1, stacked under the Curve caption.
  for (int position = 0; position < 2; ++position) {
    curve_rows->addWidget(BuildCurveBlock(
        {QStringLiteral("FunctionProgramMixAProgram%1CurvePos%2").arg(program).arg(position),
         {},
         QStringLiteral("Pos %1").arg(position),
         {},
         QStringLiteral("Mixer Program %1 Curve Pos %2").arg(program).arg(position),
         false}));
  }
  grid->addWidget(curves, 2, 0, 1, 2);
  // Outside the Normal panel: the threshold applies in the modes Normal and Curve alike, and a
  // disabled panel would grey out the pair whatever the rules set on it.
  grid->addWidget(BuildThrottleStickPair(MixName("", 'A', program, "Normal")), 3, 0, 1, 2);
  set->setVisible(false);
  return set;
}

}  // namespace

// The program's mode box sits at the top, then the heli and the aero sets, both hidden, then a
// stretch that keeps them at the top of the page.
QWidget* BuildProgramMixerPage(int program) {
  QFrame* panel = MakePanel(QStringLiteral("pnlFunctionProgramMixProgram%1").arg(program));
  panel->setFrameShape(QFrame::NoFrame);
  auto* column = new QVBoxLayout(panel);
  auto* mode_row = new QHBoxLayout;
  QLabel* mode_label = MakeLabel(QStringLiteral("Program"));
  mode_row->addWidget(mode_label);
  QComboBox* mode = MakeComboBox(QStringLiteral("cbFunctionProgramMixProgram%1Mode").arg(program),
                                 ToStringList(ValueListEntries(ValueList::MixModeNames)),
                                 DesignedHandler::kDataChangedImmediateRefresh);
  mode_row->addWidget(mode);
  RecordHeadings(mode, mode_label);
  mode_row->addStretch();
  column->addLayout(mode_row);
  column->addWidget(HeliMixerSet(program));
  column->addWidget(AeroMixerSet(program));
  column->addStretch();
  return panel;
}

}  // namespace trimwell
