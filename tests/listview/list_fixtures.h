// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#ifndef TRIMWELL_TESTS_LISTVIEW_LIST_FIXTURES_H_
#define TRIMWELL_TESTS_LISTVIEW_LIST_FIXTURES_H_

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/model_file.h"
#include "listview/detailed_list_model.h"
#include "listview/record_lists.h"

namespace trimwell::testing {

inline ModelRecord NewRecord(ModelType model_type) {
  ModelRecord record{};
  InitRecord(record, model_type);
  return record;
}

// The first row whose Content cell is the text; -1 when none is.
inline int RowWithContent(const DetailedListModel& list, std::string_view content) {
  for (std::size_t r = 0; r < list.rows().size(); ++r) {
    if (list.rows()[r].cells[kContentColumn] == content) return static_cast<int>(r);
  }
  return -1;
}

inline const std::string& Cell(const DetailedListModel& list, int row, int column) {
  return list.rows().at(static_cast<std::size_t>(row)).cells.at(static_cast<std::size_t>(column));
}

// Files live in memory; a name that is not there fails to load, as a deleted file would.
class FakeHost : public RecordListsHost {
 public:
  bool LoadFile(const std::filesystem::path& path, ModelRecord& record) override {
    loads.push_back(path);
    const auto file = files.find(path);
    if (file == files.end()) return false;
    record = file->second;
    return true;
  }
  void StoreOption(ListOption option, int value) override { stored.emplace_back(option, value); }
  void RefreshActivePage() override { ++refreshes; }

  std::map<std::filesystem::path, ModelRecord> files;
  std::vector<std::filesystem::path> loads;
  std::vector<std::pair<ListOption, int>> stored;
  int refreshes = 0;
};

}  // namespace trimwell::testing

#endif  // TRIMWELL_TESTS_LISTVIEW_LIST_FIXTURES_H_
