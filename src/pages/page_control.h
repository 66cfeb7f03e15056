// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#ifndef TRIMWELL_PAGES_PAGE_CONTROL_H_
#define TRIMWELL_PAGES_PAGE_CONTROL_H_

#include <QRect>
#include <QTabBar>
#include <QTabWidget>

namespace trimwell {

// The tabs of a page control. Screen readers meet only the tabs a user sees: a tab the page rules
// hide is no child of the bar on the accessibility interfaces, and one a reader still holds from
// before does nothing when pressed.
class PageTabBar : public QTabBar {
  Q_OBJECT

 public:
  explicit PageTabBar(QWidget* parent = nullptr);

  // Where the tab at index is drawn, in the bar's coordinates; empty for a hidden tab.
  [[nodiscard]] QRect TabArea(int index) const;
  // The shown and enabled tab steps away from from (1 the next, -1 the previous), going round
  // past either end when wrap is set; -1 when there is none.
  [[nodiscard]] int NextTab(int from, int step, bool wrap) const;

 protected:
  void tabLayoutChange() override;
  // Qt's tab bar steps onto hidden tabs with the arrow keys and the wheel.
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
};

// A page control that offers the accessibility interfaces its shown tabs and the page of the
// selected one: Qt's own interfaces list every tab and every page, hidden or not, and let a reader
// select them.
class PageControl : public QTabWidget {
  Q_OBJECT

 public:
  explicit PageControl(QWidget* parent = nullptr);

  [[nodiscard]] PageTabBar* Tabs() const;

 protected:
  // Ctrl+Tab and Ctrl+PgDown go round the shown tabs, Ctrl+Shift+Tab and Ctrl+PgUp back: Qt's
  // page control steps onto hidden tabs, and has no Ctrl+PgDown off macOS.
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace trimwell

#endif  // TRIMWELL_PAGES_PAGE_CONTROL_H_
