// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <array>

#include "core/value_lists.h"
#include "pages/check_group.h"
#include "pages/control_factory.h"
#include "pages/control_families.h"
#include "pages/page_tree.h"

namespace trimwell {
namespace {

// Stacks the widgets top to bottom in a new page; the trailing stretch takes the extra height, so
// the widgets keep their natural size at the top.
QWidget* Column(std::initializer_list<QWidget*> widgets) {
  auto* page = new QWidget;
  auto* column = new QVBoxLayout(page);
  for (QWidget* widget : widgets) column->addWidget(widget);
  column->addStretch();
  return page;
}

QFrame* DrExpAxisPanel(const QString& axis) {
  // For the axis "Elevator" the prefix is "FunctionDRExpElevator". That gives the panel
  // "pnlFunctionDRExpElevator", the pairs "FunctionDRExpElevatorPos0" to "...Pos3" and the choices
  // "cbFunctionDRExpElevatorPosNormal" and so on.
  const QString prefix = QStringLiteral("FunctionDRExp") + axis;
  QFrame* panel = MakePanel(QStringLiteral("pnl") + prefix);
  auto* grid = new QGridLayout(panel);
  QLabel* caption = MakeCaption(axis);
  // The axis caption spans all four position columns in row 0. The rows below hold the pairs (1),
  // the note (2), the flight mode labels (3) and their choices (4).
  grid->addWidget(caption, 0, 0, 1, 4);
  for (int position = 0; position < 4; ++position) {
    grid->addWidget(BuildDrPair(prefix + QStringLiteral("Pos%1").arg(position),
                                QStringLiteral("Pos %1").arg(position),
                                QStringLiteral("D/R Exp %1 Pos %2").arg(axis).arg(position)),
                    1, position);
  }
  grid->addWidget(MakeLabel(QStringLiteral("Assign profiles to flightmodes")), 2, 0, 1, 4);
  struct Profile {
    const char* token;
    const char* caption;
  };
  constexpr std::array<Profile, 4> kProfiles = {{{"Normal", "Normal"},
                                                 {"Stunt1", "Stunt 1"},
                                                 {"Stunt2", "Stunt 2"},
                                                 {"ThrottleHold", "Throttle Hold"}}};
  // The list of choices is read once and shared by all four choices.
  const QStringList items = ToStringList(ValueListEntries(ValueList::ProfilePositionNames));
  for (int i = 0; i < 4; ++i) {
    // The token, not the caption, forms the name: "Stunt 1" appears as "Stunt1" and "Throttle
    // Hold" as "ThrottleHold".
    const QString name = prefix + QStringLiteral("Pos") + QLatin1String(kProfiles[i].token);
    QLabel* label = MakeLabel(QLatin1String(kProfiles[i].caption), QStringLiteral("lbl") + name);
    grid->addWidget(label, 3, i);
    QComboBox* profile = MakeComboBox(QStringLiteral("cb") + name, items);
    grid->addWidget(profile, 4, i);
    // The flight mode's label stands above its choice, under the axis.
    RecordHeadings(profile, caption, label);
  }
  return panel;
}

// Rows 0 to 2 hold the enable box, which spans the label and edit columns, and the two throttle
// edits. Column 2 and row 3 take the spare space, so the controls stay packed at the top left.
QWidget* ThrottleHoldPage() {
  auto* page = new QWidget;
  auto* grid = new QGridLayout(page);
  // Of this page's controls, only the enable box is passed kDataChangedImmediateRefresh.
  grid->addWidget(MakeCheckBox(QStringLiteral("cbFunctionThrottleHoldEnable"),
                               QStringLiteral("enable Throttle Hold switch"),
                               DesignedHandler::kDataChangedImmediateRefresh),
                  0, 0, 1, 2);
  AddLabelledControl(
      grid, 1, 0,
      MakeLabel(QStringLiteral("Throttle"), QStringLiteral("lblFunctionThrottleHoldThrottle")),
      MakeFloatSpinEdit(QStringLiteral("edFunctionThrottleHoldThrottle")));
  AddLabelledControl(grid, 2, 0,
                     MakeLabel(QStringLiteral("Left Throttle"),
                               QStringLiteral("lblFunctionThrottleHoldThrottle2")),
                     MakeFloatSpinEdit(QStringLiteral("edFunctionThrottleHoldThrottle2")));
  grid->setColumnStretch(2, 1);
  grid->setRowStretch(3, 1);
  return page;
}

// Every throttle curve block is named "FunctionThrottleCurve" plus token. It differs from a block
// of PitchCurvePage in its help keyword and in the final flag, true here and false there.
// panel_name may be empty, as EnginePanel passes it.
QFrame* ThrottleCurveBlock(const QString& token, const QString& panel_name, const QString& caption,
                           const QString& help_keyword) {
  return BuildCurveBlock({QStringLiteral("FunctionThrottleCurve") + token,
                          panel_name,
                          caption,
                          {},
                          help_keyword,
                          true});
}

// For engine 2 the token is "Eng2". Its blocks are named "FunctionThrottleCurveEng2Pos0" and
// "...Pos1", with help keywords "Throttle Curve 2nd Engine Pos 0" and "... Pos 1", and they pass
// no panel name of their own.
QFrame* EnginePanel(int engine, const QString& caption) {
  const QString token = QStringLiteral("Eng%1").arg(engine);
  QFrame* panel = MakePanel(QStringLiteral("pnlFunctionThrottleCurve") + token);
  auto* column = new QVBoxLayout(panel);
  column->addWidget(MakeCaption(caption, QStringLiteral("lblFunctionThrottleCurve") + token));
  // Any engine other than 1 is titled as the second engine.
  const QString engine_title =
      engine == 1 ? QStringLiteral("Main Engine") : QStringLiteral("2nd Engine");
  for (int position = 0; position < 2; ++position) {
    column->addWidget(ThrottleCurveBlock(
        token + QStringLiteral("Pos%1").arg(position), {}, QStringLiteral("Pos %1").arg(position),
        QStringLiteral("Throttle Curve %1 Pos %2").arg(engine_title).arg(position)));
  }
  return panel;
}

// The heli and aero panels are both built into the same page, one above the other, and their names
// end in H and A. Neither has a frame or layout margins, so they sit flush within the page.
QWidget* ThrottleCurvePage() {
  auto* page = new QWidget;
  auto* column = new QVBoxLayout(page);

  QFrame* heli = MakePanel(QStringLiteral("pnlFunctionThrottleCurveH"));
  heli->setFrameShape(QFrame::NoFrame);
  auto* heli_column = new QVBoxLayout(heli);
  heli_column->setContentsMargins(0, 0, 0, 0);
  struct HeliCurve {
    const char* token;
    const char* caption;
  };
  constexpr std::array<HeliCurve, 3> kHeliCurves = {
      {{"Normal", "Normal"}, {"Stunt1", "Stunt 1"}, {"Stunt2", "Stunt 2"}}};
  // The heli curve panels are named "pnlThrottleCurve" plus token, e.g. "pnlThrottleCurveStunt1",
  // without the "Function" the engine panels carry. Their help keywords use the caption, e.g.
  // "Throttle Curve Stunt 1".
  for (const HeliCurve& curve : kHeliCurves) {
    const QString token = QLatin1String(curve.token);
    heli_column->addWidget(ThrottleCurveBlock(
        token, QStringLiteral("pnlThrottleCurve") + token, QLatin1String(curve.caption),
        QStringLiteral("Throttle Curve ") + QLatin1String(curve.caption)));
  }
  column->addWidget(heli);

  QFrame* aero = MakePanel(QStringLiteral("pnlFunctionThrottleCurveA"));
  aero->setFrameShape(QFrame::NoFrame);
  auto* aero_column = new QVBoxLayout(aero);
  aero_column->setContentsMargins(0, 0, 0, 0);
  aero_column->addWidget(EnginePanel(1, QStringLiteral("Main or right engine")));
  aero_column->addWidget(EnginePanel(2, QStringLiteral("Left Throttle")));
  // This switch group passes 5 as an extra argument, while the differential groups pass none.
  aero_column->addWidget(MakeCheckGroup(QStringLiteral("cgFunctionThrottleCurveSwitch"),
                                        QStringLiteral(" Switch "), AeroSwitchItems(), 5));
  // The throttle stick pair takes the same "FunctionThrottleCurve" prefix as the curve blocks
  // above it.
  aero_column->addWidget(BuildThrottleStickPair(QStringLiteral("FunctionThrottleCurve")));
  column->addWidget(aero);
  column->addStretch();
  return page;
}

// The three axis panels stand side by side in row 0, and row 1 takes the spare height.
QWidget* DifferentialPage() {
  auto* page = new QWidget;
  auto* grid = new QGridLayout(page);
  struct Axis {
    const char* panel;
    const char* edit;
  };
  // panel and edit differ only for flaps. The panel is "pnlFunctionDifferentialFlaps" with the
  // caption "Flaps", while the edits are "edFunctionDifferentialFlapPos0" and "...Pos1" and the
  // group is "cgFunctionDifferentialFlapSwitch".
  constexpr std::array<Axis, 3> kAxes = {
      {{"Aileron", "Aileron"}, {"Rudder", "Rudder"}, {"Flaps", "Flap"}}};
  for (int i = 0; i < 3; ++i) {
    const QString axis = QLatin1String(kAxes[i].panel);
    const QString edit = QLatin1String(kAxes[i].edit);
    QFrame* panel = MakePanel(QStringLiteral("pnlFunctionDifferential") + axis);
    auto* inner = new QGridLayout(panel);
    QLabel* caption = MakeCaption(axis);
    inner->addWidget(caption, 0, 0, 1, 2);
    for (int position = 0; position < 2; ++position) {
      // The axis caption goes along with each edit, since the "Pos 0" and "Pos 1" labels alone
      // recur in all three panels.
      AddLabelledControl(
          inner, position + 1, 0, MakeLabel(QStringLiteral("Pos %1").arg(position)),
          MakeSpinEdit(QStringLiteral("edFunctionDifferential%1Pos%2").arg(edit).arg(position)),
          caption);
    }
    // The switch group sits in row 3 under both positions, spanning the label and edit columns.
    inner->addWidget(MakeCheckGroup(QStringLiteral("cgFunctionDifferential%1Switch").arg(edit),
                                    QStringLiteral(" Switch "), AeroSwitchItems()),
                     3, 0, 1, 2);
    grid->addWidget(panel, 0, i);
  }
  grid->setRowStretch(1, 1);
  return page;
}

// Two balance blocks, aileron then rudder, are stacked by Column. Each is given its name prefix,
// panel name, caption and help keyword.
QWidget* BalancePage() {
  return Column(
      {BuildBalanceBlock(QStringLiteral("FunctionBalanceAileron"),
                         QStringLiteral("pnlFunctionBalanceAileron"), QStringLiteral("Aileron"),
                         QStringLiteral("Balance Curve Aileron")),
       BuildBalanceBlock(QStringLiteral("FunctionBalanceRudder"),
                         QStringLiteral("pnlFunctionBalanceRudder"), QStringLiteral("Rudder"),
                         QStringLiteral("Balance Curve Rudder"))});
}

// The rows are mode 0, switch 1, the three position edits 2 to 4 and throttle hold 5; row 6 and
// column 2 take the spare space.
QWidget* GyroPage() {
  auto* page = new QWidget;
  auto* grid = new QGridLayout(page);
  // Unlike the profile and flap position choices, mode and switch take item lists written here
  // rather than one read from a value list.
  AddLabelledControl(grid, 0, 0, MakeLabel(QStringLiteral("Mode")),
                     MakeComboBox(QStringLiteral("cbFunctionGyroMode"),
                                  {QStringLiteral("manual"), QStringLiteral("automatic")},
                                  DesignedHandler::kDataChangedImmediateRefresh));
  AddLabelledControl(
      grid, 1, 0, MakeLabel(QStringLiteral("Switch"), QStringLiteral("lblFunctionGyroSwitch")),
      MakeComboBox(QStringLiteral("cbFunctionGyroSwitch"),
                   {QStringLiteral("FMD"), QStringLiteral("MIX"), QStringLiteral("D/R"),
                    QStringLiteral("HOLD"), QStringLiteral("GEAR")}));
  for (int position = 0; position < 3; ++position) {
    AddLabelledControl(grid, position + 2, 0,
                       MakeLabel(QStringLiteral("Pos %1").arg(position),
                                 QStringLiteral("lblFunctionGyroPos%1").arg(position)),
                       MakeFloatSpinEdit(QStringLiteral("edFunctionGyroPos%1").arg(position)));
  }
  AddLabelledControl(
      grid, 5, 0,
      MakeLabel(QStringLiteral("Throttle Hold"), QStringLiteral("lblFunctionGyroThrottleHold")),
      MakeFloatSpinEdit(QStringLiteral("edFunctionGyroThrottleHold")));
  grid->setColumnStretch(2, 1);
  grid->setRowStretch(6, 1);
  return page;
}

// There is one edit per flight mode in rows 0 to 3, and row 4 and column 2 take the spare space.
// The caption, such as "FM 1/Stunt 1", differs from the token that names the edit and label, such
// as "edFunctionGovernorStunt1".
QWidget* GovernorPage() {
  auto* page = new QWidget;
  auto* grid = new QGridLayout(page);
  struct Row {
    const char* token;
    const char* caption;
  };
  constexpr std::array<Row, 4> kRows = {{{"Normal", "FM 0/Normal"},
                                         {"Stunt1", "FM 1/Stunt 1"},
                                         {"Stunt2", "FM 2/Stunt 2"},
                                         {"ThrottleHold", "Throttle Hold"}}};
  for (int i = 0; i < 4; ++i) {
    const QString token = QLatin1String(kRows[i].token);
    AddLabelledControl(
        grid, i, 0,
        MakeLabel(QLatin1String(kRows[i].caption), QStringLiteral("lblFunctionGovernor") + token),
        MakeSpinEdit(QStringLiteral("edFunctionGovernor") + token));
  }
  grid->setColumnStretch(2, 1);
  grid->setRowStretch(4, 1);
  return page;
}

// The page grid holds the value table (row 0), Auto Land (1), the throttle stick edit (2) and the
// flap positions (3); row 4 and column 2 take the spare space.
QWidget* FlapSystemPage() {
  auto* page = new QWidget;
  auto* grid = new QGridLayout(page);

  QFrame* values = MakePanel(QStringLiteral("pnlFunctionFlapSystemValues"));
  auto* values_grid = new QGridLayout(values);
  constexpr std::array<const char*, 3> kPositions = {"Normal", "Midpoint", "Land"};
  constexpr std::array<const char*, 2> kRows = {"Elevator", "Flaps"};
  // The column labels are kept so that each edit of the table can be given both its row and its
  // column heading.
  std::array<QLabel*, 3> position_labels{};
  for (int c = 0; c < 3; ++c) {
    position_labels[c] = MakeLabel(QLatin1String(kPositions[c]));
    values_grid->addWidget(position_labels[c], 0, c + 1);
  }
  for (int r = 0; r < 2; ++r) {
    QLabel* row_label = MakeLabel(QLatin1String(kRows[r]));
    values_grid->addWidget(row_label, r + 1, 0);
    for (int c = 0; c < 3; ++c) {
      // Names put the row before the position, e.g. "edFunctionFlapSystemFlapsLand".
      QSpinBox* value =
          MakeSpinEdit(QStringLiteral("edFunctionFlapSystem%1%2")
                           .arg(QLatin1String(kRows[r]), QLatin1String(kPositions[c])));
      values_grid->addWidget(value, r + 1, c + 1);
      RecordHeadings(value, row_label, position_labels[c]);
    }
  }
  grid->addWidget(values, 0, 0, 1, 2);

  grid->addWidget(
      MakeCheckBox(QStringLiteral("cbFunctionFlapSystemAutoLand"), QStringLiteral("Auto Land"),
                   DesignedHandler::kDataChangedImmediateRefresh),
      1, 0, 1, 2);
  QLabel* stick_label = MakeLabel(QStringLiteral("Throttle Stick"),
                                  QStringLiteral("lblFunctionFlapSystemThrottleStick"));
  grid->addWidget(stick_label, 2, 0);
  QDoubleSpinBox* stick = MakeFloatSpinEdit(QStringLiteral("edFunctionFlapSystemThrottleStick"));
  grid->addWidget(stick, 2, 1, Qt::AlignLeft);
  // This edit and its label are placed by hand and aligned left rather than through
  // AddLabelledControl, so RecordHeadings is called for it directly.
  RecordHeadings(stick, stick_label);

  QFrame* positions = MakePanel(QStringLiteral("pnlFunctionFlapSystemPositions"));
  auto* positions_grid = new QGridLayout(positions);
  QLabel* positions_caption = MakeCaption(QStringLiteral("Flap Positions"));
  positions_grid->addWidget(positions_caption, 0, 0, 1, 2);
  // cbFunctionFlapSystemFlapPositionFM0 to FM2 share one list that is read once, and each is
  // passed the "Flap Positions" caption.
  const QStringList items = ToStringList(ValueListEntries(ValueList::FlapPositionNames));
  for (int fm = 0; fm < 3; ++fm) {
    AddLabelledControl(
        positions_grid, fm + 1, 0, MakeLabel(QStringLiteral("FM %1").arg(fm)),
        MakeComboBox(QStringLiteral("cbFunctionFlapSystemFlapPositionFM%1").arg(fm), items),
        positions_caption);
  }
  grid->addWidget(positions, 3, 0, 1, 2);
  grid->setColumnStretch(2, 1);
  grid->setRowStretch(4, 1);
  return page;
}

// Four pitch curve blocks are stacked from Normal to Throttle Hold. Each is named like
// "FunctionPitchCurveThrottleHold", with panel "pnlPitchCurveThrottleHold" and help keyword "Pitch
// Curve Throttle Hold".
QWidget* PitchCurvePage() {
  auto* page = new QWidget;
  auto* column = new QVBoxLayout(page);
  struct Curve {
    const char* token;
    const char* caption;
  };
  constexpr std::array<Curve, 4> kCurves = {{{"Normal", "Normal"},
                                             {"Stunt1", "Stunt 1"},
                                             {"Stunt2", "Stunt 2"},
                                             {"ThrottleHold", "Throttle Hold"}}};
  for (const Curve& curve : kCurves) {
    const QString token = QLatin1String(curve.token);
    const QString caption = QLatin1String(curve.caption);
    column->addWidget(BuildCurveBlock({QStringLiteral("FunctionPitchCurve") + token,
                                       QStringLiteral("pnlPitchCurve") + token,
                                       caption,
                                       {},
                                       QStringLiteral("Pitch Curve ") + caption,
                                       false}));
  }
  column->addStretch();
  return page;
}

// The rows are timer type 0, time in seconds 1 and the read-only MM:SS view 2; row 3 and column 2
// take the spare space.
QWidget* TimerPage() {
  auto* page = new QWidget;
  auto* grid = new QGridLayout(page);
  AddLabelledControl(grid, 0, 0, MakeLabel(QStringLiteral("Type")),
                     MakeComboBox(QStringLiteral("cbFunctionTimerType"),
                                  {QStringLiteral("Stopwatch"), QStringLiteral("Countdown")}));
  QSpinBox* time = MakeSpinEdit(QStringLiteral("edFunctionTimerTime"));
  // The time edit alone gets a handler here, set through SetDesignedHandler rather than at
  // construction.
  SetDesignedHandler(time, DesignedHandler::kTimerTimeChange);
  AddLabelledControl(grid, 1, 0, MakeLabel(QStringLiteral("Time [s]")), time);
  QLineEdit* read_out = MakeEdit(QStringLiteral("edFunctionTimerTimeMMSS"), 5);
  read_out->setReadOnly(true);
  // It shows the Timer Time field, so it is named by that field, as the binder names the field's
  // own control; it is bound to no field of its own, so the binder does not name it.
  read_out->setAccessibleName(QStringLiteral("Timer Time (MM:SS)"));
  AddLabelledControl(grid, 2, 0, MakeLabel(QStringLiteral("MM:SS")), read_out);
  grid->setColumnStretch(2, 1);
  grid->setRowStretch(3, 1);
  return page;
}

}  // namespace

// Tabs appear in the order they are added. Each page is handed over as a function that builds it,
// except Mixers, whose nested tab widget is built and filled first and then passed with false.
void AddFunctionPages(QTabWidget* pc_function) {
  AddTabPage(pc_function, QStringLiteral("tsFunctionReverse"), QStringLiteral("Reverse"),
             [] { return BuildChannelRows(ChannelRowKind::kReverse); });
  AddTabPage(pc_function, QStringLiteral("tsFunctionTravel"), QStringLiteral("Travel Adjust"),
             [] { return BuildChannelRows(ChannelRowKind::kTravel); });
  AddTabPage(pc_function, QStringLiteral("tsFunctionSubTrim"), QStringLiteral("Sub Trim"),
             [] { return BuildChannelRows(ChannelRowKind::kSubTrim); });
  // The D/R Exp page stacks the panels of the three axes in the order Elevator, Aileron, Rudder.
  AddTabPage(pc_function, QStringLiteral("tsFunctionDRExp"), QStringLiteral("D/R Exp"), [] {
    return Column({DrExpAxisPanel(QStringLiteral("Elevator")),
                   DrExpAxisPanel(QStringLiteral("Aileron")),
                   DrExpAxisPanel(QStringLiteral("Rudder"))});
  });
  AddTabPage(pc_function, QStringLiteral("tsFunctionThrottleHold"), QStringLiteral("Throttle Hold"),
             [] { return ThrottleHoldPage(); });
  AddTabPage(pc_function, QStringLiteral("tsFunctionThrottleCurve"),
             QStringLiteral("Throttle Curve"), [] { return ThrottleCurvePage(); });
  AddTabPage(pc_function, QStringLiteral("tsFunctionDifferential"), QStringLiteral("Differential"),
             [] { return DifferentialPage(); });
  AddTabPage(pc_function, QStringLiteral("tsFunctionBalance"), QStringLiteral("Balance"),
             [] { return BalancePage(); });
  AddTabPage(pc_function, QStringLiteral("tsFunctionGyro"), QStringLiteral("Gyro"),
             [] { return GyroPage(); });
  AddTabPage(pc_function, QStringLiteral("tsFunctionGovernor"), QStringLiteral("Governor"),
             [] { return GovernorPage(); });

  // AddMixerPages fills pcFunctionMixers before it goes in as the Mixers tab, between Governor and
  // Flap System.
  QTabWidget* pc_mixers = MakePageControl(QStringLiteral("pcFunctionMixers"));
  AddMixerPages(pc_mixers);
  AddTabPage(pc_function, QStringLiteral("tsFunctionMixers"), QStringLiteral("Mixers"), pc_mixers,
             false);

  AddTabPage(pc_function, QStringLiteral("tsFunctionFlapSystem"), QStringLiteral("Flap System"),
             [] { return FlapSystemPage(); });
  AddTabPage(pc_function, QStringLiteral("tsFunctionPitchCurve"), QStringLiteral("Pitch Curve"),
             [] { return PitchCurvePage(); });
  // Fail Safe and Trainer reuse the channel rows of Reverse, Travel Adjust and Sub Trim, each with
  // its own row kind.
  AddTabPage(pc_function, QStringLiteral("tsFunctionFailSafe"), QStringLiteral("Fail Safe"),
             [] { return BuildChannelRows(ChannelRowKind::kFailSafe); });
  AddTabPage(pc_function, QStringLiteral("tsFunctionTrainer"), QStringLiteral("Trainer"),
             [] { return BuildChannelRows(ChannelRowKind::kTrainer); });
  AddTabPage(pc_function, QStringLiteral("tsFunctionTimer"), QStringLiteral("Timer"),
             [] { return TimerPage(); });
}

}  // namespace trimwell
