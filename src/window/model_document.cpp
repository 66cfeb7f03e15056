// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include "window/model_document.h"

#include <algorithm>

namespace trimwell {

ModelDocument::ModelDocument(QObject* parent) : QObject(parent) {}

RecordView::Shown ModelDocument::Show(const ModelRecord& record, RecordOrigin origin) {
  if (view_ == nullptr) return {record, false};
  return view_->ShowRecord(record, origin);
}

void ModelDocument::Replace(const ModelRecord& record, const QString& file_name) {
  StartAfresh(record, file_name, record, false);
}

void ModelDocument::ReplaceEdited(const ModelRecord& record, const ModelRecord& edited) {
  StartAfresh(record, {}, edited, true);
}

void ModelDocument::StartAfresh(const ModelRecord& record, const QString& file_name,
                                const ModelRecord& first_shown, bool edited) {
  record_ = record;
  SetFileName(file_name);
  step_pending_ = false;
  not_shown_ = rules::ValuesNotShown(first_shown);
  const RecordView::Shown shown = Show(first_shown, RecordOrigin::kOtherModel);
  history_.Reset(shown.record);
  // A record shown as it came is modified only where the rules or the controls had to change it;
  // an edit of it is a change not yet saved.
  const bool controls_changed =
      std::any_of(not_shown_.begin(), not_shown_.end(),
                  [](const rules::ValueNotShown& value) { return value.changed; });
  SetModified(edited ? shown.record != record_ : shown.changed_by_rules || controls_changed);
  emit replaced();
  emit historyChanged();
}

void ModelDocument::NoteEdit(const ModelRecord& shown, const QObject* source) {
  SetModified(shown != record_);
  // The last change of an event sees the view as the event leaves it.
  pending_record_ = shown;
  if (step_pending_) return;
  step_pending_ = true;
  pending_source_ = source;
  QMetaObject::invokeMethod(this, &ModelDocument::CommitPending, Qt::QueuedConnection);
}

void ModelDocument::CommitPending() {
  if (!step_pending_) return;
  step_pending_ = false;
  history_.Record(pending_record_, pending_source_);
  pending_source_ = nullptr;
  emit historyChanged();
}

void ModelDocument::EndStep() {
  CommitPending();
  history_.EndMerge();
}

void ModelDocument::Undo() {
  CommitPending();
  ShowState(history_.Undo());
}

void ModelDocument::Redo() {
  CommitPending();
  ShowState(history_.Redo());
}

void ModelDocument::ShowState(const ModelRecord* state) {
  if (state == nullptr) return;
  // The working record stays the baseline, so undoing every edit of a file is unmodified again.
  const RecordView::Shown shown = Show(*state, RecordOrigin::kSameModel);
  SetModified(shown.record != record_);
  emit historyChanged();
}

void ModelDocument::MarkSaved(const ModelRecord& record, const QString& file_name) {
  record_ = record;
  // What the file holds now: the controls' values, and a choice's value none of its items shows.
  not_shown_ = rules::ValuesNotShown(record);
  SetFileName(file_name);
  SetModified(false);
}

void ModelDocument::SetFileName(const QString& file_name) {
  file_name_ = file_name;
  // Listeners set the title and the commands that need a file even when the name stays.
  emit fileNameChanged(file_name_);
}

void ModelDocument::SetModified(bool modified) {
  modified_ = modified;
  emit modifiedChanged(modified_);
}

}  // namespace trimwell
