// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include "pages/record_controls.h"

#include <algorithm>
#include <span>
#include <utility>

#include "core/field_ranges.h"

namespace trimwell {
namespace {

// A control's id is its index in the page model's node list, so every lookup below goes through
// this table.
const PageNode& NodeAt(int id) { return PageNodes()[static_cast<std::size_t>(id)]; }

// Returns the value a rule stored for the id, or `otherwise` when none was stored; each map here
// holds only the ids a rule has touched, so the design's default answers for the rest.
template <typename Value>
Value Lookup(const std::unordered_map<int, Value>& map, int id, Value otherwise) {
  const auto found = map.find(id);
  return found == map.end() ? otherwise : found->second;
}

// Only the two spin edit kinds have a range and a minimum; every other kind takes its value as
// given.
bool IsSpinEdit(ControlKind kind) {
  return kind == ControlKind::kSpinEdit || kind == ControlKind::kFloatSpinEdit;
}

// Packs the combo box's id into the high 32 bits and the item into the low ones, e.g. combo box 5,
// item 2 gives (5 << 32) | 2 = 21474836482. The item goes through uint32_t so that a negative item
// cannot spread its sign bits over the id.
std::int64_t ItemKey(int combo_box, int item) {
  return (static_cast<std::int64_t>(combo_box) << 32) | static_cast<std::uint32_t>(item);
}

}  // namespace

RecordControls::RecordControls(rules::ShownRecords& records,
                               std::function<void(rules::Control page)> run_show_handler)
    : records_(records), run_show_handler_(std::move(run_show_handler)) {}

rules::Control RecordControls::Find(std::string_view name) const {
  // A name the page model lacks gives the default Control rather than a node id.
  const std::int16_t node = FindPageNode(name);
  return node == kNoNode ? rules::Control() : rules::Control(node);
}

const std::vector<std::size_t>* RecordControls::DescriptorsOf(rules::Control control) const {
  // Only a node of kind kControl can be bound to fields; a null result means the control keeps its
  // value in values_ instead of the shown records.
  if (!control.valid() || NodeAt(control.id()).kind != PageNodeKind::kControl) return nullptr;
  return rules::ControlDescriptorsNamed(NodeAt(control.id()).name);
}

double RecordControls::Value(rules::Control control) const {
  // An edit's value is text, so it reads as 0, as does a field holding text; a control with fields
  // reads the shown records, and one without reads values_, clamped into its current range on
  // every read.
  if (!control.valid() || NodeAt(control.id()).control_kind == ControlKind::kEdit) return 0;
  if (const std::vector<std::size_t>* descriptors = DescriptorsOf(control)) {
    const FieldValue value = records_.Value(*descriptors);
    return value.IsText() ? 0 : value.ToNumber();
  }
  return Within(control, Lookup(values_, control.id(), 0.0));
}

double RecordControls::Within(rules::Control control, double value) const {
  const PageNode& node = NodeAt(control.id());
  if (!IsSpinEdit(node.control_kind)) return value;
  const std::optional<FieldRange> range = ControlRange(node.name);
  if (!range) return value;
  // The upper bound is lifted to the minimum when a rule raised the minimum above the range's
  // maximum, so std::clamp never gets a high below its low. E.g. range 0..100 with the minimum set
  // to 120: a value of 50 becomes clamp(50, 120, 120) = 120.
  return std::clamp(value, Minimum(control), std::max(Minimum(control), range->maximum));
}

double RecordControls::Minimum(rules::Control control) const {
  if (!control.valid() || !IsSpinEdit(NodeAt(control.id()).control_kind)) return 0;
  // A minimum a rule set wins over the field range's; a spin edit with neither has 0.
  const auto set = minimums_.find(control.id());
  if (set != minimums_.end()) return set->second;
  const std::optional<FieldRange> range = ControlRange(NodeAt(control.id()).name);
  return range ? range->minimum : 0;
}

int RecordControls::Tag(rules::Control control) const {
  return control.valid() ? Lookup(tags_, control.id(), 0) : 0;
}

rules::Control RecordControls::ActivePage(rules::Control page_control) const {
  if (!page_control.valid() || NodeAt(page_control.id()).kind != PageNodeKind::kPageControl) {
    return {};
  }
  const auto chosen = active_pages_.find(page_control.id());
  if (chosen != active_pages_.end()) return rules::Control(chosen->second);
  // A page control shows its first page until another is chosen.
  const std::span<const PageNode> nodes = PageNodes();
  // The scan starts just past the page control and returns the first node whose parent it is and
  // whose kind is a page; a page control without pages gives the default Control.
  for (std::size_t i = static_cast<std::size_t>(page_control.id()) + 1; i < nodes.size(); ++i) {
    if (nodes[i].parent == page_control.id() && nodes[i].kind == PageNodeKind::kPage) {
      return rules::Control(static_cast<int>(i));
    }
  }
  return {};
}

void RecordControls::SetActivePage(rules::Control page) {
  if (!page.valid() || NodeAt(page.id()).kind != PageNodeKind::kPage) return;
  // Keyed by the page's parent, the page control, which is the key ActivePage reads back.
  active_pages_[NodeAt(page.id()).parent] = page.id();
}

void RecordControls::SetVisible(rules::Control control, bool visible) {
  if (control.valid()) visible_[control.id()] = visible;
}

void RecordControls::SetEnabled(rules::Control control, bool enabled) {
  if (control.valid()) enabled_[control.id()] = enabled;
}

void RecordControls::SetCaption(rules::Control control, std::string_view caption) {
  if (control.valid()) captions_[control.id()] = std::string(caption);
}

void RecordControls::SetItemAvailable(rules::Control combo_box, int item, bool available,
                                      ValueList list) {
  // The item must lie within both the value list's entries and the combo box's designed items; any
  // other call is ignored. The entry is stored beside the flag, so ItemText shows the list's entry
  // instead of the designed text from then on.
  if (!combo_box.valid() || NodeAt(combo_box.id()).control_kind != ControlKind::kComboBox ||
      item < 0 || item >= static_cast<int>(ValueListEntries(list).size()) ||
      item >= static_cast<int>(NodeAt(combo_box.id()).items.size())) {
    return;
  }
  items_[ItemKey(combo_box.id(), item)] = available;
  item_entries_[ItemKey(combo_box.id(), item)] =
      ValueListEntries(list)[static_cast<std::size_t>(item)];
}

void RecordControls::SetTabVisible(rules::Control page, bool visible) {
  if (!page.valid() || NodeAt(page.id()).kind != PageNodeKind::kPage) return;
  // A tab that already has the asked state changes nothing, so a repeated call neither moves the
  // page in view nor reruns the show handler.
  if (TabVisible(page.id()) == visible) return;
  const rules::Control page_control(NodeAt(page.id()).parent);
  // Whether the page is in view is judged before tab_visible_ changes.
  const bool active = ActivePage(page_control) == page;
  if (active && !visible) {
    // As a page control does: the page in view goes to the previous visible one, from the first
    // to the last.
    std::vector<int> pages;
    const std::span<const PageNode> nodes = PageNodes();
    for (std::size_t i = 0; i < nodes.size(); ++i) {
      if (nodes[i].parent == page_control.id() && nodes[i].kind == PageNodeKind::kPage) {
        pages.push_back(static_cast<int>(i));
      }
    }
    // `at` is the hidden page's place among its siblings; stepping back modulo count wraps from
    // the first to the last. E.g. sibling pages 10, 20, 30 with 10 hidden: at is 0, step 1 gives
    // (0 - 1 + 3) % 3 = 2, page 30.
    const auto at = std::find(pages.begin(), pages.end(), page.id()) - pages.begin();
    const auto count = static_cast<std::ptrdiff_t>(pages.size());
    // The step stops short of count, so the page itself is never picked; when no sibling is
    // visible the page in view stays as it was.
    for (std::ptrdiff_t step = 1; step < count; ++step) {
      const int previous = pages[static_cast<std::size_t>((at - step + count) % count)];
      if (TabVisible(static_cast<std::int16_t>(previous))) {
        active_pages_[page_control.id()] = previous;
        break;
      }
    }
  }
  tab_visible_[page.id()] = visible;
  // Only a page that is still the one in view when its tab comes back has its show handler run; a
  // page shown while another is in view runs nothing.
  if (active && visible && run_show_handler_) run_show_handler_(page);
}

void RecordControls::SetValue(rules::Control control, double value) {
  if (!control.valid()) return;
  // The value is clamped first; a field-bound control writes it through the records, converted by
  // AsControlShows for the last descriptor, and any other control keeps it in values_.
  const double within = Within(control, value);
  if (const std::vector<std::size_t>* descriptors = DescriptorsOf(control)) {
    records_.Write(*descriptors, rules::AsControlShows(descriptors->back(), within));
  } else {
    values_[control.id()] = within;
  }
}

void RecordControls::SetMinimum(rules::Control control, double minimum) {
  if (!control.valid() || !IsSpinEdit(NodeAt(control.id()).control_kind)) return;
  // Read before the new minimum is stored: for a control without fields Value clamps to the
  // current minimum, so a reading taken afterwards could never be below it.
  const double before = Value(control);
  minimums_[control.id()] = minimum;
  // An edit raised above its value takes the new lowest value, as a spin box does.
  if (before < minimum) SetValue(control, minimum);
}

void RecordControls::SetTag(rules::Control control, int tag) {
  if (control.valid()) tags_[control.id()] = tag;
}

std::string_view RecordControls::Caption(std::int16_t node) const {
  const auto set = captions_.find(node);
  // A rule's caption wins over the design's; the returned view points into captions_, so it lasts
  // until the next SetCaption for that node.
  return set != captions_.end() ? std::string_view(set->second)
                                : PageNodes()[static_cast<std::size_t>(node)].caption;
}

bool RecordControls::CaptionSet(std::int16_t node) const { return captions_.contains(node); }

bool RecordControls::Visible(std::int16_t node) const {
  // A node no rule has touched follows the design's hidden flag, and below its disabled flag.
  return Lookup(visible_, node, !PageNodes()[static_cast<std::size_t>(node)].hidden);
}

bool RecordControls::Enabled(std::int16_t node) const {
  return Lookup(enabled_, node, !PageNodes()[static_cast<std::size_t>(node)].disabled);
}

bool RecordControls::TabVisible(std::int16_t page) const {
  // A tab is visible unless a rule hid it.
  return Lookup(tab_visible_, page, true);
}

bool RecordControls::ItemAvailable(std::int16_t combo_box, int item) const {
  const auto set = items_.find(ItemKey(combo_box, item));
  // An item is available unless a rule said otherwise.
  return set == items_.end() || set->second;
}

std::string RecordControls::ItemText(std::int16_t combo_box, int item) const {
  const std::span<const std::string_view> items = NodeAt(combo_box).items;
  // An item outside the designed items has no text. Without a rule's entry the designed text shows
  // unframed; with one, an unavailable item is framed in brackets, e.g. "Gyro" becomes "[Gyro]".
  if (item < 0 || item >= static_cast<int>(items.size())) return {};
  const auto entry = item_entries_.find(ItemKey(combo_box, item));
  if (entry == item_entries_.end()) return std::string(items[static_cast<std::size_t>(item)]);
  const std::string text(entry->second);
  return ItemAvailable(combo_box, item) ? text : "[" + text + "]";
}

}  // namespace trimwell
