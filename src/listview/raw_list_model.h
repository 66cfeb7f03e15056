// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#ifndef TRIMWELL_LISTVIEW_RAW_LIST_MODEL_H_
#define TRIMWELL_LISTVIEW_RAW_LIST_MODEL_H_

#include <string>
#include <vector>

#include "core/model_record.h"
#include "listview/batched_table_model.h"

namespace trimwell {

inline constexpr int kRawOffsetColumn = 0;
inline constexpr int kRawValueColumn = 1;
inline constexpr int kRawFirstComparisonColumn = 2;

// The raw list: one row per byte of the record, the byte of the working record and one column
// per comparison.
class RawListModel : public BatchedTableModel {
  Q_OBJECT

 public:
  struct Column {
    std::string caption;
    int width = 100;
  };

  explicit RawListModel(QObject* parent = nullptr);

  // 792 rows with their offset texts and empty value cells, no comparison columns.
  void Rebuild();
  void FillValues(const ModelRecord& record, int column);
  // Appends an empty column as wide as the one before it; returns its index.
  int AppendComparisonColumn(const std::string& caption);
  // Removes one comparison column; the offset and value columns stay.
  void RemoveComparisonColumn(int column);
  void DropComparisonColumns();

  // Red where a byte differs from the one in the column to its left.
  [[nodiscard]] int Highlight(int row, int column) const;
  [[nodiscard]] const std::vector<Column>& columns() const { return columns_; }
  [[nodiscard]] const std::string& Cell(int row, int column) const;

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;

 private:
  std::vector<Column> columns_;
  std::vector<std::vector<std::string>> rows_;
};

}  // namespace trimwell

#endif  // TRIMWELL_LISTVIEW_RAW_LIST_MODEL_H_
