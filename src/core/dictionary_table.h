// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#ifndef TRIMWELL_CORE_DICTIONARY_TABLE_H_
#define TRIMWELL_CORE_DICTIONARY_TABLE_H_

#include <cstdint>
#include <span>
#include <string_view>

#include "core/value_lists.h"

namespace trimwell {

// One row of the record's layout tables, written as the tables read so it can be checked against
// them line by line; ExpandTableRows turns the rows into descriptors.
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

}  // namespace trimwell

#endif  // TRIMWELL_CORE_DICTIONARY_TABLE_H_
