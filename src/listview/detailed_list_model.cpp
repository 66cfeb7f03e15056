// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include "listview/detailed_list_model.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <numeric>

#include "core/data_dictionary.h"
#include "core/value_codec.h"
#include "listview/list_texts.h"

namespace trimwell {
namespace {

// Each entry is caption, width, visible and tag. Raw is the only column tagged 1, and comparison
// columns are copied from the last pair, so every comparison raw column carries tag 1 too.
std::vector<ListColumn> DesignedColumns() {
  return {
      {"Offset", 80, false, 0},  {"Control", kDefaultColumnWidth, false, 0}, {"Len", 30, false, 0},
      {"Content", 150, true, 0}, {"Raw", kDefaultColumnWidth, false, 1},     {"Value", 80, true, 0},
  };
}

// Only the low byte of the flags counts. A descriptor with none of those bits set is always
// listed; one marked as the other model type needs show_all_data, one marked unknown needs
// show_unknown_data. Example: flags 0x100 have a low byte of 0, so that row is listed.
bool Listed(const FieldDescriptor& descriptor, RowOptions options) {
  const std::int32_t flags = descriptor.flags & 0xFF;
  return flags == 0 || (options.show_all_data && (flags & kFlagOtherModelType) != 0) ||
         (options.show_unknown_data && (flags & kFlagUnknown) != 0);
}

// Changes A to Z only and leaves every other byte as it is, so the key does not depend on the
// locale and UTF-8 bytes pass unchanged.
std::string LowerAscii(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

// A header row gets offset -1, an empty length and its name between dashes. The last two cells
// stay empty until FillValues writes them.
DetailedRow MakeRow(const FieldDescriptor& descriptor, int sequence) {
  DetailedRow row;
  row.offset = descriptor.IsHeader() ? -1 : descriptor.offset;
  row.flags = descriptor.flags;
  row.id = descriptor.id;
  row.sequence = sequence;
  std::string caption = OffsetText(descriptor.offset);
  std::string len = descriptor.IsHeader() ? std::string() : std::to_string(descriptor.size);
  std::string content = descriptor.IsHeader() ? "----- " + std::string(descriptor.name) + " -----"
                                              : std::string(descriptor.name);
  // Offset text followed by the length, lowercased, so sorting by offset compares this text byte
  // by byte; Sort breaks ties with sequence.
  row.sort_key = LowerAscii(caption + len);
  row.cells.reserve(kFirstComparisonColumn);
  row.cells.push_back(std::move(caption));
  row.cells.emplace_back(descriptor.control_name);
  row.cells.push_back(std::move(len));
  row.cells.push_back(std::move(content));
  row.cells.emplace_back();
  row.cells.emplace_back();
  return row;
}

}  // namespace

DetailedListModel::DetailedListModel(QObject* parent)
    : BatchedTableModel(parent), columns_(DesignedColumns()) {}

void DetailedListModel::Rebuild(ModelType model_type, RowOptions options) {
  // One Batch covers the whole rebuild, so views see a single reset and Sort inside it sends no
  // layout signals of its own.
  Batch batch(*this);
  model_type_ = model_type;
  // Comparison columns are dropped because their cells belonged to the rows that are about to be
  // cleared.
  columns_.resize(kFirstComparisonColumn);
  rows_.clear();
  const auto dictionary = DataDictionary();
  rows_.reserve(dictionary.size());
  // sequence counts every dictionary entry, listed or not, so it keeps dictionary order as the
  // last tie-breaker in Sort.
  int sequence = 0;
  for (const FieldDescriptor& descriptor : dictionary) {
    if (descriptor.AppliesTo(model_type) && Listed(descriptor, options)) {
      rows_.push_back(MakeRow(descriptor, sequence));
    }
    ++sequence;
  }
  Sort();
}

void DetailedListModel::RemoveRowsWithFlags(std::int32_t mask) {
  Batch batch(*this);
  // Uses the same low-byte rule as Listed; outside a batch this sends no row removal signals, so
  // callers wrap it in a Batch.
  std::erase_if(rows_, [mask](const DetailedRow& row) { return (row.flags & mask & 0xFF) != 0; });
}

void DetailedListModel::FillValues(const ModelRecord& record, int raw_column, int value_column) {
  if (raw_column < 0 || value_column < 0 || raw_column >= columnCount() ||
      value_column >= columnCount()) {
    return;
  }
  // The first row in display order per offset, so a fill costs one pass over rows and dictionary.
  std::array<int, kRecordSize> row_at;
  row_at.fill(-1);
  // Walking backwards lets the earliest row in display order win where several rows share an
  // offset; header rows, at -1, are skipped.
  for (int r = static_cast<int>(rows_.size()) - 1; r >= 0; --r) {
    const int offset = rows_[static_cast<std::size_t>(r)].offset;
    if (offset >= 0 && offset < static_cast<int>(kRecordSize)) {
      row_at[static_cast<std::size_t>(offset)] = r;
    }
  }
  // Fields are chosen by the record's own model type, which can differ from the type the rows were
  // built for; fields whose offset has no row are skipped.
  const ModelType record_type = ModelTypeOf(record);
  for (const FieldDescriptor& descriptor : DataDictionary()) {
    if (descriptor.IsHeader() || !descriptor.AppliesTo(record_type) ||
        descriptor.offset >= kRecordSize) {
      continue;
    }
    // Every applying descriptor at this offset writes the same row, so the one latest in
    // dictionary order leaves its text there.
    const int r = row_at[descriptor.offset];
    if (r < 0) continue;
    DetailedRow& row = rows_[static_cast<std::size_t>(r)];
    const FieldValue value =
        GetFieldValue(record, descriptor.offset, descriptor.size, descriptor.value_type);
    row.cells[static_cast<std::size_t>(raw_column)] =
        FormatRawBytes(record, descriptor.offset, descriptor.size, descriptor.value_type);
    row.cells[static_cast<std::size_t>(value_column)] =
        DisplayText(descriptor, value, decimal_separator_);
  }
  // Later comparison columns are measured against these cells, so their colours change too.
  if (!InBatch() && !rows_.empty()) {
    emit dataChanged(index(0, std::min(raw_column, value_column)),
                     index(rowCount() - 1, columnCount() - 1), {Qt::DisplayRole, kHighlightRole});
  }
}

// Adds a raw and value pair copied from the layout of the last two columns (width, visibility,
// tag), gives both the caption, and returns the index of the first. Example: with the six designed
// columns, copies of Raw (4) and Value (5) become columns 6 and 7.
int DetailedListModel::AppendComparisonColumns(const std::string& caption) {
  const int first = columnCount();
  if (!InBatch()) beginInsertColumns(QModelIndex(), first, first + 1);
  for (int i = 0; i < 2; ++i) {
    ListColumn column = columns_[columns_.size() - 2];
    column.caption = caption;
    columns_.push_back(std::move(column));
  }
  // Every row gets empty cells for the new columns, so indexing by column stays in range.
  for (DetailedRow& row : rows_) row.cells.resize(columns_.size());
  if (!InBatch()) endInsertColumns();
  return first;
}

void DetailedListModel::RemoveComparisonColumns(int first_column) {
  // A first_column among the fixed columns, or one without a partner column after it, is ignored.
  // Pairs to the right move two columns left, so their highlight is then measured against the pair
  // before the removed one.
  if (first_column < kFirstComparisonColumn || first_column + 1 >= columnCount()) return;
  if (!InBatch()) beginRemoveColumns(QModelIndex(), first_column, first_column + 1);
  const auto first = static_cast<std::ptrdiff_t>(first_column);
  columns_.erase(columns_.begin() + first, columns_.begin() + first + 2);
  for (DetailedRow& row : rows_) {
    row.cells.erase(row.cells.begin() + first, row.cells.begin() + first + 2);
  }
  if (!InBatch()) endRemoveColumns();
}

void DetailedListModel::DropComparisonColumns() {
  if (columnCount() <= kFirstComparisonColumn) return;
  // Removes every comparison pair at once and keeps the fixed columns.
  if (!InBatch()) beginRemoveColumns(QModelIndex(), kFirstComparisonColumn, columnCount() - 1);
  columns_.resize(kFirstComparisonColumn);
  for (DetailedRow& row : rows_) row.cells.resize(kFirstComparisonColumn);
  if (!InBatch()) endRemoveColumns();
}

bool DetailedListModel::SetSortColumn(int column) {
  // Only the offset and content columns can sort; any other column returns false and the order is
  // kept.
  if (column != kOffsetColumn && column != kContentColumn) return false;
  sort_column_ = column;
  Sort();
  return true;
}

void DetailedListModel::SetOffsetColumnsVisible(bool visible) {
  columns_[kOffsetColumn].visible = visible;
  columns_[kLenColumn].visible = visible;
  // The notified header range runs from Offset to Len, so it also covers the columns between them.
  NotifyColumnsChanged(kOffsetColumn, kLenColumn);
}

void DetailedListModel::SetRawColumnsVisible(bool visible) {
  // Every column with a nonzero tag, that is Raw and each comparison raw column, follows visible;
  // the notified range runs from Raw to the last column.
  for (ListColumn& column : columns_) {
    if (column.tag != 0) column.visible = visible;
  }
  NotifyColumnsChanged(kRawColumn, columnCount() - 1);
}

int DetailedListModel::RowOfControl(std::string_view control_name) const {
  // Many rows edit nothing; an empty name must not pick the first of them.
  if (control_name.empty()) return -1;
  // The first match in display order wins.
  for (std::size_t r = 0; r < rows_.size(); ++r) {
    if (rows_[r].cells[kControlColumn] == control_name) return static_cast<int>(r);
  }
  return -1;
}

void DetailedListModel::SetDifferencesOnly(bool differences_only) {
  // Setting the same value again sends no signal, so views do not refilter for nothing.
  if (differences_only_ == differences_only) return;
  differences_only_ = differences_only;
  emit rowFilterChanged();
}

// Without differences-only, or without any comparison column, every row is shown. Otherwise a data
// row is shown when any comparison pair differs from its Raw or Value cell, and a header is shown
// when a row below it, up to the next header, is shown.
std::vector<bool> DetailedListModel::ShownRows() const {
  std::vector<bool> shown(rows_.size(), true);
  const auto column_count = columns_.size();
  if (!differences_only_ || column_count <= static_cast<std::size_t>(kFirstComparisonColumn)) {
    return shown;
  }
  // A header's rows are those after it up to the next header, so a backward pass carries "a row
  // under this header is shown" up to the header.
  constexpr auto kRaw = static_cast<std::size_t>(kRawColumn);
  constexpr auto kValue = static_cast<std::size_t>(kValueColumn);
  bool shown_below = false;
  // r-- > 0 visits rows_.size() - 1 down to 0 without the unsigned index wrapping around.
  for (std::size_t r = rows_.size(); r-- > 0;) {
    const DetailedRow& row = rows_[r];
    // The reset keeps one group's result from reaching the header above. Example: H1, a (equal),
    // H2, b (differs) shows b and H2, and hides a and H1.
    if (row.offset < 0) {
      shown[r] = shown_below;
      shown_below = false;
      continue;
    }
    bool differs = false;
    // c + 1 < column_count skips a last column that has no partner.
    for (auto c = static_cast<std::size_t>(kFirstComparisonColumn);
         c + 1 < column_count && !differs; c += 2) {
      differs = row.cells[c] != row.cells[kRaw] || row.cells[c + 1] != row.cells[kValue];
    }
    shown[r] = differs;
    shown_below = shown_below || differs;
  }
  return shown;
}

int DetailedListModel::Highlight(int row, int column) const {
  if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) {
    return kHighlightNone;
  }
  const DetailedRow& r = rows_[static_cast<std::size_t>(row)];
  int highlight = kHighlightNone;
  // The offset and control cells left of Len are never bold.
  if (column >= kLenColumn && (r.flags & kFlagOtherModelType & 0xFF) != 0) {
    highlight |= kHighlightOtherModelType;
  }
  // A comparison cell is measured against the same kind of cell one column pair to the left:
  // the first comparison against the working record, each further one against the one before.
  if (column >= kFirstComparisonColumn &&
      r.cells[static_cast<std::size_t>(column)] != r.cells[static_cast<std::size_t>(column - 2)]) {
    highlight |= kHighlightDiffers;
  }
  return highlight;
}

int DetailedListModel::rowCount(const QModelIndex& parent) const {
  // The table is flat: a valid parent has no rows or columns.
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int DetailedListModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant DetailedListModel::data(const QModelIndex& index, int role) const {
  // checkIndex turns away out-of-range indexes and indexes with a parent. Among the row roles,
  // only DisplayRole and kHighlightRole depend on the column.
  if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
    return {};
  }
  const DetailedRow& row = rows_[static_cast<std::size_t>(index.row())];
  switch (role) {
    case Qt::DisplayRole:
      return QString::fromStdString(row.cells[static_cast<std::size_t>(index.column())]);
    case kOffsetRole:
      return row.offset;
    case kFlagsRole:
      return row.flags;
    case kIdRole:
      // The cast makes the QVariant hold an unsigned int, as kIdRole describes.
      return static_cast<uint>(row.id);
    case kHighlightRole:
      return Highlight(index.row(), index.column());
    default:
      return {};
  }
}

QVariant DetailedListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  // Vertical headers and columns out of range have no data.
  if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) return {};
  const ListColumn& column = columns_[static_cast<std::size_t>(section)];
  switch (role) {
    case Qt::DisplayRole:
      return QString::fromStdString(column.caption);
    case kColumnWidthRole:
      return column.width;
    case kColumnTagRole:
      return column.tag;
    case kColumnVisibleRole:
      return column.visible;
    default:
      return {};
  }
}

void DetailedListModel::Sort() {
  // An index order is sorted first and the rows are moved once, so the same order also maps
  // persistent indexes from old rows to new.
  std::vector<int> order(rows_.size());
  std::iota(order.begin(), order.end(), 0);
  const auto before = [this](int a, int b) {
    const DetailedRow& x = rows_[static_cast<std::size_t>(a)];
    const DetailedRow& y = rows_[static_cast<std::size_t>(b)];
    // The content sort compares ids as signed 32-bit values; the offset sort compares the
    // lowercased keys. Equal keys fall back to sequence, which is unique within a rebuild, so the
    // result does not depend on the starting order.
    if (sort_column_ == kContentColumn) {
      const auto id_x = static_cast<std::int32_t>(x.id);
      const auto id_y = static_cast<std::int32_t>(y.id);
      if (id_x != id_y) return id_x < id_y;
    } else if (const int c = x.sort_key.compare(y.sort_key); c != 0) {
      return c < 0;
    }
    return x.sequence < y.sequence;
  };
  std::sort(order.begin(), order.end(), before);

  // Inside a batch the surrounding reset already invalidates every index, so no layout signals are
  // sent and no persistent indexes are remapped.
  if (!InBatch()) emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
  std::vector<DetailedRow> sorted;
  sorted.reserve(rows_.size());
  for (const int r : order) sorted.push_back(std::move(rows_[static_cast<std::size_t>(r)]));
  rows_ = std::move(sorted);
  if (!InBatch()) {
    // new_row inverts order: order[i] is the old row now at i. Example: order {2, 0, 1} gives
    // new_row {1, 2, 0}.
    std::vector<int> new_row(order.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
      new_row[static_cast<std::size_t>(order[i])] = static_cast<int>(i);
    }
    const QModelIndexList old_indexes = persistentIndexList();
    QModelIndexList new_indexes;
    new_indexes.reserve(old_indexes.size());
    for (const QModelIndex& old_index : old_indexes) {
      new_indexes.append(
          index(new_row[static_cast<std::size_t>(old_index.row())], old_index.column()));
    }
    changePersistentIndexList(old_indexes, new_indexes);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
  }
}

void DetailedListModel::NotifyColumnsChanged(int first, int last) {
  // Inside a batch the reset refreshes the headers; an empty range (first > last) sends nothing.
  if (!InBatch() && first <= last) emit headerDataChanged(Qt::Horizontal, first, last);
}

}  // namespace trimwell
