// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <array>

#include "core/value_lists.h"
#include "pages/control_factory.h"
#include "pages/page_tree.h"
#include "pages/radio_group.h"
#include "pages/text_validators.h"

namespace trimwell {
namespace {

// The four axes in this order name the trim controls and set their grid rows: Elevator is row 1
// and Rudder is row 4. A changed spelling changes every object name built from it and breaks the
// Rudder and Throttle tests in TrimStepPanel.
constexpr std::array<const char*, 4> kAxes = {"Elevator", "Aileron", "Throttle", "Rudder"};

// Builds the tab page for name, model type, output power and fixed ID. The layouts place each
// widget on the returned page, so the caller owns the whole tree through that one pointer.
QWidget* NameTypePage() {
  auto* page = new QWidget;
  auto* grid = new QGridLayout(page);

  auto* name_row = new QHBoxLayout;
  QLabel* name_label = MakeLabel(QStringLiteral("Model Name"));
  name_row->addWidget(name_label);
  // The validator keeps the name to five characters; a length limit would cut pasted text before
  // the characters a name cannot hold are dropped.
  QLineEdit* name = MakeEdit(QStringLiteral("edModelNameTypeName"), 32767);
  SetControlHint(name, QStringLiteral("valid chars: 0..9,A..Z,+,-,SPACE"));
  name->setValidator(new ModelNameValidator(name));
  name_row->addWidget(name);
  RecordHeadings(name, name_label);
  name_row->addStretch();
  // The name row spans both columns of row 0, so the label and edit sit above the two radio groups
  // and are not squeezed into one column.
  grid->addLayout(name_row, 0, 0, 1, 2);

  grid->addWidget(MakeRadioGroup(QStringLiteral("rgModelNameType"), QStringLiteral(" Model Type "),
                                 {QStringLiteral("Helikopter"), QStringLiteral("Wing")},
                                 DesignedHandler::kModelNameTypeClick),
                  1, 0);
  // The power group spans rows 1 and 2 of column 1, so it stands beside both the model type group
  // and the Fix ID group below it.
  grid->addWidget(
      MakeRadioGroup(QStringLiteral("rgModelPower"), QStringLiteral(" Transmitter Output Power "),
                     {QStringLiteral("-5 dBm (0,3 mW)"), QStringLiteral("0 dBm (1 mW)"),
                      QStringLiteral("+5 dBm (3 mW)"), QStringLiteral("+10 dBm (10 mW)"),
                      QStringLiteral("+15 dBm (30 mW)"), QStringLiteral("+20 dBm (100 mW)")}),
      1, 1, 2, 1);

  auto* fixed_id = new QGroupBox(QStringLiteral("Fix ID"));
  fixed_id->setObjectName(QStringLiteral("gbFixedId"));
  auto* fixed_id_grid = new QGridLayout(fixed_id);
  // The Enabled box spans both columns of the group, above the ID label and edit in row 1.
  fixed_id_grid->addWidget(
      MakeCheckBox(QStringLiteral("cbFunctionFixIdEnable"), QStringLiteral("Enabled"),
                   DesignedHandler::kDataChangedImmediateRefresh),
      0, 0, 1, 2);

  // No length limit: a record may hold a longer ID, which must show and save unchanged; the
  // validator keeps what the user enters within five digits.
  QLineEdit* id = MakeEdit(QStringLiteral("edFunctionFixIdId"), 32767);
  id->setValidator(new FixIdValidator(id));
  id->setText(QStringLiteral("0"));
  SetControlHint(id, QStringLiteral("Range: 1..99999"));
  AddLabelledControl(fixed_id_grid, 1, 0, MakeLabel(QStringLiteral("ID")), id);
  grid->addWidget(fixed_id, 2, 0);

  auto* defaults = new QPushButton(QStringLiteral("Set default values"));
  defaults->setObjectName(QStringLiteral("btnSetDefaults"));
  grid->addWidget(defaults, 3, 0, Qt::AlignLeft);
  // Row 4 and column 2 are empty and take all spare space, so the filled rows and columns keep
  // their natural size at the top left.
  grid->setRowStretch(4, 1);
  grid->setColumnStretch(2, 1);
  return page;
}

// Builds the trim step panel: one row per axis with a spin edit, a Limited box for three axes, and
// notes beside them. Column 3 holds the notes across rows 1 to 4, and column 4 takes the spare
// width.
QFrame* TrimStepPanel() {
  QFrame* panel = MakePanel(QStringLiteral("pnlModelTrimStep"));
  auto* grid = new QGridLayout(panel);
  QLabel* caption = MakeCaption(QStringLiteral("Trim stepping"));
  grid->addWidget(caption, 0, 0, 1, 3);
  for (int a = 0; a < 4; ++a) {
    const QString axis = QLatin1String(kAxes[a]);
    QLabel* label = MakeLabel(axis);
    // The object name joins a prefix and the axis, for example "edModelTrimStepRudder".
    QSpinBox* step = MakeSpinEdit(QStringLiteral("edModelTrimStep") + axis);
    AddLabelledControl(grid, a + 1, 0, label, step, caption);
    // Only the Rudder step edit gets the data-changed handler; the other three step edits get none
    // here.
    if (axis == QLatin1String("Rudder")) SetDesignedHandler(step, DesignedHandler::kDataChanged);
    // Throttle has no Limited box, so its row leaves column 2 empty. The other boxes are named
    // like "cbModelTrimStepElevatorLimited".
    if (axis != QLatin1String("Throttle")) {
      QCheckBox* limited = MakeCheckBox(QStringLiteral("cbModelTrimStep%1Limited").arg(axis),
                                        QStringLiteral("Limited"));
      grid->addWidget(limited, a + 1, 2);
      RecordHeadings(limited, label);
    }
  }
  auto* notes = new QVBoxLayout;
  notes->addWidget(MakeLabel(QStringLiteral("0: Trim disabled")));
  // Both notes describe the same trim travel each way: 200 steps × 0.125% and 10 steps × 2.5% both
  // come to 25%.
  notes->addWidget(MakeLabel(QStringLiteral("1: finest 0.125% per step -> +/- 200 steps")));
  notes->addWidget(MakeLabel(QStringLiteral("20: roughest 2,5% per step -> +/- 10 steps")));
  notes->addStretch();
  grid->addLayout(notes, 1, 3, 4, 1);
  grid->setColumnStretch(4, 1);
  return panel;
}

// Builds one column of trim values for a flight condition. The condition names the panel, the
// heading and each edit, for example "pnlModelTrimStunt1", "lblModelTrimStunt1" and
// "edModelTrimAileronStunt1". Each edit is tied to the heading through AddLabelledControl.
QFrame* TrimValuePanel(const QString& condition, const QString& caption) {
  QFrame* panel = MakePanel(QStringLiteral("pnlModelTrim") + condition);
  auto* grid = new QGridLayout(panel);
  QLabel* heading = MakeCaption(caption, QStringLiteral("lblModelTrim") + condition);
  grid->addWidget(heading, 0, 0, 1, 2);
  for (int a = 0; a < 4; ++a) {
    const QString axis = QLatin1String(kAxes[a]);
    AddLabelledControl(grid, a + 1, 0, MakeLabel(axis),
                       MakeSpinEdit(QStringLiteral("edModelTrim") + axis + condition), heading);
  }
  return panel;
}

// Places four trim columns side by side in row 2, under a checkbox that spans all four. The notes
// in row 3 sit under the columns they concern: the first spans Stunt 1 and Stunt 2, the second
// sits under Throttle Hold, and Normal has none.
QFrame* TrimValuesPanel() {
  QFrame* panel = MakePanel(QStringLiteral("pnlModelTrimValues"));
  auto* grid = new QGridLayout(panel);
  grid->addWidget(MakeCaption(QStringLiteral("Trim values")), 0, 0, 1, 4);
  grid->addWidget(MakeCheckBox(QStringLiteral("cbModelInputFMTrim"),
                               QStringLiteral("Save trim values flightmode dependant"),
                               DesignedHandler::kDataChangedImmediateRefresh),
                  1, 0, 1, 4);
  grid->addWidget(TrimValuePanel(QStringLiteral("Normal"), QStringLiteral("All or Normal / FM 0")),
                  2, 0);
  grid->addWidget(TrimValuePanel(QStringLiteral("Stunt1"), QStringLiteral("Stunt 1 / FM 1")), 2, 1);
  grid->addWidget(TrimValuePanel(QStringLiteral("Stunt2"), QStringLiteral("Stunt 2 / FM 2")), 2, 2);
  grid->addWidget(TrimValuePanel(QStringLiteral("ThrottleHold"), QStringLiteral("Throttle Hold")),
                  2, 3);
  grid->addWidget(MakeNote(QStringLiteral("requires trim values saved flightmode dependant")), 3, 1,
                  1, 2);
  grid->addWidget(
      MakeNote(QStringLiteral("additionally requires Modeltype Heli and Throttle Hold Active")), 3,
      3);
  return panel;
}

// Stacks the step panel above the values panel. The final stretch keeps both at the top when the
// page is taller than they need.
QWidget* TrimPage() {
  auto* page = new QWidget;
  auto* column = new QVBoxLayout(page);
  column->addWidget(TrimStepPanel());
  column->addWidget(TrimValuesPanel());
  column->addStretch();
  return page;
}

// Builds the input page: a flight mode switch choice in two forms, the hold switch, and the flap
// switch, with labels in column 0 and choices in column 1.
QWidget* InputPage() {
  auto* page = new QWidget;
  auto* grid = new QGridLayout(page);
  QLabel* fm_label = MakeLabel(QStringLiteral("Flightmode switch"));
  grid->addWidget(fm_label, 0, 0);
  // Only one of the two is visible at a time, so they share one place.
  auto* switches = new QHBoxLayout;
  // The two lists do not line up by index. Index 0 is "FMD Switch" in the heli list but "Inhibit"
  // in the aero list, so a stored index means a different item in each.
  QComboBox* heli_switch =
      MakeComboBox(QStringLiteral("cbModelInputFMSwitchH"),
                   {QStringLiteral("FMD Switch"), QStringLiteral("MIX Switch")});
  QComboBox* aero_switch = MakeComboBox(
      QStringLiteral("cbModelInputFMSwitchA"),
      {QStringLiteral("Inhibit"), QStringLiteral("FMD Switch"), QStringLiteral("MIX Switch")});
  // Both combos are recorded under the same label, so either one, when shown, has "Flightmode
  // switch" as its heading.
  for (QComboBox* fm_switch : {heli_switch, aero_switch}) {
    switches->addWidget(fm_switch);
    RecordHeadings(fm_switch, fm_label);
  }
  switches->addStretch();
  grid->addLayout(switches, 0, 1);
  QLabel* hold_label = MakeLabel(QStringLiteral("Set Hold on"));
  grid->addWidget(hold_label, 1, 0);
  QComboBox* hold =
      MakeComboBox(QStringLiteral("cbModelInputHoldSwitch"),
                   {QStringLiteral("FMod 1+2"), QStringLiteral("FMod 2"), QStringLiteral("Mix 1+2"),
                    QStringLiteral("Mix 2"), QStringLiteral("D/R"), QStringLiteral("Hold"),
                    QStringLiteral("Gear")});
  grid->addWidget(hold, 1, 1, Qt::AlignLeft);
  RecordHeadings(hold, hold_label);
  QLabel* flaps_label = MakeLabel(QStringLiteral("Switch flaps with"));
  grid->addWidget(flaps_label, 2, 0);
  QComboBox* flaps = MakeComboBox(QStringLiteral("cbModelInputFlapSwitch"),
                                  {QStringLiteral("FMD Switch"), QStringLiteral("MIX Switch")});
  grid->addWidget(flaps, 2, 1, Qt::AlignLeft);
  RecordHeadings(flaps, flaps_label);
  // The note sits in column 2 beside the flap choice. Column 2 takes the spare width, so the
  // combos keep their natural size.
  grid->addWidget(
      MakeNote(QStringLiteral("requires Modeltype Aero and Output->Flap function set to System")),
      2, 2);
  grid->setColumnStretch(2, 1);
  grid->setRowStretch(3, 1);
  return page;
}

// Builds one output channel panel with an Output combo and an Actuator combo. The token names the
// panel and the heading, while channel_token names the combos. For Flaps, the panel is
// "pnlModelOutputFlaps" but the combo is "cbModelOutputFlapChannel".
QFrame* OutputPanel(const QString& token, const QString& caption, const QString& channel_token,
                    const QStringList& output_items) {
  QFrame* panel = MakePanel(QStringLiteral("pnlModelOutput") + token);
  auto* grid = new QGridLayout(panel);
  QLabel* heading = MakeCaption(caption, QStringLiteral("lblModelOutput") + token);
  grid->addWidget(heading, 0, 0, 1, 2);
  AddLabelledControl(grid, 1, 0, MakeLabel(QStringLiteral("Output")),
                     MakeComboBox(QStringLiteral("cbModelOutput%1Channel").arg(channel_token),
                                  output_items, DesignedHandler::kComboboxDataChangedInhibitTest),
                     heading);
  // Every channel gets the same seven actuators; only the Output items differ between panels.
  AddLabelledControl(
      grid, 2, 0, MakeLabel(QStringLiteral("Actuator")),
      MakeComboBox(QStringLiteral("cbModelOutput%1Actuator").arg(channel_token),
                   {QStringLiteral("FMD"), QStringLiteral("MIX"), QStringLiteral("D/R"),
                    QStringLiteral("HOLD"), QStringLiteral("GEAR"), QStringLiteral("TRN"),
                    QStringLiteral("AUX2")}),
      heading);
  grid->setRowStretch(3, 1);
  return panel;
}

QWidget* OutputPage() {
  auto* page = new QWidget;
  auto* grid = new QGridLayout(page);
  // Gear and Aux2 share these items: "Gyro" is at index 2 and "Governor" at index 3.
  const QStringList gyro_items = {QStringLiteral("Inhibit"), QStringLiteral("Active"),
                                  QStringLiteral("Gyro"), QStringLiteral("Governor")};
  grid->addWidget(OutputPanel(QStringLiteral("Gear"), QStringLiteral("Gear"),
                              QStringLiteral("Gear"), gyro_items),
                  0, 0);
  // The two "not allowed" entries fill indexes 2 and 3, which Gear and Aux2 use for Gyro and
  // Governor. This puts "System" at index 4.
  grid->addWidget(
      OutputPanel(
          QStringLiteral("Flaps"), QStringLiteral("Flaps"), QStringLiteral("Flap"),
          {QStringLiteral("Inhibit"), QStringLiteral("Active"), QStringLiteral("not allowed"),
           QStringLiteral("not allowed"), QStringLiteral("System")}),
      0, 1);
  grid->addWidget(OutputPanel(QStringLiteral("Aux2"), QStringLiteral("Aux2"),
                              QStringLiteral("Aux2"), gyro_items),
                  0, 2);
  auto* flaps_notes = new QVBoxLayout;
  flaps_notes->addWidget(MakeNote(QStringLiteral("set flaps output to")));
  flaps_notes->addWidget(
      MakeNote(QStringLiteral("'Active' and select an actuator for manual flap control")));
  flaps_notes->addWidget(
      MakeNote(QStringLiteral("'System' and perform the setup at Function->Flap System")));
  // These notes sit in row 1, column 1, directly under the Flaps panel they describe.
  grid->addLayout(flaps_notes, 1, 1);
  auto* hints = new QVBoxLayout;
  hints->addWidget(MakeCaption(QStringLiteral("Hints:")));
  hints->addWidget(MakeNote(QStringLiteral(
      "Values in [brackets] cannot be selected. The output is assigned to another channel "
      "already.")));
  hints->addWidget(MakeNote(QStringLiteral(
      "A channel is disabled for setup, when it is used as mate in the wing dual channel "
      "settings.")));
  hints->addWidget(MakeNote(QStringLiteral(
      "Actuator selection is useless and therfore disabled, when channel output is set to "
      "'Inhibit'.")));
  // The hints span all three panel columns. Row 3 takes the spare height, so everything stays at
  // the top.
  grid->addLayout(hints, 2, 0, 1, 3);
  grid->setRowStretch(3, 1);
  return page;
}

// The swash type buttons come from the SwashTypeNames value list, in its order. Changing that list
// changes which button stands for which choice.
QWidget* SwashPage() {
  auto* page = new QWidget;
  auto* column = new QVBoxLayout(page);
  RadioGroup* swash =
      MakeRadioGroup(QStringLiteral("rgModelSwashType"), QStringLiteral(" Swash Type "),
                     ToStringList(ValueListEntries(ValueList::SwashTypeNames)),
                     DesignedHandler::kDataChangedImmediateRefresh);
  // Left alignment keeps the group at its natural width instead of stretching across the page.
  column->addWidget(swash, 0, Qt::AlignLeft);
  column->addStretch();
  return page;
}

// Builds the wing page: wing type, V-Tail, and five mate combos that share one item list, each
// with a note in column 2 naming when it applies.
QWidget* WingPage() {
  auto* page = new QWidget;
  auto* grid = new QGridLayout(page);
  // The mate list is built once and used by all five mate combos, so every mate choice offers the
  // same entries in the same order.
  const QStringList mate_items = ToStringList(ValueListEntries(ValueList::WingMateNames));
  AddLabelledControl(grid, 0, 0, MakeLabel(QStringLiteral("Wing Type")),
                     MakeComboBox(QStringLiteral("cbModelWingType"),
                                  ToStringList(ValueListEntries(ValueList::WingTypeNames)),
                                  DesignedHandler::kModelWingTypeChange));
  grid->addWidget(MakeCheckBox(QStringLiteral("cbModelWingVTail"), QStringLiteral("V-Tail"),
                               DesignedHandler::kDataChangedImmediateRefresh),
                  1, 1);
  grid->addWidget(MakeNote(QStringLiteral("requires WingType Normal or Flaperon")), 1, 2);
  struct MateRow {
    const char* label;
    const char* name;
    const char* note;
  };
  // Each row gives a label, a combo object name and a note. The twin throttle row has an empty
  // note.
  constexpr std::array<MateRow, 5> kMates = {{
      {"Elevator mate", "cbModelWingElevatorMate",
       "requires WingType Normal or Flaperon and V-Tail Inhibit"},
      {"Aileron mate", "cbModelWingAileronMate", "requires Wing Type Normal"},
      {"Rudder mate", "cbModelWingRudderMate", "requires V-Tail Inhibit"},
      {"Flaps mate", "cbModelWingFlapsMate",
       "requires WingType Normal or Delta and Flap function Active or System"},
      {"Throttle mate (Twin)", "cbModelWingTwin", ""},
  }};
  // Mate i lands in grid row i + 2, so Flaps mate (i = 3) takes row 5. The five rows fill rows 2
  // to 6, just below V-Tail in row 1 and above the hint in row 7.
  for (int i = 0; i < static_cast<int>(kMates.size()); ++i) {
    AddLabelledControl(grid, i + 2, 0, MakeLabel(QLatin1String(kMates[i].label)),
                       MakeComboBox(QLatin1String(kMates[i].name), mate_items,
                                    DesignedHandler::kComboboxDataChangedInhibitTest));
    grid->addWidget(MakeNote(QLatin1String(kMates[i].note)), i + 2, 2);
  }
  grid->addWidget(MakeCaption(QStringLiteral("Hint:")), 7, 0, Qt::AlignTop);
  grid->addWidget(MakeNote(QStringLiteral(
                      "Values in [brackets] cannot be selected. The desired mate channel's "
                      "output is either not set to Inhibit or the channel is already assigned "
                      "as another mate.")),
                  7, 1, 1, 2);
  grid->setColumnStretch(2, 1);
  grid->setRowStretch(8, 1);
  return page;
}

}  // namespace

// Adds the six model pages to the tab widget in the order shown, each under its object name. "&&"
// shows one literal ampersand in the tab text, since a single "&" would mark a mnemonic.
void AddModelPages(QTabWidget* pc_model) {
  AddTabPage(pc_model, QStringLiteral("tsModelNameType"), QStringLiteral("Name, Type && Fix ID"),
             [] { return NameTypePage(); });
  AddTabPage(pc_model, QStringLiteral("tsModelStep"), QStringLiteral("Stick Trim"),
             [] { return TrimPage(); });
  AddTabPage(pc_model, QStringLiteral("tsModelInput"), QStringLiteral("Input"),
             [] { return InputPage(); });
  AddTabPage(pc_model, QStringLiteral("tsModelOutput"), QStringLiteral("Output"),
             [] { return OutputPage(); });
  AddTabPage(pc_model, QStringLiteral("tsModelSwash"), QStringLiteral("Swash"),
             [] { return SwashPage(); });
  AddTabPage(pc_model, QStringLiteral("tsModelWing"), QStringLiteral("Wing"),
             [] { return WingPage(); });
}

}  // namespace trimwell
