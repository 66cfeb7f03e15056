// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#ifndef TRIMWELL_LISTVIEW_RECORD_LISTS_H_
#define TRIMWELL_LISTVIEW_RECORD_LISTS_H_

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/model_record.h"
#include "listview/detailed_list_model.h"
#include "listview/raw_list_model.h"

namespace trimwell {

// The options of the lists that the configuration keeps.
enum class ListOption {
  SortColumn,
  ShowOffset,
  ShowRawData,
  ShowAllData,
  ShowUnknownData,
  DifferencesOnly
};

// What the lists need from the window around them.
class RecordListsHost {
 public:
  virtual ~RecordListsHost() = default;
  // Reads a comparison file again after the rows were rebuilt. On any failure, file-system
  // errors included, the host tells the user why and returns false rather than throwing; the
  // comparison then keeps its entry but gets no columns.
  [[nodiscard]] virtual bool LoadFile(const std::filesystem::path& path, ModelRecord& record) = 0;
  // Writes one option to the configuration (Booleans as 0 and 1).
  virtual void StoreOption(ListOption option, int value) = 0;
  // Runs the show handler of the active page, which refills the main values when the list page
  // is showing.
  virtual void RefreshActivePage() = 0;
};

// A file loaded for comparison. It owns a column pair in the detailed list and a column in the
// raw list exactly while it has a record.
struct Comparison {
  std::filesystem::path path;
  std::string caption;  // the file name without folder
  std::optional<ModelRecord> record;
};

// The detailed list and the raw list of the working record with their options and comparisons.
class RecordLists {
 public:
  explicit RecordLists(RecordListsHost& host);
  RecordLists(const RecordLists&) = delete;
  RecordLists& operator=(const RecordLists&) = delete;

  [[nodiscard]] DetailedListModel& detailed() { return detailed_; }
  [[nodiscard]] const DetailedListModel& detailed() const { return detailed_; }
  [[nodiscard]] RawListModel& raw() { return raw_; }
  [[nodiscard]] const RawListModel& raw() const { return raw_; }

  void RebuildRawList();
  // Rebuilds the rows and then reads every comparison file again and gives it its columns, so a
  // comparison survives a load, New or a change of model type.
  void RebuildDetailedList(ModelType model_type);
  void RemoveDetailedRows(std::int32_t mask);
  // The main values of both lists.
  void FillListValues(const ModelRecord& record);
  // The decimal separator of the values in the detailed list ("." unless set).
  void SetDecimalSeparator(char separator) { detailed_.SetDecimalSeparator(separator); }
  void AddComparison(const std::filesystem::path& path, const ModelRecord& record);
  // Out-of-range indexes are ignored.
  void RemoveComparison(int index);

  void SetSortColumn(int column, bool store);
  void SetShowOffset(bool show, bool store);
  void SetShowRawData(bool show, bool store);
  void SetShowAllData(bool show, bool store);
  void SetShowUnknownData(bool show, bool store);
  void SetDifferencesOnly(bool differences_only, bool store);
  // The row options as stored, taken at start-up before the first rebuild: no rows change and
  // nothing is stored.
  void SetRowOptions(RowOptions options) { row_options_ = options; }

  [[nodiscard]] int sort_column() const { return detailed_.sort_column(); }
  [[nodiscard]] bool show_offset() const { return detailed_.columns()[kOffsetColumn].visible; }
  [[nodiscard]] bool show_raw_data() const { return detailed_.columns()[kRawColumn].visible; }
  [[nodiscard]] RowOptions row_options() const { return row_options_; }
  [[nodiscard]] bool differences_only() const { return detailed_.differences_only(); }
  [[nodiscard]] const std::vector<Comparison>& comparisons() const { return comparisons_; }

 private:
  void ReloadComparisons();
  void AddColumns(Comparison& comparison, const ModelRecord& record);
  void SetRowOption(bool RowOptions::*option, std::int32_t mask, ListOption key, bool show,
                    bool store);

  RecordListsHost& host_;
  DetailedListModel detailed_;
  RawListModel raw_;
  RowOptions row_options_;
  std::vector<Comparison> comparisons_;
};

}  // namespace trimwell

#endif  // TRIMWELL_LISTVIEW_RECORD_LISTS_H_
