// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#ifndef TRIMWELL_WINDOW_REPORT_COLUMNS_H_
#define TRIMWELL_WINDOW_REPORT_COLUMNS_H_

#include <QHash>
#include <QObject>
#include <QString>
#include <vector>

class QTreeView;

namespace trimwell {

// Keeps a report view's columns as its model designs them: captions come with the model,
// visibility and designed widths from its header roles. A shown column is as wide as its designed
// width or as its widest cell and caption, whichever is wider, so no name or value is cut. A width
// the user drags is kept from then on, over rebuilds too.
//
// Measuring every cell costs a few milliseconds, so a view that is not shown is measured when it
// is next shown, and value changes are measured once after the event that made them. Texts are
// measured with the font alone (not through the style, which lays out each text), since the lists
// draw plain single-line text, and remembered.
class ReportColumns : public QObject {
 public:
  explicit ReportColumns(QTreeView* view);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  [[nodiscard]] int Count() const;
  void ApplyVisibility(int first, int last);
  // Fits the columns that are shown and not sized by the user; later when the view is hidden.
  void Fit();
  void FitLater();
  void ResizeSection(int section, int width);
  // The widest text of a section's cells as the delegate draws them, with the cell's margins.
  [[nodiscard]] int WidestCell(int section) const;

  QTreeView* view_;
  const double scale_;
  // Per section: the width the user dragged, or -1.
  std::vector<int> user_widths_;
  bool user_resizing_ = false;
  bool resizing_ = false;  // our own resize, never the user's
  bool fit_pending_ = false;
  bool fit_posted_ = false;
  // Text widths in the view's font and in bold. The same names and values come back with every
  // rebuild, so each is measured once while the font stays.
  mutable QHash<QString, int> plain_widths_;
  mutable QHash<QString, int> bold_widths_;
};

}  // namespace trimwell

#endif  // TRIMWELL_WINDOW_REPORT_COLUMNS_H_
