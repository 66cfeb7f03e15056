// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include "listview/csv_export.h"

#include <vector>

#include "core/atomic_file.h"

namespace trimwell {
namespace {

// The offset column comes first whether shown or not; the loop starts at 1 so it is not added a
// second time, and adds every later column only while it is visible, in column order.
std::vector<std::size_t> WrittenColumns(const DetailedListModel& list) {
  std::vector<std::size_t> columns{kOffsetColumn};
  for (std::size_t c = 1; c < list.columns().size(); ++c) {
    if (list.columns()[c].visible) columns.push_back(c);
  }
  return columns;
}

}  // namespace

std::string DetailedListCsv(const DetailedListModel& list, std::string_view line_break) {
  const std::vector<std::size_t> columns = WrittenColumns(list);
  std::string text;
  // Guesses 64 bytes per field for the caption line and every row, so a large list seldom
  // reallocates; rows hidden by the filter make the guess too big.
  text.reserve(64 * (list.rows().size() + 1) * columns.size());
  // field maps a column index to its text by reference, so no cell is copied; fields are joined
  // with ';' and each line ends with line_break.
  const auto append_line = [&](auto&& field) {
    for (std::size_t i = 0; i < columns.size(); ++i) {
      if (i > 0) text += ';';
      text += field(columns[i]);
    }
    text += line_break;
  };
  append_line([&](std::size_t c) -> const std::string& { return list.columns()[c].caption; });
  // ShownRows has one entry per row, so rows hidden by the differences-only filter are left out of
  // the file as they are from the view.
  const std::vector<bool> shown = list.ShownRows();
  for (std::size_t r = 0; r < list.rows().size(); ++r) {
    if (!shown[r]) continue;
    const DetailedRow& row = list.rows()[r];
    append_line([&](std::size_t c) -> const std::string& { return row.cells[c]; });
  }
  return text;
}

void ExportToCsv(const DetailedListModel& list, const std::filesystem::path& path) {
  // The temporary string lives until WriteFileAtomically returns, so the view built from it stays
  // valid for the whole write.
  WriteFileAtomically(path, std::string_view(DetailedListCsv(list)));
}

}  // namespace trimwell
