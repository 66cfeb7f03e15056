// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#ifndef TRIMWELL_WINDOW_MODEL_DOCUMENT_H_
#define TRIMWELL_WINDOW_MODEL_DOCUMENT_H_

#include <QObject>
#include <QString>
#include <vector>

#include "core/model_record.h"
#include "core/record_history.h"
#include "pages/rules/shown_record.h"

namespace trimwell {

// What shows the document's record to the user: the editor's pages.
class RecordView {
 public:
  struct Shown {
    // What the view holds once its rules have settled.
    ModelRecord record{};
    // A rule of the view had to change a value the record holds (a mate the wing cannot have).
    bool changed_by_rules = false;
  };
  virtual ~RecordView() = default;
  virtual Shown ShowRecord(const ModelRecord& record, RecordOrigin origin) = 0;
};

// The model being edited: the working record (what was loaded, created or last saved), its file,
// the record being edited (the shown records: the record of each model type as the controls
// hold it, which they write their fields into), whether it differs from the working record, and
// the undo history of those changes. The document learns of edits through NoteEdit and puts
// history states and new records into the view, which shows them.
class ModelDocument : public QObject {
  Q_OBJECT

 public:
  explicit ModelDocument(QObject* parent = nullptr);

  // The view the records go into; without one a record shows as it is.
  void SetView(RecordView* view) { view_ = view; }

  [[nodiscard]] const ModelRecord& Record() const { return record_; }
  [[nodiscard]] const QString& FileName() const { return file_name_; }
  [[nodiscard]] bool Modified() const { return modified_; }
  [[nodiscard]] const RecordHistory& History() const { return history_; }
  // The record being edited, as the controls hold it; the view's controls write into it.
  [[nodiscard]] rules::ShownRecords& Shown() { return shown_; }
  [[nodiscard]] const rules::ShownRecords& Shown() const { return shown_; }
  // The values of the working record that their controls cannot show as they are (beyond the
  // range, off the step), found once as it came in or was saved.
  [[nodiscard]] const std::vector<rules::ValueNotShown>& ValuesNotShown() const {
    return not_shown_;
  }

  // The one way a model is replaced (New, Load, Reload, Import text, "Set default values", a
  // download): the record becomes the working record and the view shows it; the history starts
  // afresh. The view's rules changing a value, or a control showing another value than the record
  // holds, make the document modified, the only honest state.
  void Replace(const ModelRecord& record, const QString& file_name);
  // As Replace, then shows edited in place of the record, as one edit of it not yet saved (a new
  // model from the wizard's choices over the defaults of its type).
  void ReplaceEdited(const ModelRecord& record, const ModelRecord& edited);

  // The view now holds shown after a change made by source. The change becomes an undo step once
  // the event that made it is over, so everything the event changed (the rules' corrections too)
  // is one step; further changes by the same source merge into it until EndStep.
  void NoteEdit(const ModelRecord& shown, const QObject* source);
  // The pending change becomes a step now, and the next change starts a step of its own.
  void EndStep();

  void Undo();
  void Redo();

  // The record was written to file_name: it is the working record now, and the history stays.
  void MarkSaved(const ModelRecord& record, const QString& file_name);
  // A model text or a download has no model file of its own.
  void SetFileName(const QString& file_name);

 signals:
  // After every edit, replacement, undo step and save, also when the state stays.
  void modifiedChanged(bool modified);
  void fileNameChanged(const QString& file_name);
  // A whole record was replaced (not an edit, not an undo step).
  void replaced();
  void historyChanged();

 private:
  // The record becomes the working record and first_shown, an edit of it or the record itself,
  // the first state of a new history.
  void StartAfresh(const ModelRecord& record, const QString& file_name,
                   const ModelRecord& first_shown, bool edited);
  void CommitPending();
  void SetModified(bool modified);
  void ShowState(const ModelRecord* state);
  [[nodiscard]] RecordView::Shown Show(const ModelRecord& record, RecordOrigin origin);

  RecordView* view_ = nullptr;
  ModelRecord record_{};
  QString file_name_;
  bool modified_ = false;
  RecordHistory history_;
  rules::ShownRecords shown_;
  std::vector<rules::ValueNotShown> not_shown_;
  bool step_pending_ = false;
  const QObject* pending_source_ = nullptr;
  ModelRecord pending_record_{};
};

}  // namespace trimwell

#endif  // TRIMWELL_WINDOW_MODEL_DOCUMENT_H_
