// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#ifndef TRIMWELL_PAGES_PAGE_CONTROL_H_
#define TRIMWELL_PAGES_PAGE_CONTROL_H_

#include <QList>
#include <QRect>
#include <QTabBar>
#include <QTabWidget>
#include <utility>

namespace trimwell {

// The tabs of a page control, in as many rows as the page control's width needs: every tab shows
// its whole text without scrolling at any style and scale, where Qt's bar hides tabs behind
// scroll arrows. Screen readers meet only the tabs a user sees: a tab the page rules hide is no
// child of the bar on the accessibility interfaces, and one a reader still holds from before does
// nothing when pressed.
class PageTabBar : public QTabBar {
  Q_OBJECT

 public:
  explicit PageTabBar(QWidget* parent = nullptr);

  // As wide as the tabs in one row, and as high as the rows they take in the page control's width.
  [[nodiscard]] QSize sizeHint() const override;
  // As wide as the widest tab.
  [[nodiscard]] QSize minimumSizeHint() const override;

  // Where the tab at index is drawn, in the bar's coordinates; empty for a hidden tab.
  [[nodiscard]] QRect TabArea(int index) const;
  // The shown tab at point, in the bar's coordinates; -1 for none.
  [[nodiscard]] int TabAtPoint(const QPoint& point) const;
  // The shown and enabled tab steps away from from (1 the next, -1 the previous), going round
  // past either end when wrap is set; -1 when there is none.
  [[nodiscard]] int NextTab(int from, int step, bool wrap) const;

 protected:
  void tabLayoutChange() override;
  // Qt's tab bar steps onto hidden tabs with the arrow keys and the wheel.
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  // Qt's bar places its tabs in one row; these draw and hit the rows.
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  bool event(QEvent* event) override;

 private:
  // The shown tabs with their places, row by row, for a bar width wide.
  [[nodiscard]] QList<std::pair<int, QRect>> Layout(int width) const;
  // The width the rows fill: the bar's, but no wider than its page control.
  [[nodiscard]] int RowWidth(bool for_hint) const;

  int hovered_ = -1;
};

// A page control that offers the accessibility interfaces its shown tabs and the page of the
// selected one: Qt's own interfaces list every tab and every page, hidden or not, and let a reader
// select them.
class PageControl : public QTabWidget {
  Q_OBJECT

 public:
  explicit PageControl(QWidget* parent = nullptr);

  [[nodiscard]] PageTabBar* Tabs() const;
  // Selects the shown tab step tabs on (1 the next, -1 the previous), going round past the ends.
  void Turn(int step);

 protected:
  // Ctrl+Tab and Ctrl+PgDown go round the shown tabs, Ctrl+Shift+Tab and Ctrl+PgUp back: Qt's
  // page control steps onto hidden tabs, and has no Ctrl+PgDown off macOS.
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace trimwell

#endif  // TRIMWELL_PAGES_PAGE_CONTROL_H_
