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
#include "pages/rules/shown_record.h"

class QLabel;
class QWidget;

namespace trimwell {

class DeferredPage;

struct ControlAdapter;

// Binds a widget tree to the data dictionary by the control names the dictionary gives: finds
// the controls, shows the record's values in them, writes each change of a control into the
// record's fields that control edits, and keeps the hints and accessible names of the bound
// controls. It knows nothing of the window around the tree.
//
// The values live in the shown records, never in the widgets alone: a page not built yet has no
// controls and needs nothing kept for it. Whoever sets up a subtree of the tree (the start's, a
// page built later) binds it, fills it and connects it (Bind, Fill, ConnectChanges) alike.
class ControlBinder : public QObject {
  Q_OBJECT

 public:
  // Indexes root and its named descendants, and remembers the deferred pages not built yet. The
  // controls show records and write into them.
  ControlBinder(QWidget* root, rules::ShownRecords& records, QObject* parent = nullptr);

  // ASCII letters compared without regard to case; null when there is none (an empty name names
  // none). A control on a page not built yet is made by building the page that holds it, as the
  // page model says.
  [[nodiscard]] QWidget* FindControl(const QString& name) const;
  // The same among the pages built so far; nothing is built.
  [[nodiscard]] QWidget* FindBuiltControl(const QString& name) const;
  // Builds every page not built yet.
  void BuildAllPages() const;

  // A page was built: its named widgets join the index, so they are found by name.
  void IndexPage(QWidget* page);

  [[nodiscard]] rules::ShownRecords& records() { return records_; }
  [[nodiscard]] const rules::ShownRecords& records() const { return records_; }
  // Changes whenever built pages join the index, so a name not found can be looked up again.
  [[nodiscard]] int IndexGeneration() const { return index_generation_; }
  void SetControlEnabledByName(const QString& name, bool enabled);

  // Binds each descriptor whose control is within subtree (the subtree itself or inside it): the
  // list names of a drop-down, the range hint, the accessible name and description.
  void Bind(const QWidget& subtree);
  // Puts the shown records' values into the bound controls within subtree; their changes
  // meanwhile write nothing.
  void Fill(const QWidget& subtree);
  // The change event of each bound control within subtree writes its value into the record
  // first; then, for a control that has no designed handler, data_changed runs in the context of
  // receiver (the binder itself when null).
  void ConnectChanges(const QWidget& subtree, const std::function<void()>& data_changed,
                      QObject* receiver);
  // The dictionary's control names that no bound control carries, in dictionary order; a name
  // not found while pages wait to be built is not missing yet.
  [[nodiscard]] QStringList MissingControls() const;

  // Puts the shown records' values into every built control, those of both model types. The
  // controls' changes meanwhile write nothing: the record already holds what they show.
  void RefreshControls();
  // The control's value, now changed, into each field it edits; nothing for a control no field
  // names or while values go into the controls. Its change event does it; whoever sets a control
  // whose class reports only changes by hand (a switch group) does it too.
  void WriteControl(const QWidget* control);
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
  [[nodiscard]] bool HasUnbuiltPages() const;
  void Index(QWidget* widget);
  // Binds the descriptor to the control; gives whether the control was new to the binding.
  bool BindDescriptor(std::size_t descriptor, QWidget* control);
  void ShowInControl(QWidget* control);

  QHash<QString, QWidget*> controls_by_name_;
  std::vector<QWidget*> control_by_descriptor_;
  std::vector<const ControlAdapter*> adapter_by_descriptor_;
  QHash<const QWidget*, QLabel*> name_labels_;
  QList<QPointer<DeferredPage>> unbuilt_pages_;
  rules::ShownRecords& records_;
  // Each bound control once, in the order it was bound.
  std::vector<QWidget*> bound_controls_;
  // The descriptors each bound control edits, so a change looks up nothing by name.
  QHash<const QWidget*, const std::vector<std::size_t>*> descriptors_of_;
  // Set while values go into the controls.
  bool filling_ = false;
  ModelType named_type_ = ModelType::Heli;
  int index_generation_ = 0;
};

}  // namespace trimwell

#endif  // TRIMWELL_BINDING_CONTROL_BINDER_H_
