// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#ifndef TRIMWELL_PAGES_PAGE_TREE_H_
#define TRIMWELL_PAGES_PAGE_TREE_H_

class QTabWidget;

namespace trimwell {

// The window's page control "pcDevo7" with every page and control of the editor, named as the
// binding and the page rules find them. The List view and Raw Data pages hold the report views
// "lvDetailed" and "lvRaw" without a model; the window gives them theirs.
[[nodiscard]] QTabWidget* BuildPageTree();
// The same tree with each page that holds controls deferred: its tab and name are there, its
// controls are made when it is first shown or built (DeferredPage).
[[nodiscard]] QTabWidget* BuildDeferredPageTree();

// The builders of the page groups, each adding its pages to the given page control.
void AddModelPages(QTabWidget* pc_model);
void AddFunctionPages(QTabWidget* pc_function);
void AddMixerPages(QTabWidget* pc_function_mixers);

}  // namespace trimwell

#endif  // TRIMWELL_PAGES_PAGE_TREE_H_
