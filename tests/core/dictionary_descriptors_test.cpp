// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <optional>
#include <span>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/data_dictionary.h"
#include "core/dictionary_table.h"

namespace trimwell {
namespace {

// The first column in which the table's descriptor differs from the one the rows give, as
// "column: table ..., rows ...".
std::optional<std::string> FirstDifference(const FieldDescriptor& table,
                                           const FieldDescriptor& rows) {
  // Checks that the descriptor table the program reads, which is written at build time, is exactly
  // the expansion of the source rows, and that rows which cannot be read are refused.
  // FirstDifference compares the columns in a fixed order and keeps only the first one that
  // differs. An empty stream, tellp() of 0, serves both as the test inside column that nothing has
  // been found yet and as the no-difference result. Each mismatch message ends with kRewrite, the
  // command that rewrites the table.
  std::ostringstream difference;
  const auto column = [&](const char* name, const auto& in_table, const auto& in_rows) {
    if (difference.tellp() == 0 && !(in_table == in_rows)) {
      difference << name << ": table " << in_table << ", rows " << in_rows;
    }
  };
  column("offset", table.offset, rows.offset);
  column("size", table.size, rows.size);
  column("id", table.id, rows.id);
  column("name", table.name, rows.name);
  // Enums are cast to int so they can be streamed into the message.
  column("value type", static_cast<int>(table.value_type), static_cast<int>(rows.value_type));
  column("model type", static_cast<int>(table.model_type), static_cast<int>(rows.model_type));
  column("flags", table.flags, rows.flags);
  column("default", table.default_value, rows.default_value);
  column("list", static_cast<int>(table.value_list), static_cast<int>(rows.value_list));
  column("control", table.control_name, rows.control_name);
  if (difference.tellp() == 0) return std::nullopt;
  return difference.str();
}

constexpr const char* kRewrite =
    "; the descriptor table is out of date with dictionary_table.cpp: "
    "cmake --build build --target dictionary-descriptors";

// The program reads the expanded descriptors from a table written at build time; it must be
// what the rows, the source that is checked against the layout tables, expand to.
TEST(DictionaryDescriptorsTest, TableIsTheExpansionOfTheRows) {
  const std::vector<ExpandedDescriptor> expanded = ExpandTableRows(DictionaryTableRows());
  const std::span<const FieldDescriptor> table = DataDictionary();
  // The common prefix is compared before the sizes, so a lost or extra row is reported as the
  // first descriptor that shifts, with its name and offset, rather than only as a count.
  for (std::size_t i = 0; i < std::min(table.size(), expanded.size()); ++i) {
    if (const std::optional<std::string> difference =
            FirstDifference(table[i], expanded[i].View())) {
      // FAIL returns from the test, so only the first differing descriptor is reported.
      FAIL() << "descriptor " << i << " (\"" << expanded[i].name << "\" at offset "
             << expanded[i].fields.offset << ") differs in " << *difference << kRewrite;
    }
  }
  ASSERT_EQ(table.size(), expanded.size()) << "descriptors" << kRewrite;
}

TEST(DictionaryDescriptorsTest, ByOffsetIndexIsTheRowsFirstSizedDescriptors) {
  const std::vector<std::int16_t> first =
      FirstSizedDescriptors(ExpandTableRows(DictionaryTableRows()));
  const std::span<const FieldDescriptor> table = DataDictionary();
  for (std::uint16_t offset = 0; offset < kRecordSize; ++offset) {
    // A negative entry means no sized descriptor starts at this offset. Otherwise it indexes the
    // expansion, which the test above shows equals the table, so the same index can be used on the
    // table.
    const FieldDescriptor* expected = first[offset] < 0 ? nullptr : &table[first[offset]];
    ASSERT_EQ(SizedDescriptorAt(offset), expected) << "offset " << offset << kRewrite;
  }
}

// The expansion fails loudly on a row it cannot read, so a mistyped row never reaches the table.
TEST(DictionaryDescriptorsTest, RowsThatCannotBeReadAreRefused) {
  // The run a 0..1 expands to two descriptors, with offsets 12 and 13 and ids 101002 and 101004;
  // each placeholder lists one entry per value of a.
  const TableRow good{"a 0..1",      "12 + a", 1,   "101002 + 2a",   0,
                      'B',           0,        "4", ValueList::None, "Trim {a: X / Y}",
                      "ed{a: X / Y}"};
  ASSERT_EQ(ExpandTableRows({&good, 1}).size(), 2u);
  struct Case {
    const char* what;
    TableRow row;
  };
  std::vector<Case> cases;
  // Each case copies the good row and changes one column, so the throw can only come from that
  // change.
  const auto with = [&](const char* what, auto change) {
    TableRow row = good;
    change(row);
    cases.push_back({what, row});
  };
  with("unknown variable", [](TableRow& r) { r.offset = "12 + b"; });
  with("unclosed bracket", [](TableRow& r) { r.offset = "12 + 2(a"; });
  with("trailing text", [](TableRow& r) { r.id = "101002 a"; });
  // With a at 1 the offset is 792, one past the last byte of the record.
  with("offset beyond the record", [](TableRow& r) { r.offset = "791 + a"; });
  with("too few list entries", [](TableRow& r) { r.name = "Trim {a: X}"; });
  with("unclosed placeholder", [](TableRow& r) { r.control = "ed{a"; });
  with("bad default", [](TableRow& r) { r.default_value = "four"; });
  with("bad model type", [](TableRow& r) { r.model_type = 'X'; });
  with("bad value type", [](TableRow& r) { r.value_type = 12; });
  // A single dot is not the range syntax that the good row's a 0..1 uses.
  with("bad run", [](TableRow& r) { r.run = "a 0.1"; });
  for (const Case& c : cases) {
    EXPECT_THROW((void)ExpandTableRows({&c.row, 1}), std::logic_error) << c.what;
  }
}

}  // namespace
}  // namespace trimwell
