// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#ifndef TRIMWELL_LISTVIEW_DETAILED_LIST_MODEL_H_
#define TRIMWELL_LISTVIEW_DETAILED_LIST_MODEL_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/model_record.h"
#include "listview/batched_table_model.h"

namespace trimwell {

inline constexpr int kOffsetColumn = 0;
inline constexpr int kControlColumn = 1;
inline constexpr int kLenColumn = 2;
inline constexpr int kContentColumn = 3;
inline constexpr int kRawColumn = 4;
inline constexpr int kValueColumn = 5;
inline constexpr int kFirstComparisonColumn = 6;

inline constexpr int kDefaultColumnWidth = -1;

struct ListColumn {
  std::string caption;
  int width = kDefaultColumnWidth;
  bool visible = true;
  int tag = 0;
};

// One row per descriptor. cells[0] is the caption (the offset text), then one cell per column.
struct DetailedRow {
  int offset = -1;  // -1 for a section header, so value filling never matches it
  std::int32_t flags = 0;
  std::uint32_t id = 0;
  int sequence = 0;      // position in the data dictionary: the tie-break that keeps sorts stable
  std::string sort_key;  // caption and Len cell, lower case, for the offset order
  std::vector<std::string> cells;
};

// Which descriptors give rows besides those with no flags.
struct RowOptions {
  bool show_all_data = false;      // flag bit 0: bytes of the other model type
  bool show_unknown_data = false;  // flag bit 1: bytes of unknown meaning
};

// The detailed list: one row per descriptor of a model type, the six designed columns and a
// pair of columns per comparison. Knows nothing of files, settings or widgets.
class DetailedListModel : public BatchedTableModel {
  Q_OBJECT

 public:
  explicit DetailedListModel(QObject* parent = nullptr);

  // Rows for the model type and the row options, sorted once, without comparison columns and
  // with empty Raw and Value cells.
  void Rebuild(ModelType model_type, RowOptions options);
  // Deletes every row whose flags share a bit with the mask.
  void RemoveRowsWithFlags(std::int32_t mask);
  // Decodes the record with the descriptors of its own model type into the rows at the same
  // offsets; descriptors whose offset has no row are skipped.
  void FillValues(const ModelRecord& record, int raw_column, int value_column);
  // The separator of the real numbers that FillValues writes from then on: the window passes the
  // user's locale, files written for scripts keep ".".
  void SetDecimalSeparator(char separator) { decimal_separator_ = separator; }

  // Appends a raw and a value column that behave like the pair two places to their left;
  // returns the index of the first.
  int AppendComparisonColumns(const std::string& caption);
  // Removes the pair starting at first_column; a pair that is not there is left alone.
  void RemoveComparisonColumns(int first_column);
  void DropComparisonColumns();

  // 0 (offset) or 3 (content); false and no change for any other column.
  bool SetSortColumn(int column);
  void SetOffsetColumnsVisible(bool visible);
  // Every column with a tag: the main Raw column and each comparison's raw column.
  void SetRawColumnsVisible(bool visible);

  // With differences only, a row is shown while some comparison's raw or value cell differs from
  // the working record's, and a section header while a row under it is shown. Without comparison
  // columns every row is shown.
  void SetDifferencesOnly(bool differences_only);
  [[nodiscard]] bool differences_only() const { return differences_only_; }
  // Whether each row is shown, in row order.
  [[nodiscard]] std::vector<bool> ShownRows() const;

  // The first row whose Control cell is exactly the name; -1 when none is.
  [[nodiscard]] int RowOfControl(std::string_view control_name) const;
  [[nodiscard]] int Highlight(int row, int column) const;

  [[nodiscard]] const std::vector<ListColumn>& columns() const { return columns_; }
  [[nodiscard]] const std::vector<DetailedRow>& rows() const { return rows_; }
  [[nodiscard]] int sort_column() const { return sort_column_; }
  [[nodiscard]] ModelType model_type() const { return model_type_; }

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;

 signals:
  // The differences-only option changed; views hide rows again.
  void rowFilterChanged();

 private:
  void Sort();
  void NotifyColumnsChanged(int first, int last);

  std::vector<ListColumn> columns_;
  std::vector<DetailedRow> rows_;
  int sort_column_ = kContentColumn;
  ModelType model_type_ = ModelType::Heli;
  char decimal_separator_ = '.';
  bool differences_only_ = false;
};

}  // namespace trimwell

#endif  // TRIMWELL_LISTVIEW_DETAILED_LIST_MODEL_H_
