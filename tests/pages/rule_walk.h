// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#ifndef TRIMWELL_TESTS_PAGES_RULE_WALK_H_
#define TRIMWELL_TESTS_PAGES_RULE_WALK_H_

#include <map>
#include <string>
#include <vector>

#include "core/data_dictionary.h"
#include "core/model_record.h"
#include "pages/fake_controls.h"
#include "pages/rules/page_rules.h"

namespace trimwell::rules::testing {

// Puts a record into fake controls as the window's refresh does: every named field, in
// dictionary order.
inline void Fill(FakeControls& controls, const ModelRecord& record) {
  for (const FieldDescriptor& d : DataDictionary()) {
    if (d.IsHeader() || d.control_name.empty() || d.value_type == ValueType::Text) continue;
    controls.Set(d.control_name, GetFieldValue(record, d.offset, d.size, d.value_type).ToNumber());
  }
}

// Every show and list-opening rule of every page, run over the record's controls. Gives what they
// changed: a value set, or a selected item shown as not selectable (which the window undoes).
inline std::vector<std::string> RuleChanges(const ModelRecord& record) {
  FakeControls controls;
  Fill(controls, record);
  std::map<std::string, double> before;
  for (const FieldDescriptor& d : DataDictionary()) {
    if (!d.control_name.empty()) {
      before[std::string(d.control_name)] = controls[d.control_name].value;
    }
  }
  PageRules rules(controls, controls);
  for (const RuleBinding& binding : rules.bindings()) binding.run();
  std::vector<std::string> changes;
  for (const auto& [name, value] : before) {
    FakeControls::Entry& entry = controls[name];
    if (entry.value_writes > 0 && entry.value != value) {
      changes.push_back(name + " set to " + std::to_string(entry.value));
    }
    const auto item = entry.items.find(static_cast<int>(entry.value));
    if (item != entry.items.end() && !item->second.available) {
      changes.push_back(name + " shows its choice as " + item->second.text);
    }
  }
  return changes;
}

}  // namespace trimwell::rules::testing

#endif  // TRIMWELL_TESTS_PAGES_RULE_WALK_H_
