// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#ifndef TRIMWELL_WINDOW_LIST_HIGHLIGHT_DELEGATE_H_
#define TRIMWELL_WINDOW_LIST_HIGHLIGHT_DELEGATE_H_

#include <QStyleOptionViewItem>
#include <QStyledItemDelegate>

#include "pages/palette_colours.h"

namespace trimwell {

// Draws the cells of the detailed and raw lists in the colours their models ask for through
// kHighlightRole: bold blue for bytes of the other model type, red where a comparison differs,
// each made readable against the view's palette.
class ListHighlightDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  // The option a cell is drawn with, starting from the given one (the view's by default).
  [[nodiscard]] QStyleOptionViewItem CellOption(const QModelIndex& index,
                                                QStyleOptionViewItem option = {}) const;
  // Whether a cell's text is drawn in bold, which widens it.
  [[nodiscard]] static bool DrawsBold(const QModelIndex& index);

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

 private:
  mutable PaletteColourCache colours_;
};

}  // namespace trimwell

#endif  // TRIMWELL_WINDOW_LIST_HIGHLIGHT_DELEGATE_H_
