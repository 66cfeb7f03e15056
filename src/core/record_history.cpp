// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include "core/record_history.h"

#include <algorithm>
#include <iterator>

namespace trimwell {

// Capacity is clamped to at least 1, and the history starts with one default record. That keeps
// states_[position_] valid even before the first Reset.
RecordHistory::RecordHistory(std::size_t capacity)
    : capacity_(std::max<std::size_t>(capacity, 1)), states_(1, ModelRecord{}) {}

void RecordHistory::Reset(const ModelRecord& record) {
  states_.assign(1, record);
  position_ = 0;
  merge_source_ = nullptr;
}

bool RecordHistory::Record(const ModelRecord& record, const void* source) {
  if (record == states_[position_]) return false;
  // Drops the steps that could have been redone. When nothing has been undone, this erases
  // nothing.
  states_.erase(states_.begin() + static_cast<std::ptrdiff_t>(position_) + 1, states_.end());
  if (source != nullptr && source == merge_source_ && position_ > 0) {
    // Typing a digit and deleting it again leaves no step behind.
    if (record == states_[position_ - 1]) {
      states_.pop_back();
      --position_;
      merge_source_ = nullptr;
    } else {
      states_[position_] = record;
    }
    return true;
  }
  states_.push_back(record);
  ++position_;
  // Keeps capacity_ + 1 states: the current one plus capacity_ undo steps. With capacity 100, the
  // 101st added step drops the oldest state and position_ stays at 100.
  if (states_.size() > capacity_ + 1) {
    states_.pop_front();
    --position_;
  }
  merge_source_ = source;
  return true;
}

const ModelRecord* RecordHistory::Undo() {
  if (!CanUndo()) return nullptr;
  --position_;
  // Clearing the source makes the next change a step of its own, so it cannot overwrite the state
  // just returned.
  merge_source_ = nullptr;
  return &states_[position_];
}

const ModelRecord* RecordHistory::Redo() {
  if (!CanRedo()) return nullptr;
  ++position_;
  merge_source_ = nullptr;
  return &states_[position_];
}

}  // namespace trimwell
