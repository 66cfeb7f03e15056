// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#ifndef TRIMWELL_PAGES_PAGE_MODEL_H_
#define TRIMWELL_PAGES_PAGE_MODEL_H_

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "pages/rules/shown_record.h"

// What the page builders make, as plain data: every page, every widget a rule or the binding
// names, and every caption on the way to a control. The build makes the table by running the
// builders once (page_model_generator.cpp), so it says exactly what the window shows and no name
// is written twice; whatever needs to know which page holds a control, how a control is captioned
// or what kind of control it is reads it here without building a widget.
namespace trimwell {

enum class PageNodeKind : std::uint8_t {
  kPageControl,  // a tab widget
  kPage,         // a tab page; its caption is its tab's
  kGroup,        // a titled group box: its title heads what it holds
  kControl,      // a control that carries a value (its control kind says which)
  kCaption,      // a label or a button
  kOther,        // a named panel or any other named widget
};

inline constexpr std::int16_t kNoNode = -1;

struct PageNode {
  std::string_view name;        // the widget's name; empty for an unnamed caption
  std::string_view caption;     // as designed: a tab's text, a title, a label's or button's text
  std::string_view text_id;     // the caption's identifier in the window texts; empty for none
  std::string_view hint;        // a control's status bar hint as designed
  std::int16_t parent;          // the nearest node that holds it; kNoNode for the root
  std::int16_t page;            // the page built on first show that holds it; kNoNode for none
  std::int16_t row_heading;     // the caption heading its row; kNoNode for none
  std::int16_t column_heading;  // the caption heading its column; kNoNode for none
  PageNodeKind kind;
  ControlKind control_kind;  // kNone but for a control
  bool hidden;               // hidden as designed, until a rule shows it
  bool disabled;             // disabled as designed (a curve's end points, always used)
  bool deferred;             // a page whose widgets are made when it is first shown
  // A drop-down list's, radio group's or check group's items as designed, in order.
  std::span<const std::string_view> items;
};

// A drawing of the shape its block of controls gives: a curve's or a D/R pair's.
enum class PreviewShape : std::uint8_t { kCurve, kDrExpo };

struct PagePreview {
  std::int16_t node;  // the preview's own node; its caption is its title
  PreviewShape shape;
  // What it draws from. A curve: its seven points' check boxes, their seven values, then its
  // "Exponential" check box or kNoNode. A D/R pair: its rate, then its expo.
  std::span<const std::int16_t> inputs;
  // Every control of the block the preview stands in, itself part of what the block shows.
  std::span<const std::int16_t> block;
};

// Every node, parents before their children, in the order of the tree (the tabs' order).
[[nodiscard]] std::span<const PageNode> PageNodes();

// Every preview of the pages, in the order of the tree.
[[nodiscard]] std::span<const PagePreview> PagePreviews();

// The node of that name, ASCII letters compared without regard to case; kNoNode for none (and
// for an empty name).
[[nodiscard]] std::int16_t FindPageNode(std::string_view name);

// The page built on first show that holds the named widget, or kNoNode when the widget is made
// with the window (or no page has it).
[[nodiscard]] std::int16_t PageHolding(std::string_view name);

// The page control a page holds, or kNoNode for a page of controls: a page holds either.
[[nodiscard]] std::int16_t PageControlIn(std::int16_t page);

// The captions a user passes on the way to a control: the tabs of its pages and the titles of
// the groups around it, outermost first, then its row's and its column's headings, then its own
// caption. Nodes, not texts: the rules and a translation change the texts.
[[nodiscard]] std::vector<std::int16_t> CaptionPath(std::int16_t control);

}  // namespace trimwell

#endif  // TRIMWELL_PAGES_PAGE_MODEL_H_
