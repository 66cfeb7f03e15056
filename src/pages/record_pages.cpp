// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include "pages/record_pages.h"

#include <span>

namespace trimwell {

RecordPages::RecordPages(const ModelRecord& record)
    : controls_(records_, [this](rules::Control page) { rules_->RunShowHandler(page); }),
      rules_(std::make_unique<rules::PageRules>(controls_, controls_)) {
  records_.Show(record);
  rules_->PrepareForRecord();
  rules_->RecordShown(false);
  ShowPagesOf(FindPageNode("pcDevo7"));
}

void RecordPages::ShowPagesOf(std::int16_t page_control) {
  const std::span<const PageNode> nodes = PageNodes();
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    if (nodes[i].parent != page_control || nodes[i].kind != PageNodeKind::kPage) continue;
    const auto page = static_cast<std::int16_t>(i);
    if (!controls_.TabVisible(page)) continue;
    controls_.SetActivePage(rules::Control(page));
    rules_->RunShowHandler(rules::Control(page));
    for (std::size_t j = i + 1; j < nodes.size(); ++j) {
      if (nodes[j].parent == page && nodes[j].kind == PageNodeKind::kPageControl) {
        ShowPagesOf(static_cast<std::int16_t>(j));
      }
    }
  }
}

}  // namespace trimwell
