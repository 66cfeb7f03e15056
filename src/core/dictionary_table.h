// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#ifndef TRIMWELL_CORE_DICTIONARY_TABLE_H_
#define TRIMWELL_CORE_DICTIONARY_TABLE_H_

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/data_dictionary.h"
#include "core/value_lists.h"

namespace trimwell {

// One row of the record's layout tables, written as the tables read so it can be checked against
// them line by line; ExpandTableRows turns the rows into descriptors. The program reads the
// expanded descriptors from a table written from these rows (dictionary_descriptors.cpp, by
// trimwell-dictionary-generator), so the rows cost nothing at start.
//
// run:     "" for one descriptor, else run variables with ranges, outermost first:
//          "p 1..8, q 0..1".
// offset, id: integer formulas in the run variables, a number before a variable or a bracket
//          multiplying it: "322 + 4(p - 1) + 2q + j".
// value:   a number in decoded units, or one value per step of a run variable: "k: 1, 0, 0, 1".
// name, control: texts with placeholders {v} (the variable's value), {v: a / b / c} (the entry
//          for the variable's step), and for curve point k: {pt} P-L..P-H, {PT} PL..PH, and for
//          balance point k: {bp} P<R..P>L, {BP} PBelowR..PAboveL. An empty control means none.
struct TableRow {
  std::string_view run;
  std::string_view offset;
  std::uint16_t size;
  std::string_view id;
  int value_type;
  char model_type;  // 'H', 'A' or 'B'
  int flags;
  std::string_view default_value;
  ValueList value_list;
  std::string_view name;
  std::string_view control;
};

[[nodiscard]] std::span<const TableRow> DictionaryTableRows();

// A descriptor that owns its texts, as the expansion of a row makes it.
struct ExpandedDescriptor {
  FieldDescriptor fields;  // name and control_name empty: they are the strings below
  std::string name;
  std::string control_name;

  // The descriptor with its texts viewing this object's strings.
  [[nodiscard]] FieldDescriptor View() const;
};

// Every descriptor the rows stand for, in table order. Throws std::logic_error on a row that
// cannot be read.
[[nodiscard]] std::vector<ExpandedDescriptor> ExpandTableRows(std::span<const TableRow> rows);

// The index of the first descriptor at each offset with a size above 0, whatever its model type;
// -1 where there is none.
[[nodiscard]] std::vector<std::int16_t> FirstSizedDescriptors(
    std::span<const ExpandedDescriptor> descriptors);

}  // namespace trimwell

#endif  // TRIMWELL_CORE_DICTIONARY_TABLE_H_
