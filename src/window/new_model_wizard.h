// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#ifndef TRIMWELL_WINDOW_NEW_MODEL_WIZARD_H_
#define TRIMWELL_WINDOW_NEW_MODEL_WIZARD_H_

#include <QWizard>

#include "pages/rules/model_plan.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace trimwell {

// A new model in a few steps: the model type, then the Heli's swash and gyro or the Aero's wing,
// flaps and second servos, then its name and channel map. Every change is settled by the plan at
// once, and a choice the editor would not keep is shown in brackets and cannot be chosen, so
// Finish always has sound choices.
class NewModelWizard : public QWizard {
  Q_OBJECT

 public:
  enum PageId { kTypePage, kHeliPage, kAeroPage, kSummaryPage };

  explicit NewModelWizard(QWidget* parent = nullptr);

  // The settled choices the pages show now.
  [[nodiscard]] const rules::ModelChoices& Choices() const { return choices_; }
  [[nodiscard]] int nextId() const override;

 private:
  QWizardPage* CreateTypePage();
  QWizardPage* CreateHeliPage();
  QWizardPage* CreateAeroPage();
  QWizardPage* CreateSummaryPage();
  QComboBox* AddSlotCombo(const char* name, bool with_flap);

  // Reads the pages, settles the choices, and shows the result: values, what may be chosen and
  // the channel map.
  void ChoicesChanged();
  [[nodiscard]] rules::ModelChoices ReadPages() const;
  void ShowChoices();
  void ShowSlot(QComboBox* combo, rules::SlotChoice which);

  rules::ModelChoices choices_;
  bool showing_ = false;

  QRadioButton* heli_ = nullptr;
  QRadioButton* aero_ = nullptr;
  QComboBox* swash_ = nullptr;
  QComboBox* heli_gyro_ = nullptr;
  QComboBox* governor_ = nullptr;
  QCheckBox* throttle_hold_ = nullptr;
  QCheckBox* fm_trims_ = nullptr;
  QComboBox* wing_ = nullptr;
  QCheckBox* v_tail_ = nullptr;
  QComboBox* flaps_ = nullptr;
  QComboBox* aileron_mate_ = nullptr;
  QComboBox* elevator_mate_ = nullptr;
  QComboBox* rudder_mate_ = nullptr;
  QComboBox* twin_ = nullptr;
  QComboBox* aero_gyro_ = nullptr;
  QLineEdit* name_ = nullptr;
  QLabel* name_hint_ = nullptr;  // beside the name: what a model name can hold
  QLabel* map_ = nullptr;
};

}  // namespace trimwell

#endif  // TRIMWELL_WINDOW_NEW_MODEL_WIZARD_H_
