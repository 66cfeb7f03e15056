// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include "window/new_model_wizard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include "binding/window_text_walk.h"
#include "core/value_lists.h"
#include "pages/rules/channel_map.h"

namespace trimwell {
namespace {

using rules::Flaps;
using rules::ModelChoices;
using rules::Slot;
using rules::SlotChoice;

// The view is not null-terminated, so its size is passed explicitly; the bytes are read as UTF-8.
QString FromView(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The items carry no data, so the current index is the value: swash, wing and flaps are read and
// set by index.
QComboBox* MakeCombo(QWidget* parent, const char* name, const QStringList& items) {
  auto* combo = new QComboBox(parent);
  combo->setObjectName(QLatin1String(name));
  combo->addItems(items);
  return combo;
}

// Shows an item as selectable or, framed in brackets, as not; the plan decides which.
void SetItemOffered(QComboBox* combo, int index, bool offered) {
  // The plain text is kept under Qt::UserRole + 1 the first time an item is touched, so that calls
  // can repeat. "Gear" becomes "[Gear]" and then "Gear" again, never "[[Gear]]". Qt::UserRole
  // itself holds the item's data (the Slot), so it is left alone. A combo whose model is not a
  // QStandardItemModel is not changed.
  auto* model = qobject_cast<QStandardItemModel*>(combo->model());
  QStandardItem* item = model != nullptr ? model->item(index) : nullptr;
  if (item == nullptr) return;
  QString text = item->data(Qt::UserRole + 1).toString();
  if (text.isEmpty()) {
    text = item->text();
    item->setData(text, Qt::UserRole + 1);
  }
  item->setText(offered ? text : QStringLiteral("[%1]").arg(text));
  item->setEnabled(offered);
}

void SelectData(QComboBox* combo, int value) {
  // A value that no item carries (index -1) leaves the selection as it is. Setting the index only
  // when it differs avoids a currentIndexChanged that changes nothing.
  const int index = combo->findData(value);
  if (index >= 0 && combo->currentIndex() != index) combo->setCurrentIndex(index);
}

}  // namespace

// The choices start from the helicopter defaults, which matches the Helicopter button that the
// type page checks. ShowChoices comes last because it needs every page's widgets.
NewModelWizard::NewModelWizard(QWidget* parent) : QWizard(parent) {
  setObjectName(QStringLiteral("frmNewModelWizard"));
  setWindowTitle(QStringLiteral("New model"));
  setWizardStyle(QWizard::ClassicStyle);
  setOption(QWizard::NoBackButtonOnStartPage);
  choices_ = rules::DefaultChoices(ModelType::Heli);
  setPage(kTypePage, CreateTypePage());
  setPage(kHeliPage, CreateHeliPage());
  setPage(kAeroPage, CreateAeroPage());
  setPage(kSummaryPage, CreateSummaryPage());
  ShowChoices();
}

int NewModelWizard::nextId() const {
  // The type page branches on the checked button. Both type pages lead to the summary page, and -1
  // after it makes the summary page the last one, the page that offers Finish.
  switch (currentId()) {
    case kTypePage:
      return heli_->isChecked() ? kHeliPage : kAeroPage;
    case kHeliPage:
    case kAeroPage:
      return kSummaryPage;
    default:
      return -1;
  }
}

QWizardPage* NewModelWizard::CreateTypePage() {
  auto* page = new QWizardPage;
  page->setObjectName(QStringLiteral("tsWizardType"));
  page->setTitle(QStringLiteral("Model type"));
  page->setSubTitle(QStringLiteral("A helicopter or a fixed-wing model."));
  heli_ = new QRadioButton(QStringLiteral("&Helicopter"), page);
  heli_->setObjectName(QStringLiteral("rbWizardHeli"));
  aero_ = new QRadioButton(QStringLiteral("&Wing (Aero)"), page);
  aero_->setObjectName(QStringLiteral("rbWizardAero"));
  heli_->setChecked(true);
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(heli_);
  layout->addWidget(aero_);
  layout->addStretch();
  connect(heli_, &QRadioButton::toggled, this, [this] {
    // A new type starts from that type's defaults.
    if (showing_) return;
    choices_ = rules::DefaultChoices(heli_->isChecked() ? ModelType::Heli : ModelType::Aero);
    ShowChoices();
  });
  return page;
}

QComboBox* NewModelWizard::AddSlotCombo(const char* name, bool with_flap) {
  // Each item carries its Slot as data, because with_flap shifts the later items: Aux2 is index 2
  // without Flap and index 3 with it. So slots are read by data, never by index. The combo gets
  // its parent when a form adds it as a row.
  auto* combo = new QComboBox;
  combo->setObjectName(QLatin1String(name));
  combo->addItem(QStringLiteral("none"), static_cast<int>(Slot::kNone));
  combo->addItem(QStringLiteral("Gear"), static_cast<int>(Slot::kGear));
  if (with_flap) combo->addItem(QStringLiteral("Flap"), static_cast<int>(Slot::kFlap));
  combo->addItem(QStringLiteral("Aux2"), static_cast<int>(Slot::kAux2));
  connect(combo, &QComboBox::currentIndexChanged, this, &NewModelWizard::ChoicesChanged);
  return combo;
}

QWizardPage* NewModelWizard::CreateHeliPage() {
  auto* page = new QWizardPage;
  page->setObjectName(QStringLiteral("tsWizardHeli"));
  page->setTitle(QStringLiteral("Helicopter"));
  page->setSubTitle(QStringLiteral("Swash, gyro and governor. A channel carries one of them."));
  QStringList swash_names;
  for (std::string_view name : ValueListEntries(ValueList::SwashTypeNames)) {
    swash_names.append(FromView(name));
  }
  swash_ = MakeCombo(page, "cbWizardSwash", swash_names);
  connect(swash_, &QComboBox::currentIndexChanged, this, &NewModelWizard::ChoicesChanged);
  // The helicopter's slot combos offer no Flap item.
  heli_gyro_ = AddSlotCombo("cbWizardHeliGyro", false);
  governor_ = AddSlotCombo("cbWizardGovernor", false);
  throttle_hold_ = new QCheckBox(QStringLiteral("&Throttle Hold"), page);
  throttle_hold_->setObjectName(QStringLiteral("cbWizardThrottleHold"));
  fm_trims_ = new QCheckBox(QStringLiteral("Trim values by flight &mode"), page);
  fm_trims_->setObjectName(QStringLiteral("cbWizardFMTrims"));
  for (QCheckBox* box : {throttle_hold_, fm_trims_}) {
    connect(box, &QCheckBox::toggled, this, &NewModelWizard::ChoicesChanged);
  }
  auto* form = new QFormLayout(page);
  form->addRow(QStringLiteral("&Swash type:"), swash_);
  form->addRow(QStringLiteral("&Gyro on:"), heli_gyro_);
  form->addRow(QStringLiteral("G&overnor on:"), governor_);
  form->addRow(throttle_hold_);
  form->addRow(fm_trims_);
  return page;
}

QWizardPage* NewModelWizard::CreateAeroPage() {
  auto* page = new QWizardPage;
  page->setObjectName(QStringLiteral("tsWizardAero"));
  page->setTitle(QStringLiteral("Wing"));
  page->setSubTitle(QStringLiteral(
      "Wing, flaps and second servos. A second servo needs a channel nothing else uses."));
  QStringList wing_names;
  for (std::string_view name : ValueListEntries(ValueList::WingTypeNames)) {
    wing_names.append(FromView(name));
  }
  wing_ = MakeCombo(page, "cbWizardWingType", wing_names);
  connect(wing_, &QComboBox::currentIndexChanged, this, &NewModelWizard::ChoicesChanged);
  v_tail_ = new QCheckBox(QStringLiteral("&V-Tail"), page);
  v_tail_->setObjectName(QStringLiteral("cbWizardVTail"));
  connect(v_tail_, &QCheckBox::toggled, this, &NewModelWizard::ChoicesChanged);
  // The item order is the order of Flaps: ReadPages and ShowChoices cast between index and Flaps
  // directly.
  flaps_ = MakeCombo(page, "cbWizardFlaps",
                     {QStringLiteral("none"), QStringLiteral("manual: Flap channel on an actuator"),
                      QStringLiteral("Flap System")});
  connect(flaps_, &QComboBox::currentIndexChanged, this, &NewModelWizard::ChoicesChanged);
  aileron_mate_ = AddSlotCombo("cbWizardAileronMate", true);
  elevator_mate_ = AddSlotCombo("cbWizardElevatorMate", true);
  rudder_mate_ = AddSlotCombo("cbWizardRudderMate", true);
  twin_ = AddSlotCombo("cbWizardTwin", true);
  aero_gyro_ = AddSlotCombo("cbWizardAeroGyro", false);
  auto* form = new QFormLayout(page);
  form->addRow(QStringLiteral("Wing &type:"), wing_);
  form->addRow(v_tail_);
  form->addRow(QStringLiteral("&Flaps:"), flaps_);
  form->addRow(QStringLiteral("Second &aileron servo:"), aileron_mate_);
  form->addRow(QStringLiteral("Second &elevator servo:"), elevator_mate_);
  form->addRow(QStringLiteral("Second &rudder servo:"), rudder_mate_);
  form->addRow(QStringLiteral("Twin engine (throttle &mate):"), twin_);
  form->addRow(QStringLiteral("&Gyro on:"), aero_gyro_);
  return page;
}

QWizardPage* NewModelWizard::CreateSummaryPage() {
  auto* page = new QWizardPage;
  page->setObjectName(QStringLiteral("tsWizardSummary"));
  page->setTitle(QStringLiteral("Name and channels"));
  page->setSubTitle(
      QStringLiteral("Finish creates the model; it stays unsaved until you save it."));
  name_ = new QLineEdit(page);
  name_->setObjectName(QStringLiteral("edWizardName"));
  // What the transmitter's name holds, as the name edit of the Model page and trimwell-cli take
  // it: anything else is not taken, and the hint beside the field says why.
  name_->setMaxLength(5);
  // Lower-case letters pass the validator; the textEdited handler turns them into capitals.
  name_->setValidator(new QRegularExpressionValidator(
      QRegularExpression(QStringLiteral("[0-9A-Za-z+\\- ]{0,5}")), name_));
  name_hint_ = new QLabel(
      QStringLiteral("Up to 5 characters: A-Z, 0-9, +, - and space; letters become capitals"),
      page);
  name_hint_->setObjectName(QStringLiteral("lblWizardNameHint"));
  name_hint_->setWordWrap(true);
  // The same words as the field's description, for a screen reader.
  name_->setToolTip(name_hint_->text());
  connect(name_, &QLineEdit::inputRejected, this, [this] {
    // A character or a paste the name cannot hold was not taken (or cut): the hint stands out.
    QFont font = name_hint_->font();
    font.setBold(true);
    name_hint_->setFont(font);
  });
  // textEdited comes only from the user's typing, not from setText, so the upper-casing does not
  // call itself again. setText moves the cursor to the end, so the old position is put back. Every
  // character the validator takes keeps its length in upper case, so that position stays valid.
  connect(name_, &QLineEdit::textEdited, this, [this](const QString& text) {
    // The transmitter knows upper case only, as the name edit of the Model page.
    if (text != text.toUpper()) {
      const int cursor = name_->cursorPosition();
      name_->setText(text.toUpper());
      name_->setCursorPosition(cursor);
    }
    ChoicesChanged();
  });
  map_ = new QLabel(page);
  map_->setObjectName(QStringLiteral("lblWizardChannelMap"));
  MarkAsShowingData(*map_);
  map_->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
  // Keyboard focus lets the &Channels mnemonic and Tab reach the map, so its text can be selected
  // and read.
  map_->setFocusPolicy(Qt::StrongFocus);
  auto* form = new QFormLayout(page);
  auto* name_row = new QHBoxLayout;
  name_row->addWidget(name_);
  name_row->addWidget(name_hint_, 1);
  // A row of a layout gets no buddy from the form; the label's key must reach the field.
  auto* name_label = new QLabel(QStringLiteral("Model &name:"), page);
  name_label->setBuddy(name_);
  form->addRow(name_label, name_row);
  auto* map_label = new QLabel(QStringLiteral("&Channels:"), page);
  map_label->setBuddy(map_);
  form->addRow(map_label, map_);
  return page;
}

ModelChoices NewModelWizard::ReadPages() const {
  // Starting from choices_ keeps the fields that this page does not read. Only the page of the
  // current type is read, so the other type's settings keep their values, and choices_ also
  // provides the type.
  ModelChoices c = choices_;
  const auto slot = [](const QComboBox* combo) {
    return static_cast<Slot>(combo->currentData().toInt());
  };
  // The name is upper-cased again here, besides the upper-casing in the edit handler.
  c.name = name_->text().toUpper().toStdString();
  if (c.type == ModelType::Heli) {
    c.swash = swash_->currentIndex();
    c.gyro = slot(heli_gyro_);
    c.governor = slot(governor_);
    c.throttle_hold = throttle_hold_->isChecked();
    c.fm_trims = fm_trims_->isChecked();
  } else {
    c.wing = wing_->currentIndex();
    c.v_tail = v_tail_->isChecked();
    c.flaps = static_cast<Flaps>(flaps_->currentIndex());
    c.aileron_mate = slot(aileron_mate_);
    c.elevator_mate = slot(elevator_mate_);
    c.rudder_mate = slot(rudder_mate_);
    c.twin = slot(twin_);
    c.gyro = slot(aero_gyro_);
  }
  return c;
}

// Every signal that ShowChoices raises through setCurrentIndex or setChecked lands here, so the
// guard stops that loop.
void NewModelWizard::ChoicesChanged() {
  if (showing_) return;
  // The widgets then show what rules::Settled returns from the pages' values, which can differ
  // from what the user picked.
  choices_ = rules::Settled(ReadPages());
  ShowChoices();
}

void NewModelWizard::ShowSlot(QComboBox* combo, SlotChoice which) {
  // Every item is marked offered or bracketed by rules::Offered for this choice. Then the slot
  // that choices_ holds is selected, whether or not its item is offered.
  for (int i = 0; i < combo->count(); ++i) {
    SetItemOffered(combo, i,
                   rules::Offered(choices_, which, static_cast<Slot>(combo->itemData(i).toInt())));
  }
  SelectData(combo, static_cast<int>(rules::SlotOf(choices_, which)));
}

void NewModelWizard::ShowChoices() {
  // showing_ stays set for the whole refresh, so the widget changes below never feed back into
  // choices_.
  showing_ = true;
  const ModelChoices& c = choices_;
  const bool heli = c.type == ModelType::Heli;
  heli_->setChecked(heli);
  aero_->setChecked(!heli);
  // Only the page of the current type is refreshed; the other page keeps its last values until the
  // type changes.
  if (heli) {
    // A swash choice with no value shows the first item.
    swash_->setCurrentIndex(c.swash.value_or(0));
    ShowSlot(heli_gyro_, SlotChoice::kGyro);
    ShowSlot(governor_, SlotChoice::kGovernor);
    throttle_hold_->setChecked(c.throttle_hold);
    fm_trims_->setChecked(c.fm_trims);
  } else {
    wing_->setCurrentIndex(c.wing.value_or(rules::kNormalWing));
    v_tail_->setChecked(c.v_tail);
    // A checked V-tail stays enabled even when it is not offered, so it can still be cleared.
    v_tail_->setEnabled(c.v_tail || rules::OfferedVTail(c));
    for (int i = 0; i < flaps_->count(); ++i) {
      SetItemOffered(flaps_, i, rules::OfferedFlaps(c, static_cast<Flaps>(i)));
    }
    // The flaps choice is selected even if its item is shown in brackets; the disabled item only
    // keeps the user from picking it.
    flaps_->setCurrentIndex(static_cast<int>(c.flaps));
    ShowSlot(aileron_mate_, SlotChoice::kAileronMate);
    ShowSlot(elevator_mate_, SlotChoice::kElevatorMate);
    ShowSlot(rudder_mate_, SlotChoice::kRudderMate);
    ShowSlot(twin_, SlotChoice::kTwin);
    ShowSlot(aero_gyro_, SlotChoice::kGyro);
  }
  QStringList lines;
  // The channel map is rebuilt on every change from a record built from the settled choices, so
  // the summary page shows what the current choices give.
  for (const std::string& line : rules::ChannelMap(rules::BuildRecord(c), &TranslatedName)) {
    lines.append(QString::fromStdString(line));
  }
  map_->setText(lines.join(QLatin1Char('\n')));
  showing_ = false;
}

}  // namespace trimwell
