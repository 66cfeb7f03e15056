// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#ifndef TRIMWELL_PAGES_RECORD_PAGES_H_
#define TRIMWELL_PAGES_RECORD_PAGES_H_

#include <cstdint>
#include <functional>
#include <memory>

#include "core/model_record.h"
#include "pages/record_controls.h"
#include "pages/rules/page_rules.h"
#include "pages/rules/shown_record.h"

namespace trimwell {

// A model's pages as the window shows them to a user who clicks through every tab, without a
// widget: the record goes in as a record of another model does, then each visible page's show
// handler runs in the order of the tabs. Find and the report of the command line read captions,
// states and values from it.
class RecordPages {
 public:
  // Runs for each page as it comes into view, once its show handler has run and before the pages
  // it holds come into view: what the user sees of it then.
  using PageShown = std::function<void(const RecordPages& pages, std::int16_t page)>;

  explicit RecordPages(const ModelRecord& record, const PageShown& shown = {});
  RecordPages(const RecordPages&) = delete;
  RecordPages& operator=(const RecordPages&) = delete;

  [[nodiscard]] const RecordControls& controls() const { return controls_; }
  [[nodiscard]] const rules::ShownRecords& records() const { return records_; }

 private:
  void ShowPagesOf(std::int16_t page_control, const PageShown& shown);

  rules::ShownRecords records_;
  RecordControls controls_;
  std::unique_ptr<rules::PageRules> rules_;
};

}  // namespace trimwell

#endif  // TRIMWELL_PAGES_RECORD_PAGES_H_
