// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#ifndef TRIMWELL_CORE_RECORD_HISTORY_H_
#define TRIMWELL_CORE_RECORD_HISTORY_H_

#include <cstddef>
#include <deque>

#include "core/model_record.h"

namespace trimwell {

// Where a record shown in the editor comes from. A state of the same model (an undo step, a
// report's copy) keeps what the pages remember between edits, such as the threshold of a
// throttle stick switched off; another model's record must not inherit it.
enum class RecordOrigin { kOtherModel, kSameModel };

// The undo history of the record being edited: whole snapshots of the record with a current
// position. A record is small enough that a snapshot per step is cheaper and far simpler than
// recording what changed.
//
// Changes are tagged with the control that made them (any pointer; null for none). A change by the
// same control as the step before, with nothing undone or redone in between, replaces that step
// instead of adding one, so typing a number key by key is a single step.
class RecordHistory {
 public:
  static constexpr std::size_t kDefaultCapacity = 100;

  // capacity is the number of steps that can be undone; at least 1.
  explicit RecordHistory(std::size_t capacity = kDefaultCapacity);

  // Forgets every step: record becomes the only state, nothing can be undone or redone.
  void Reset(const ModelRecord& record);

  // The record after a change made by source. A record equal to the current state adds nothing.
  // A change drops the steps that could have been redone. Returns whether the history changed.
  bool Record(const ModelRecord& record, const void* source);

  // The next change starts a step of its own even when it comes from the same control.
  void EndMerge() { merge_source_ = nullptr; }

  [[nodiscard]] bool CanUndo() const { return position_ > 0; }
  [[nodiscard]] bool CanRedo() const { return position_ + 1 < states_.size(); }

  // Moves one step and gives the state now current; null when there is no step to take.
  const ModelRecord* Undo();
  const ModelRecord* Redo();

  [[nodiscard]] const ModelRecord& Current() const { return states_[position_]; }
  [[nodiscard]] std::size_t UndoCount() const { return position_; }
  [[nodiscard]] std::size_t RedoCount() const { return states_.size() - 1 - position_; }
  [[nodiscard]] std::size_t Capacity() const { return capacity_; }

 private:
  std::size_t capacity_;
  // Never empty: states_[position_] is what the controls hold.
  std::deque<ModelRecord> states_;
  std::size_t position_ = 0;
  // The control that made the current step, while that step may still grow.
  const void* merge_source_ = nullptr;
};

}  // namespace trimwell

#endif  // TRIMWELL_CORE_RECORD_HISTORY_H_
