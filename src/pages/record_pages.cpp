// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include "pages/record_pages.h"

#include <span>

namespace trimwell {

RecordPages::RecordPages(const ModelRecord& record, const PageShown& shown)
    : controls_(records_, [this](rules::Control page) { rules_->RunShowHandler(page); }),
      rules_(std::make_unique<rules::PageRules>(controls_, controls_)) {
  // The record is shown, prepared for and announced before any page comes into view, so the first
  // show handler already sees its values.
  records_.Show(record);
  rules_->PrepareForRecord();
  rules_->RecordShown(false);
  // Pages are walked from the top page control, depth first: each visible page is made the active
  // one before its handler runs, then the page controls nested in it.
  ShowPagesOf(FindPageNode("pcDevo7"), shown);
}

void RecordPages::ShowPagesOf(std::int16_t page_control, const PageShown& shown) {
  const std::span<const PageNode> nodes = PageNodes();
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    if (nodes[i].parent != page_control || nodes[i].kind != PageNodeKind::kPage) continue;
    const auto page = static_cast<std::int16_t>(i);
    // A tab a rule hid is skipped together with everything nested in it.
    if (!controls_.TabVisible(page)) continue;
    controls_.SetActivePage(rules::Control(page));
    rules_->RunShowHandler(rules::Control(page));
    if (shown) shown(*this, page);
    if (const std::int16_t nested = PageControlIn(page); nested != kNoNode) {
      ShowPagesOf(nested, shown);
    }
  }
}

}  // namespace trimwell
