// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include "window/list_highlight_delegate.h"

#include "listview/batched_table_model.h"

namespace trimwell {

QStyleOptionViewItem ListHighlightDelegate::CellOption(const QModelIndex& index,
                                                       QStyleOptionViewItem option) const {
  initStyleOption(&option, index);
  return option;
}

bool ListHighlightDelegate::DrawsBold(const QModelIndex& index) {
  return HighlightBold(index.data(kHighlightRole).toInt());
}

void ListHighlightDelegate::initStyleOption(QStyleOptionViewItem* option,
                                            const QModelIndex& index) const {
  QStyledItemDelegate::initStyleOption(option, index);
  const int highlight = index.data(kHighlightRole).toInt();
  if (DrawsBold(index)) option->font.setBold(true);
  const PaletteColours& colours = colours_.For(option->palette);
  // A difference is the more important news, so red wins over blue while the bold face stays.
  if (highlight & kHighlightDiffers) {
    option->palette.setColor(QPalette::Text, colours.differs);
    // A difference must stay visible on the selected row, in a red that reads on the selection.
    option->palette.setColor(QPalette::HighlightedText, colours.differs_selected);
  } else if (highlight & kHighlightOtherModelType) {
    option->palette.setColor(QPalette::Text, colours.other_model_type);
  }
}

}  // namespace trimwell
