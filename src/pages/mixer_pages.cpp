// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <array>

#include "pages/check_group.h"
#include "pages/control_factory.h"
#include "pages/control_families.h"
#include "pages/page_tree.h"

namespace trimwell {
namespace {

// The three edits edFunctionSwashMixAileron, ...Elevator and ...Pitch sit in rows 0 to 2, and the
// Exponential box sits in row 3 across the label and edit columns. Row 4 and column 2 take the
// spare space.
QWidget* SwashMixPage() {
  auto* page = new QWidget;
  auto* grid = new QGridLayout(page);
  constexpr std::array<const char*, 3> kRows = {"Aileron", "Elevator", "Pitch"};
  for (int i = 0; i < 3; ++i) {
    const QString row = QLatin1String(kRows[i]);
    AddLabelledControl(grid, i, 0, MakeLabel(row),
                       MakeSpinEdit(QStringLiteral("edFunctionSwashMix") + row));
  }
  grid->addWidget(
      MakeCheckBox(QStringLiteral("cbFunctionSwashMixExp"), QStringLiteral("Exponential")), 3, 0, 1,
      2);
  grid->setColumnStretch(2, 1);
  grid->setRowStretch(4, 1);
  return page;
}

// Each stick gets a column, with its switch group in row 0 and a panel of its two rates under it
// in row 1. Column 3 and row 2 take the spare space.
QWidget* MixToThrottlePage() {
  auto* page = new QWidget;
  auto* grid = new QGridLayout(page);
  struct Stick {
    const char* token;
    const char* plus;
    const char* minus;
  };
  constexpr std::array<Stick, 3> kSticks = {
      {{"Elevator", "Up", "Down"}, {"Aileron", "Left", "Right"}, {"Rudder", "Left", "Right"}}};
  for (int s = 0; s < 3; ++s) {
    const QString stick = QLatin1String(kSticks[s].token);
    // The items are written here with "always on" first, and only these groups get
    // kSwitchAlwaysOnItemClick. A group is named like "cgFunctionMixToThrottleRudderSwitch", and
    // its title is the stick padded with spaces.
    CheckGroup* switches = MakeCheckGroup(
        QStringLiteral("cgFunctionMixToThrottle%1Switch").arg(stick),
        QStringLiteral(" %1 ").arg(stick),
        {QStringLiteral("always on"), QStringLiteral("Normal"), QStringLiteral("Stunt 1"),
         QStringLiteral("Stunt 2"), QStringLiteral("Gear")},
        1, DesignedHandler::kSwitchAlwaysOnItemClick);
    grid->addWidget(switches, 0, s);
    QFrame* rates = MakePanel({});
    auto* rates_grid = new QGridLayout(rates);
    for (int j = 0; j < 2; ++j) {
      // j 0 takes the plus direction and j 1 the minus one. Edits are named stick then direction,
      // e.g. "edFunctionMixToThrottleAileronLeft", so Aileron and Rudder still get distinct names
      // although both use Left and Right.
      const QString direction = QLatin1String(j == 0 ? kSticks[s].plus : kSticks[s].minus);
      // The stick's switch group stands over its rates and names the stick.
      AddLabelledControl(
          rates_grid, j, 0, MakeLabel(direction),
          MakeSpinEdit(QStringLiteral("edFunctionMixToThrottle") + stick + direction), switches);
    }
    grid->addWidget(rates, 1, s);
  }
  grid->setColumnStretch(3, 1);
  grid->setRowStretch(2, 1);
  return page;
}

// A caption over the "Pos 0" and "Pos 1" panels of one mixer output.
QFrame* PositionRates(const QString& caption, const QString& edit_prefix, const char* plus,
                      const char* minus) {
  // Neither the outer panel nor the position boxes get a name. The caption spans both columns of
  // row 0, and the boxes of Pos 0 and Pos 1 stand side by side in row 1.
  QFrame* panel = MakePanel({});
  auto* grid = new QGridLayout(panel);
  grid->addWidget(MakeCaption(caption), 0, 0, 1, 2);
  for (int position = 0; position < 2; ++position) {
    QFrame* box = MakePanel({});
    auto* inner = new QGridLayout(box);
    QLabel* position_label = MakeLabel(QStringLiteral("Pos %1").arg(position));
    inner->addWidget(position_label, 0, 0, 1, 2);
    int row = 1;
    for (const char* direction : {plus, minus}) {
      // Inside a box, plus is row 1 and minus row 2. Names join prefix, position and direction, so
      // prefix "edFunctionElevatorToFlapMix", position 1 and "Down" give
      // "edFunctionElevatorToFlapMixPos1Down". The position label goes along with each edit.
      AddLabelledControl(inner, row, 0, MakeLabel(QLatin1String(direction)),
                         MakeSpinEdit(QStringLiteral("%1Pos%2%3")
                                          .arg(edit_prefix)
                                          .arg(position)
                                          .arg(QLatin1String(direction))),
                         position_label);
      ++row;
    }
    grid->addWidget(box, 1, position);
  }
  return panel;
}

// The switch group in column 0 spans one row per rate panel, and those panels fill column 1 from
// row 0; the throttle stick pair follows in column 1 below them. With two panels, the group spans
// rows 0 and 1, the pair sits in row 2 and row 3 takes the spare height.
QWidget* AeroMixerPage(const QString& token, std::initializer_list<QFrame*> rates) {
  auto* page = new QWidget;
  auto* grid = new QGridLayout(page);
  grid->addWidget(MakeCheckGroup(QStringLiteral("cgFunction%1Switch").arg(token),
                                 QStringLiteral(" Switch "), AeroSwitchItems()),
                  0, 0, static_cast<int>(rates.size()), 1);
  int row = 0;
  for (QFrame* panel : rates) grid->addWidget(panel, row++, 1);
  // token names both the group and the pair, e.g. "cgFunctionElevatorToFlapMixSwitch" and the
  // prefix "FunctionElevatorToFlapMix".
  grid->addWidget(BuildThrottleStickPair(QStringLiteral("Function") + token), row, 1);
  grid->setColumnStretch(2, 1);
  grid->setRowStretch(row + 1, 1);
  return page;
}

}  // namespace

void AddMixerPages(QTabWidget* pc_function_mixers) {
  AddTabPage(pc_function_mixers, QStringLiteral("tsFunctionSwashMix"), QStringLiteral("Swash Mix"),
             [] { return SwashMixPage(); });
  AddTabPage(pc_function_mixers, QStringLiteral("tsFunctionMixToThrottle"),
             QStringLiteral("Mix To Throttle"), [] { return MixToThrottlePage(); });
  AddTabPage(pc_function_mixers, QStringLiteral("tsFunctionAileronToRudderMix"),
             QStringLiteral("Aileron To Rudder Mix"), [] {
               return AeroMixerPage(QStringLiteral("AileronToRudderMix"),
                                    {PositionRates(QStringLiteral("Rudder"),
                                                   QStringLiteral("edFunctionAileronToRudderMix"),
                                                   "Left", "Right")});
             });
  AddTabPage(pc_function_mixers, QStringLiteral("tsFunctionElevatorToFlapMix"),
             QStringLiteral("Elevator To Flap Mix"), [] {
               return AeroMixerPage(
                   QStringLiteral("ElevatorToFlapMix"),
                   {PositionRates(QStringLiteral("Flaps"),
                                  QStringLiteral("edFunctionElevatorToFlapMix"), "Up", "Down")});
             });
  AddTabPage(pc_function_mixers, QStringLiteral("tsFunctionRudderToAileronElevatorMix"),
             QStringLiteral("Rudder To Aileron/Elevator Mix"), [] {
               // The two outputs get prefixes ending in Elevator and Aileron, so their edits
               // differ although both use Left and Right.
               return AeroMixerPage(
                   QStringLiteral("RudderToAileronElevatorMix"),
                   {PositionRates(QStringLiteral("Elevator"),
                                  QStringLiteral("edFunctionRudderToAileronElevatorMixElevator"),
                                  "Left", "Right"),
                    PositionRates(QStringLiteral("Aileron"),
                                  QStringLiteral("edFunctionRudderToAileronElevatorMixAileron"),
                                  "Left", "Right")});
             });
  AddTabPage(pc_function_mixers, QStringLiteral("tsFunctionAileronToFlapMix"),
             QStringLiteral("Aileron To Flap Mix"), [] {
               return AeroMixerPage(
                   QStringLiteral("AileronToFlapMix"),
                   {PositionRates(QStringLiteral("Flaps"),
                                  QStringLiteral("edFunctionAileronToFlapMix"), "Left", "Right")});
             });

  QTabWidget* pc_program = MakePageControl(QStringLiteral("pcFunctionProgramMix"));
  // program is captured by value, so each of the eight tabs builds the page of its own number; a
  // reference would read the loop variable after the loop had ended.
  for (int program = 1; program <= 8; ++program) {
    AddTabPage(pc_program, QStringLiteral("tsFunctionProgramMixProgram%1").arg(program),
               QStringLiteral("Program %1").arg(program),
               [program] { return BuildProgramMixerPage(program); });
  }
  // The program mix tabs are filled first, then go in as the last mixer tab, passed with false as
  // Mixers is.
  AddTabPage(pc_function_mixers, QStringLiteral("tsFunctionProgramMix"),
             QStringLiteral("Program Mix"), pc_program, false);
}

}  // namespace trimwell
