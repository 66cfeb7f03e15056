// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include "textform/model_diff.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include "core/checksum.h"
#include "core/data_dictionary.h"
#include "core/model_file.h"

namespace trimwell {
namespace {

// gtest uses this to print a difference as "name: first -> second" when a comparison of
// FieldDifference vectors fails.
void PrintTo(const FieldDifference& d, std::ostream* os) {
  *os << d.name << ": " << d.first << " -> " << d.second;
}

TEST(ModelDiffTest, ListsTheChangedFieldsInTheListsOrder) {
  ModelRecord first;
  InitRecord(first, ModelType::Heli);
  // A record compared with itself yields no difference at all.
  EXPECT_TRUE(DiffRecords(first, first).empty());
  ModelRecord second = first;
  SetFieldValue(second, 222, 2, ValueType::TenthWord, 30.0);     // Timer Time, id 130002
  SetFieldValue(second, 80, 2, ValueType::HalfWord, 95.5);       // Travel Adjust, id 109001
  SetFieldValue(second, 9, 1, ValueType::Byte, 7);               // unknown byte
  // The checksum changes with the edits above, yet the expected list has no entry for it, so
  // DiffRecords must skip the checksum field.
  SetValueAt(second, kChecksumOffset, ComputeChecksum(second));  // never listed
  const std::vector<FieldDifference> expected = {
      {"???", "0", "7"}, {"Travel Adjust Elevator Up", "100", "95.5"}, {"Timer Time", "0", "30"}};
  EXPECT_EQ(DiffRecords(first, second), expected);
}

TEST(ModelDiffTest, ReadsTheOtherModelTypeWithItsOwnFields) {
  ModelRecord heli, aero;
  InitRecord(heli, ModelType::Heli);
  InitRecord(aero, ModelType::Aero);
  const std::vector<FieldDifference> differences = DiffRecords(heli, aero);
  ASSERT_FALSE(differences.empty());
  // The type byte is the earliest field in which the two default records differ, so it heads the
  // list, read as "Heli" and "Aero".
  EXPECT_EQ(differences.front(), (FieldDifference{"Model Type", "Heli", "Aero"}));
  // Byte 56 is the flap channel for both types; the Aero reading names its list value.
  EXPECT_NE(std::find(differences.begin(), differences.end(),
                      FieldDifference{"@AERO: Output Flap Channel", "Active", "System"}),
            differences.end());
}

// When the list view would show two different names alike, the diff escapes them byte by byte. A
// zero becomes \0, a byte outside printable ASCII becomes \xNN and a backslash is doubled.
// Trailing zeros are still dropped: "A\0\x01\0\0" reads "A\0\x01".
TEST(ModelDiffTest, NamesTheListShowsAlikeAreShownByTheirBytes) {
  struct Case {
    std::string first;  // five bytes each
    std::string second;
    FieldDifference expected;
  };
  const Case cases[] = {
      {std::string("AB\0\0\0", 5), std::string("AB\0CD", 5), {"Name", "AB", "AB\\0CD"}},
      {std::string("\0\0\0\0\0", 5), std::string("\0\0\0\0X", 5), {"Name", "", "\\0\\0\\0\\0X"}},
      {std::string("A\0\x01\0\0", 5),
       std::string("A\0\\\xE9\0", 5),
       {"Name", "A\\0\\x01", "A\\0\\\\\\xE9"}},
      // Names the list tells apart keep the list's text.
      {std::string("AB\0\0\0", 5), std::string("ABC\0\0", 5), {"Name", "AB", "ABC"}},
  };
  for (const Case& c : cases) {
    ModelRecord first, second;
    InitRecord(first, ModelType::Heli);
    InitRecord(second, ModelType::Heli);
    SetFieldValue(first, kNameOffset, kNameSize, ValueType::Text, c.first);
    SetFieldValue(second, kNameOffset, kNameSize, ValueType::Text, c.second);
    // Both records start from the same Heli defaults, so the name is the only field that can
    // differ and each case expects exactly one entry.
    const std::vector<FieldDifference> expected = {c.expected};
    EXPECT_EQ(DiffRecords(first, second), expected);
  }
}

}  // namespace
}  // namespace trimwell
