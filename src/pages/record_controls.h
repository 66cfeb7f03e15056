// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#ifndef TRIMWELL_PAGES_RECORD_CONTROLS_H_
#define TRIMWELL_PAGES_RECORD_CONTROLS_H_

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "pages/page_model.h"
#include "pages/rules/control_access.h"
#include "pages/rules/shown_record.h"

namespace trimwell {

// The page rules' view of a record, without a widget: each control of the page model reads its
// value from the shown records as it would show it, a value a rule sets goes into them as the
// control would take it, and every other effect of the rules is kept as plain data beside the
// design (visible, enabled, captions, items that cannot be chosen, tabs, the page in view). The
// command line and the report read a model's pages through it as the window shows them.
class RecordControls : public rules::ControlState, public rules::ControlEffects {
 public:
  // run_show_handler runs the show handler of a page shown again by SetTabVisible.
  RecordControls(rules::ShownRecords& records,
                 std::function<void(rules::Control page)> run_show_handler);

  [[nodiscard]] rules::Control Find(std::string_view name) const override;
  [[nodiscard]] double Value(rules::Control control) const override;
  [[nodiscard]] double Minimum(rules::Control control) const override;
  [[nodiscard]] int Tag(rules::Control control) const override;
  [[nodiscard]] rules::Control ActivePage(rules::Control page_control) const override;

  void SetVisible(rules::Control control, bool visible) override;
  void SetEnabled(rules::Control control, bool enabled) override;
  void SetCaption(rules::Control control, std::string_view caption) override;
  void SetItemAvailable(rules::Control combo_box, int item, bool available,
                        ValueList list) override;
  void SetTabVisible(rules::Control page, bool visible) override;
  void SetValue(rules::Control control, double value) override;
  void SetMinimum(rules::Control control, double minimum) override;
  void SetTag(rules::Control control, int tag) override;

  // Chooses the page in view of its page control, as a click on its tab does (no handler runs).
  void SetActivePage(rules::Control page);

  // What the rules made of a node of the page model: its caption (in English), whether it is
  // shown (itself, not what holds it), enabled (itself) and, for a page, whether its tab is.
  [[nodiscard]] std::string_view Caption(std::int16_t node) const;
  // Whether a rule set the node's caption (a translation then finds it by its English text, not
  // by the identifier of the design's).
  [[nodiscard]] bool CaptionSet(std::int16_t node) const;
  [[nodiscard]] bool Visible(std::int16_t node) const;
  [[nodiscard]] bool Enabled(std::int16_t node) const;
  [[nodiscard]] bool TabVisible(std::int16_t page) const;
  // Whether a drop-down list's item can be chosen, and the text it shows: as designed, or the
  // entry the rules gave it, framed as "[%s]" when it cannot be chosen.
  [[nodiscard]] bool ItemAvailable(std::int16_t combo_box, int item) const;
  [[nodiscard]] std::string ItemText(std::int16_t combo_box, int item) const;

 private:
  [[nodiscard]] const std::vector<std::size_t>* DescriptorsOf(rules::Control control) const;
  // The value within the control's range as the rules have set it.
  [[nodiscard]] double Within(rules::Control control, double value) const;

  rules::ShownRecords& records_;
  std::function<void(rules::Control page)> run_show_handler_;
  std::unordered_map<int, std::string> captions_;
  std::unordered_map<int, bool> visible_;
  std::unordered_map<int, bool> enabled_;
  std::unordered_map<int, bool> tab_visible_;
  std::unordered_map<int, int> active_pages_;
  std::unordered_map<int, double> minimums_;
  std::unordered_map<int, int> tags_;
  // Controls no field names (a throttle-stick pair's check box) hold their values here.
  std::unordered_map<int, double> values_;
  std::unordered_map<std::int64_t, bool> items_;
  std::unordered_map<std::int64_t, std::string_view> item_entries_;
};

}  // namespace trimwell

#endif  // TRIMWELL_PAGES_RECORD_CONTROLS_H_
