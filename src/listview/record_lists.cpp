// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include "listview/record_lists.h"

#include <algorithm>
#include <utility>

#include "core/data_dictionary.h"
#include "listview/list_texts.h"

namespace trimwell {

RecordLists::RecordLists(RecordListsHost& host) : host_(host) {}

// Comparisons without a record get no column. This keeps the raw columns in the same order as the
// entries that hold records, which is the order RemoveComparison counts.
void RecordLists::RebuildRawList() {
  RawListModel::Batch batch(raw_);
  raw_.Rebuild();
  for (const Comparison& comparison : comparisons_) {
    if (comparison.record) {
      raw_.FillValues(*comparison.record, raw_.AppendComparisonColumn(comparison.caption));
    }
  }
}

// The rows are rebuilt first so ReloadComparisons can fill the new comparison pairs against them.
// Both steps share one batch.
void RecordLists::RebuildDetailedList(ModelType model_type) {
  DetailedListModel::Batch batch(detailed_);
  detailed_.Rebuild(model_type, row_options_);
  ReloadComparisons();
}

void RecordLists::RemoveDetailedRows(std::int32_t mask) { detailed_.RemoveRowsWithFlags(mask); }

// The main record goes to raw column 1 and to the detailed Raw and Value columns, 4 and 5.
void RecordLists::FillListValues(const ModelRecord& record) {
  raw_.FillValues(record, kRawValueColumn);
  detailed_.FillValues(record, kRawColumn, kValueColumn);
}

// The entry starts without a record. AddColumns gives it one and appends its columns at the end,
// which matches its place as the last entry.
void RecordLists::AddComparison(const std::filesystem::path& path, const ModelRecord& record) {
  comparisons_.push_back({path, FileNameWithoutFolder(path), std::nullopt});
  AddColumns(comparisons_.back(), record);
}

// Example: entries A (loaded), B (failed to load), C (loaded). Removing C counts one entry with
// columns before it, so the detailed pair at 6 + 2 = 8 and raw column 2 + 1 = 3 are removed.
void RecordLists::RemoveComparison(int index) {
  if (index < 0 || index >= static_cast<int>(comparisons_.size())) return;
  const auto position = comparisons_.begin() + index;
  // Entries whose file failed to load again have no columns, so the column of an entry is
  // counted over the entries before it that have them.
  if (position->record) {
    const auto with_columns = static_cast<int>(std::count_if(
        comparisons_.begin(), position, [](const Comparison& c) { return c.record.has_value(); }));
    detailed_.RemoveComparisonColumns(kFirstComparisonColumn + 2 * with_columns);
    raw_.RemoveComparisonColumn(kRawFirstComparisonColumn + with_columns);
  }
  comparisons_.erase(position);
}

// The option is stored only when the model accepted the column, that is 0 or 3.
void RecordLists::SetSortColumn(int column, bool store) {
  if (detailed_.SetSortColumn(column) && store) host_.StoreOption(ListOption::SortColumn, column);
}

void RecordLists::SetShowOffset(bool show, bool store) {
  detailed_.SetOffsetColumnsVisible(show);
  if (store) host_.StoreOption(ListOption::ShowOffset, show ? 1 : 0);
}

void RecordLists::SetShowRawData(bool show, bool store) {
  detailed_.SetRawColumnsVisible(show);
  if (store) host_.StoreOption(ListOption::ShowRawData, show ? 1 : 0);
}

void RecordLists::SetShowAllData(bool show, bool store) {
  SetRowOption(&RowOptions::show_all_data, kFlagOtherModelType, ListOption::ShowAllData, show,
               store);
}

void RecordLists::SetShowUnknownData(bool show, bool store) {
  SetRowOption(&RowOptions::show_unknown_data, kFlagUnknown, ListOption::ShowUnknownData, show,
               store);
}

void RecordLists::SetDifferencesOnly(bool differences_only, bool store) {
  detailed_.SetDifferencesOnly(differences_only);
  if (store) host_.StoreOption(ListOption::DifferencesOnly, differences_only ? 1 : 0);
}

// The member pointer selects which option changes. An unchanged value returns before any row work
// or storing. Showing needs a full rebuild, while hiding deletes the flagged rows in place and
// keeps the comparison columns.
void RecordLists::SetRowOption(bool RowOptions::*option, std::int32_t mask, ListOption key,
                               bool show, bool store) {
  if (row_options_.*option == show) return;
  row_options_.*option = show;
  if (show) {
    // The rows are rebuilt for the model type they show, which after a change of the model type
    // control is not yet the working record's.
    RebuildDetailedList(detailed_.model_type());
    // The rebuild leaves the main Raw and Value cells empty, so the active page is asked to refill
    // them.
    host_.RefreshActivePage();
  } else {
    RemoveDetailedRows(mask);
  }
  if (store) host_.StoreOption(key, show ? 1 : 0);
}

// Both lists drop all comparison columns inside one batch each. Every entry is then reloaded in
// order, so the new columns follow the order of comparisons_.
void RecordLists::ReloadComparisons() {
  DetailedListModel::Batch detailed_batch(detailed_);
  RawListModel::Batch raw_batch(raw_);
  detailed_.DropComparisonColumns();
  raw_.DropComparisonColumns();
  for (Comparison& comparison : comparisons_) {
    ModelRecord record{};
    // The record is cleared before loading, so an entry whose file fails to load ends with no
    // record and no columns.
    comparison.record.reset();
    if (host_.LoadFile(comparison.path, record)) AddColumns(comparison, record);
  }
}

// The record is set first so the entry counts as having columns. The detailed pair is the raw
// column at first and the value column at first + 1.
void RecordLists::AddColumns(Comparison& comparison, const ModelRecord& record) {
  comparison.record = record;
  const int first = detailed_.AppendComparisonColumns(comparison.caption);
  detailed_.FillValues(record, first, first + 1);
  raw_.FillValues(record, raw_.AppendComparisonColumn(comparison.caption));
}

}  // namespace trimwell
