// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#ifndef TRIMWELL_BINDING_CONTROL_BINDER_H_
#define TRIMWELL_BINDING_CONTROL_BINDER_H_

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "core/field_value.h"
#include "core/model_record.h"

class QLabel;
class QWidget;

namespace trimwell {

// The class of a control that carries a field value.
enum class ControlKind {
  kNone,
  kFloatSpinEdit,
  kSpinEdit,
  kCheckBox,
  kRadioGroup,
  kComboBox,
  kEdit,
  kCheckGroup
};

struct ControlAdapter;

// Binds a widget tree to the data dictionary by the control names the dictionary gives: finds
// the controls, moves a record into them and builds a record from them, and keeps the hints and
// accessible names of the bound controls. It knows nothing of the window around the tree.
class ControlBinder : public QObject {
  Q_OBJECT

 public:
  // Indexes root and its named descendants once; the tree must be complete.
  explicit ControlBinder(QWidget* root, QObject* parent = nullptr);

  // ASCII letters compared without regard to case; null when there is none.
  [[nodiscard]] QWidget* FindControl(const QString& name) const;
  void SetControlEnabledByName(const QString& name, bool enabled);

  // Binds every descriptor that names a control, sets up the hints, and connects the change
  // event of each bound control that has no designed handler to data_changed, run in the context
  // of receiver (the binder itself when null). Gives the names it found no control for, in
  // dictionary order.
  QStringList InitControls(const std::function<void()>& data_changed, QObject* receiver = nullptr);

  // Puts every field of the record into its control, those of both model types.
  void RefreshControls(const ModelRecord& record);
  // A complete record of the model type the controls show, with magic and checksum.
  void StoreControls(ModelRecord& record) const;
  // The model type radio group's choice.
  [[nodiscard]] ModelType ControlsModelType() const;

  // Each bound control is announced by its field's name for the model type, and described by its
  // range hint. A combo box is named through a hidden label that has it as buddy, since the
  // accessibility bridge on Linux names a combo box by its current text.
  void UpdateAccessibleNames(ModelType model_type);

  // The control bound to each descriptor, in dictionary order; null where none is.
  [[nodiscard]] const std::vector<QWidget*>& ControlByDescriptor() const {
    return control_by_descriptor_;
  }

  [[nodiscard]] static ControlKind KindOf(const QWidget* control);
  [[nodiscard]] static std::optional<FieldValue> GetControlValue(const QWidget* control);
  static void SetControlValue(QWidget* control, const FieldValue& value);
  // Runs handler on the change event of the control's class (for a check group: an item click).
  static void ConnectChange(QWidget* control, QObject* context, std::function<void()> handler);
  // "Range: min..max" after the edit's limits now; the accessible description follows.
  static void UpdateRangeHint(QWidget* control);

 signals:
  // A bound control with a hint took the focus (the hint) or lost it (empty text).
  void hintChanged(const QString& hint);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QHash<QString, QWidget*> controls_by_name_;
  std::vector<QWidget*> control_by_descriptor_;
  std::vector<const ControlAdapter*> adapter_by_descriptor_;
  QWidget* model_type_control_ = nullptr;
  QHash<const QWidget*, QLabel*> name_labels_;
};

}  // namespace trimwell

#endif  // TRIMWELL_BINDING_CONTROL_BINDER_H_
