// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include "pages/page_tree.h"

#include <QHeaderView>
#include <QTabWidget>
#include <QTreeView>
#include <QWidget>

#include "pages/control_factory.h"

namespace trimwell {
namespace {

// A read-only list in report style: whole rows, one selected at a time, no tree decoration.
QTreeView* MakeReportView(const QString& name) {
  // Sets no model. Uniform row heights let the view size every row from one row, and sorting stays
  // off so rows keep the model's order.
  auto* view = new QTreeView;
  view->setObjectName(name);
  view->setRootIsDecorated(false);
  view->setItemsExpandable(false);
  view->setUniformRowHeights(true);
  view->setAllColumnsShowFocus(true);
  view->setSelectionBehavior(QAbstractItemView::SelectRows);
  view->setSelectionMode(QAbstractItemView::SingleSelection);
  view->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view->setSortingEnabled(false);
  // The last column keeps its own width instead of filling the leftover space.
  view->header()->setStretchLastSection(false);
  view->header()->setSectionsMovable(false);
  return view;
}

}  // namespace

// Building every deferred page straight away gives a tree that holds every control, as the table
// generator needs. The caller owns the returned widget.
QTabWidget* BuildPageTree() {
  QTabWidget* pc_devo7 = BuildDeferredPageTree();
  BuildDeferredPages(*pc_devo7);
  return pc_devo7;
}

QTabWidget* BuildDeferredPageTree() {
  QTabWidget* pc_devo7 = MakePageControl(QStringLiteral("pcDevo7"));

  // Each inner page control is filled before it becomes a page. The order of the AddTabPage calls
  // sets the tab order, and the page model's table follows that order.
  QTabWidget* pc_model = MakePageControl(QStringLiteral("pcModel"));
  AddModelPages(pc_model);
  AddTabPage(pc_devo7, QStringLiteral("tsModel"), QStringLiteral("Model"), pc_model, false);

  QTabWidget* pc_function = MakePageControl(QStringLiteral("pcFunction"));
  AddFunctionPages(pc_function);
  AddTabPage(pc_devo7, QStringLiteral("tsFunction"), QStringLiteral("Function"), pc_function,
             false);

  AddTabPage(pc_devo7, QStringLiteral("tsDetailedList"), QStringLiteral("List view"),
             MakeReportView(QStringLiteral("lvDetailed")), false);
  AddTabPage(pc_devo7, QStringLiteral("tsRaw"), QStringLiteral("Raw Data"),
             MakeReportView(QStringLiteral("lvRaw")), false);
  return pc_devo7;
}

}  // namespace trimwell
