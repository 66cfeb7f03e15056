// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#ifndef TRIMWELL_LISTVIEW_BATCHED_TABLE_MODEL_H_
#define TRIMWELL_LISTVIEW_BATCHED_TABLE_MODEL_H_

#include <QAbstractTableModel>

namespace trimwell {

// Roles beyond Qt's own. The row roles answer for every cell of a row, the column roles for the
// horizontal header.
enum ListRole : int {
  kOffsetRole = Qt::UserRole + 1,  // int: the row's offset, -1 for a section header
  kFlagsRole,                      // int: the descriptor's flags
  kIdRole,                         // uint: the descriptor's id
  kHighlightRole,                  // int: CellHighlight bits
  kColumnWidthRole,                // int: designed width, -1 for the view's default
  kColumnTagRole,                  // int: designed tag (1 marks raw-data columns)
  kColumnVisibleRole,              // bool
};

// How a cell is drawn, as bits that the view turns into a font and a colour chosen against its
// palette.
enum CellHighlight : int {
  kHighlightNone = 0,
  kHighlightOtherModelType = 1,  // bold blue: the bytes belong to the other model type
  kHighlightDiffers = 2,         // red: differs from the cell it is compared with
};

[[nodiscard]] constexpr bool HighlightBold(int highlight) {
  return (highlight & kHighlightOtherModelType) != 0;
}

// A read-only table whose operations either notify views precisely or, inside a batch, change
// everything under one model reset, so a rebuild of hundreds of rows costs views one refresh.
class BatchedTableModel : public QAbstractTableModel {
 public:
  using QAbstractTableModel::QAbstractTableModel;

  // Groups operations into one reset; batches nest.
  class Batch {
   public:
    explicit Batch(BatchedTableModel& model) : model_(model) {
      if (model_.batch_depth_++ == 0) model_.beginResetModel();
    }
    ~Batch() {
      if (--model_.batch_depth_ == 0) model_.endResetModel();
    }
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    BatchedTableModel& model_;
  };

 protected:
  [[nodiscard]] bool InBatch() const { return batch_depth_ > 0; }

 private:
  int batch_depth_ = 0;
};

}  // namespace trimwell

#endif  // TRIMWELL_LISTVIEW_BATCHED_TABLE_MODEL_H_
