// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include "listview/raw_list_model.h"

#include "listview/list_texts.h"

namespace trimwell {

// Rebuilding here gives the model its two columns and all offset rows before any view is attached.
RawListModel::RawListModel(QObject* parent) : BatchedTableModel(parent) { Rebuild(); }

void RawListModel::Rebuild() {
  Batch batch(*this);
  // Resetting columns_ drops every comparison column, and each row gets exactly two cells, so each
  // row's cell count matches the column count.
  columns_ = {{"Offset", 100}, {"Value", 100}};
  rows_.assign(kRecordSize, {});
  for (std::size_t offset = 0; offset < kRecordSize; ++offset) {
    rows_[offset] = {OffsetText(static_cast<int>(offset)), std::string()};
  }
}

// The offset column is rejected, so only the value column or a comparison column is overwritten,
// one ByteText per record byte.
void RawListModel::FillValues(const ModelRecord& record, int column) {
  if (column < kRawValueColumn || column >= columnCount()) return;
  for (std::size_t offset = 0; offset < kRecordSize; ++offset) {
    rows_[offset][static_cast<std::size_t>(column)] = ByteText(record[offset]);
  }
  // The cell to the right only changes its highlight, because Highlight compares each comparison
  // column with the column to its left.
  if (!InBatch()) {
    emit dataChanged(index(0, column), index(rowCount() - 1, column),
                     {Qt::DisplayRole, kHighlightRole});
    // The cell to the right is compared with this one.
    if (column + 1 < columnCount()) {
      emit dataChanged(index(0, column + 1), index(rowCount() - 1, column + 1), {kHighlightRole});
    }
  }
}

// The width comes from the last column; Rebuild guarantees there is one. Each row gets an empty
// cell for the caller to fill.
int RawListModel::AppendComparisonColumn(const std::string& caption) {
  const int column = columnCount();
  if (!InBatch()) beginInsertColumns(QModelIndex(), column, column);
  columns_.push_back({caption, columns_.back().width});
  for (auto& row : rows_) row.emplace_back();
  if (!InBatch()) endInsertColumns();
  return column;
}

// Erasing moves every later column one place left, so the indexes of later comparisons drop by
// one.
void RawListModel::RemoveComparisonColumn(int column) {
  if (column < kRawFirstComparisonColumn || column >= columnCount()) return;
  if (!InBatch()) beginRemoveColumns(QModelIndex(), column, column);
  columns_.erase(columns_.begin() + column);
  for (auto& row : rows_) row.erase(row.begin() + column);
  if (!InBatch()) endRemoveColumns();
}

// A single notification covers all comparison columns, and the list is cut back to offset and
// value; nothing happens when there are none.
void RawListModel::DropComparisonColumns() {
  if (columnCount() <= kRawFirstComparisonColumn) return;
  if (!InBatch()) beginRemoveColumns(QModelIndex(), kRawFirstComparisonColumn, columnCount() - 1);
  columns_.resize(kRawFirstComparisonColumn);
  for (auto& row : rows_) row.resize(kRawFirstComparisonColumn);
  if (!InBatch()) endRemoveColumns();
}

// The first comparison is checked against the working value and each later one against the
// comparison before it. An empty cell next to a filled one also counts as different.
int RawListModel::Highlight(int row, int column) const {
  if (row < 0 || row >= rowCount() || column < kRawFirstComparisonColumn ||
      column >= columnCount()) {
    return kHighlightNone;
  }
  return Cell(row, column) != Cell(row, column - 1) ? kHighlightDiffers : kHighlightNone;
}

// at() throws std::out_of_range for a bad row or column instead of reading outside the vectors.
const std::string& RawListModel::Cell(int row, int column) const {
  return rows_.at(static_cast<std::size_t>(row)).at(static_cast<std::size_t>(column));
}

int RawListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int RawListModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

// Only valid top-level indexes are answered. kOffsetRole returns the row, which equals the byte
// offset because row i was built for offset i.
QVariant RawListModel::data(const QModelIndex& index, int role) const {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
    return {};
  }
  switch (role) {
    case Qt::DisplayRole:
      return QString::fromStdString(Cell(index.row(), index.column()));
    case kOffsetRole:
      return index.row();
    case kHighlightRole:
      return Highlight(index.row(), index.column());
    default:
      return {};
  }
}

// Only horizontal headers exist, and every column reports itself visible: the raw list has no
// hidden columns.
QVariant RawListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) return {};
  const Column& column = columns_[static_cast<std::size_t>(section)];
  switch (role) {
    case Qt::DisplayRole:
      return QString::fromStdString(column.caption);
    case kColumnWidthRole:
      return column.width;
    case kColumnVisibleRole:
      return true;
    default:
      return {};
  }
}

}  // namespace trimwell
