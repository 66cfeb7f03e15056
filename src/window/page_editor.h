// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#ifndef TRIMWELL_WINDOW_PAGE_EDITOR_H_
#define TRIMWELL_WINDOW_PAGE_EDITOR_H_

#include <QObject>
#include <QStringList>
#include <memory>

#include "core/model_record.h"
#include "window/model_document.h"

class QComboBox;

namespace trimwell {

class CheckGroup;
class EditorDialogs;
class EditorOpener;
class PageSet;

// Edits the document through the pages: puts its records into the controls, turns every change
// of a control into an edit of the document, and runs the page rules while nothing half-done can
// be seen. The change handlers keep the names the pages' controls are designed with.
class PageEditor : public QObject, public RecordView {
  Q_OBJECT

 public:
  PageEditor(PageSet& pages, ModelDocument& document, EditorDialogs& editor_dialogs,
             QObject* parent = nullptr);
  ~PageEditor() override;

  // Binds the pages and connects every control's change event to its handler. Gives the names of
  // the dictionary that no control carries.
  QStringList InitControls();
  // Wires the controls inside within to the handlers their design names: a step of setting up the
  // pages, after their binding.
  void ConnectDesignedHandlers(const QWidget& within);

  Shown ShowRecord(const ModelRecord& record, RecordOrigin origin) override;
  // Puts values from elsewhere (another model's) into the controls as one edit by source: the rules
  // of the page in view follow as they do for a change by hand, and the document notes one step.
  void EditRecord(const ModelRecord& record, const QObject* source);
  // The rules of the page in view, unless a record is going in or the rules are running already.
  void RefreshActivePage();

  void DataChanged();
  void DataChangedImmediateRefresh();
  void ComboboxDataChangedInhibitTest(QComboBox* combo_box);
  void cgSwitchAlwaysOnItemClick(CheckGroup* group, int index);
  void cbModelWingTypeChange();
  void edFunctionTimerTimeChange();
  void rgModelNameTypeClick();

 signals:
  // Before a record goes into the controls, and when the model type changes by hand: the lists
  // follow the type.
  void modelTypeShowing(ModelType model_type, bool whole_record);
  // The controls hold other values now.
  void controlsChanged();

 private:
  void ModelTypeShown(ModelType model_type);

  PageSet& pages_;
  ModelDocument& document_;
  std::unique_ptr<EditorOpener> editor_opener_;
  // Set while a record is being shown, its rules included: the controls' changes are not edits.
  bool refreshing_ = false;
  // Set while the record's values go into the controls: their change events must not run rules
  // or corrections on half-filled controls.
  bool filling_ = false;
  // Set while the rules of the page in view run, so a value a rule sets does not run them again
  // from within.
  bool running_rules_ = false;
  ModelType accessible_names_type_ = ModelType::Both;
};

}  // namespace trimwell

#endif  // TRIMWELL_WINDOW_PAGE_EDITOR_H_
