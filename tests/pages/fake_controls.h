// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#ifndef TRIMWELL_TESTS_PAGES_FAKE_CONTROLS_H_
#define TRIMWELL_TESTS_PAGES_FAKE_CONTROLS_H_

#include <algorithm>
#include <cctype>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "core/value_lists.h"
#include "pages/rules/control_access.h"

namespace trimwell::rules::testing {

// Controls as plain data: every name the rules ask for exists, with value 0, visible and enabled
// until a test or a rule says otherwise. Effects change the state the rules read next, as the
// window's controls would.
class FakeControls : public ControlState, public ControlEffects {
 public:
  // A list entry as SetItemAvailable last wrote it: the value-list text, wrapped in brackets while
  // unavailable.
  struct Item {
    std::string text;
    bool available = true;
  };
  // All the state of one control. value_writes counts SetValue calls, so a test can see that a
  // rule wrote a value even when the value stayed the same.
  struct Entry {
    std::string name;
    double value = 0;
    double minimum = 0;
    int tag = 0;
    bool visible = true;
    bool enabled = true;
    bool tab_visible = true;
    std::string caption;
    std::map<int, Item> items;
    Control active_page;
    int value_writes = 0;
  };

  // Names match without regard to case. An unknown name gets a fresh default entry on the spot.
  // The lookup is const yet grows the tables, which is why both are mutable.
  Control Find(std::string_view name) const override {
    const std::string key = Key(name);
    const auto found = ids_.find(key);
    if (found != ids_.end()) return Control(found->second);
    // A deque, because push_back keeps references to existing entries valid, so an Entry& a test
    // holds survives later lookups.
    entries_.push_back({.name = std::string(name)});
    ids_[key] = static_cast<int>(entries_.size()) - 1;
    return Control(static_cast<int>(entries_.size()) - 1);
  }
  // Reads through an invalid control give 0 or an empty control instead of indexing.
  double Value(Control c) const override { return c.valid() ? entries_[c.id()].value : 0; }
  double Minimum(Control c) const override { return c.valid() ? entries_[c.id()].minimum : 0; }
  int Tag(Control c) const override { return c.valid() ? entries_[c.id()].tag : 0; }
  Control ActivePage(Control c) const override {
    return c.valid() ? entries_[c.id()].active_page : Control();
  }

  void SetVisible(Control c, bool visible) override { At(c).visible = visible; }
  void SetEnabled(Control c, bool enabled) override { At(c).enabled = enabled; }
  void SetCaption(Control c, std::string_view caption) override { At(c).caption = caption; }
  // The text comes from the value list by index; an index past its end gives empty text, shown as
  // "[]" when unavailable.
  void SetItemAvailable(Control c, int item, bool available, ValueList list) override {
    const auto entries = ValueListEntries(list);
    const std::string text =
        item < static_cast<int>(entries.size()) ? std::string(entries[item]) : std::string();
    At(c).items[item] = {available ? text : "[" + text + "]", available};
  }
  void SetTabVisible(Control c, bool visible) override { At(c).tab_visible = visible; }
  // Clamped to the control's minimum: with minimum 10, writing 3 stores 10. The write is counted
  // either way.
  void SetValue(Control c, double value) override {
    At(c).value = std::max(value, At(c).minimum);
    ++At(c).value_writes;
  }
  // Raising the minimum lifts a value that is now below it; the value write count is not touched.
  void SetMinimum(Control c, double minimum) override {
    At(c).minimum = minimum;
    At(c).value = std::max(At(c).value, minimum);
  }
  void SetTag(Control c, int tag) override { At(c).tag = tag; }

  // Test-side access by name.
  Entry& operator[](std::string_view name) { return At(Find(name)); }
  // Goes straight to the entry, bypassing the minimum and the write count, to seed state before
  // the rules run.
  void Set(std::string_view name, double value) { (*this)[name].value = value; }
  void ShowPage(std::string_view page_control, std::string_view page) {
    (*this)[page_control].active_page = Find(page);
  }

 private:
  // The cast to unsigned char keeps std::tolower defined for bytes above 127.
  static std::string Key(std::string_view name) {
    std::string key(name);
    std::transform(key.begin(), key.end(), key.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return key;
  }
  // Effects on an invalid control land in one shared static entry and are dropped, rather than
  // indexing entries_.
  Entry& At(Control c) {
    static Entry nothing;
    return c.valid() ? entries_[c.id()] : nothing;
  }

  // ids_ maps the lower-cased name to its index in entries_; the index serves as the control's id.
  mutable std::map<std::string, int> ids_;
  mutable std::deque<Entry> entries_;
};

}  // namespace trimwell::rules::testing

#endif  // TRIMWELL_TESTS_PAGES_FAKE_CONTROLS_H_
