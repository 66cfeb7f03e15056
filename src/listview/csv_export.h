// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#ifndef TRIMWELL_LISTVIEW_CSV_EXPORT_H_
#define TRIMWELL_LISTVIEW_CSV_EXPORT_H_

#include <filesystem>
#include <string>
#include <string_view>

#include "listview/detailed_list_model.h"

namespace trimwell {

#ifdef _WIN32
inline constexpr std::string_view kCsvLineBreak = "\r\n";
#else
inline constexpr std::string_view kCsvLineBreak = "\n";
#endif

// The detailed list as it is displayed: a caption line, then one line per shown row in display
// order.
// Column 0 is always written, every other column only while it is visible; fields are joined by
// ";" as they stand, without quotes, in UTF-8 without a byte-order mark.
[[nodiscard]] std::string DetailedListCsv(const DetailedListModel& list,
                                          std::string_view line_break = kCsvLineBreak);

// Writes DetailedListCsv to the file, replacing it atomically. Throws FileError with the
// system's message; the list is never touched.
void ExportToCsv(const DetailedListModel& list, const std::filesystem::path& path);

}  // namespace trimwell

#endif  // TRIMWELL_LISTVIEW_CSV_EXPORT_H_
