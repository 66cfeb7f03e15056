// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#ifndef TRIMWELL_BINDING_CONTROL_BINDER_H_
#define TRIMWELL_BINDING_CONTROL_BINDER_H_

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/field_value.h"
#include "core/model_record.h"

class QLabel;
class QWidget;

namespace trimwell {

class DeferredPage;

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
//
// Pages of the tree that are not built yet have no controls: for each of their bound controls
// the binder keeps the value the control would hold, so a record stored from the tree is the
// same whether a page was built or not. A page built later is indexed, bound and filled from
// those values (IndexPage, FillPage, ConnectPage) before it shows.
class ControlBinder : public QObject {
  Q_OBJECT

 public:
  // Indexes root and its named descendants, and remembers the deferred pages not built yet.
  explicit ControlBinder(QWidget* root, QObject* parent = nullptr);

  // ASCII letters compared without regard to case; null when there is none. A control on a page
  // not built yet is made by building pages in the order of the tree until one has it.
  [[nodiscard]] QWidget* FindControl(const QString& name) const;
  // The same among the pages built so far; nothing is built.
  [[nodiscard]] QWidget* FindBuiltControl(const QString& name) const;
  [[nodiscard]] bool HasUnbuiltPages() const;
  // Builds every page not built yet.
  void BuildAllPages() const;

  // A page was built: its named widgets join the index and, once InitControls has run, its
  // controls are bound (hints, accessible names, the list names of drop-downs).
  void IndexPage(QWidget* page);
  // Puts the values kept for the page's controls into them.
  void FillPage(const QWidget* page);
  // Connects the change events of the page's controls as InitControls does.
  void ConnectPage(const QWidget* page);

  // The descriptors that name the control of that name, in dictionary order; null for a control
  // no descriptor names.
  [[nodiscard]] const std::vector<std::size_t>* DescriptorsNaming(const QString& name) const;
  // The value kept for such a control while its page is not built (0 for a text or a control the
  // binder keeps nothing for), and a value set for it by the rules.
  [[nodiscard]] double UnbuiltValue(const std::vector<std::size_t>& descriptors) const;
  void SetUnbuiltValue(const std::vector<std::size_t>& descriptors, double value);
  // Changes whenever built pages join the index, so a name not found can be looked up again.
  [[nodiscard]] int IndexGeneration() const { return index_generation_; }
  void SetControlEnabledByName(const QString& name, bool enabled);

  // Binds every descriptor that names a control, sets up the hints, and connects the change
  // event of each bound control that has no designed handler to data_changed, run in the context
  // of receiver (the binder itself when null). Gives the names it found no control for, in
  // dictionary order.
  QStringList InitControls(const std::function<void()>& data_changed, QObject* receiver = nullptr);

  // Puts every field of the record into its control, those of both model types. A record with a
  // value that a control on a page not built yet could not hold builds every page first, so the
  // control brings it into its range as it would have.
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
  void Index(QWidget* widget);
  // Binds the descriptor to the control; gives whether the control was new to the binding.
  bool BindDescriptor(std::size_t descriptor, QWidget* control,
                      std::vector<const QWidget*>& set_up);
  void ConnectControl(QWidget* control);
  // The field's value as its control would show it for the record.
  [[nodiscard]] static FieldValue ShownValue(const ModelRecord& record, std::size_t descriptor);
  // Keeps the values for the controls not built yet; gives whether one of them is a value its
  // control would bring into its range.
  bool KeepUnbuiltValues(const ModelRecord& record);

  QHash<QString, QWidget*> controls_by_name_;
  std::vector<QWidget*> control_by_descriptor_;
  std::vector<const ControlAdapter*> adapter_by_descriptor_;
  QWidget* model_type_control_ = nullptr;
  QHash<const QWidget*, QLabel*> name_labels_;
  QList<QPointer<DeferredPage>> unbuilt_pages_;
  // The descriptors naming each control, in dictionary order, by the control's name in lower
  // case; made once, as the dictionary never changes.
  [[nodiscard]] const std::unordered_map<std::string, std::vector<std::size_t>>& NamedControls()
      const;

  // For the descriptors whose control is on a page not built yet: the value that control would
  // hold (the same for every descriptor naming it), kept by descriptor so a store per keystroke
  // looks up nothing by name.
  std::vector<std::optional<FieldValue>> unbuilt_values_;
  // What InitControls was given, for the pages built after it.
  bool bound_ = false;
  std::function<void()> data_changed_;
  QObject* receiver_ = nullptr;
  ModelType named_type_ = ModelType::Heli;
  int index_generation_ = 0;
};

}  // namespace trimwell

#endif  // TRIMWELL_BINDING_CONTROL_BINDER_H_
