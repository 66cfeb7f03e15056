// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include "window/list_highlight_delegate.h"

#include <QColor>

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
  if (const std::optional<unsigned> rgb = HighlightRgb(highlight)) {
    const QColor colour = QColor::fromRgb(static_cast<QRgb>(*rgb));
    option->palette.setColor(QPalette::Text, colour);
    // A difference must stay visible on the selected row; blue on the selection colour would not.
    if (highlight & kHighlightDiffers) option->palette.setColor(QPalette::HighlightedText, colour);
  }
}

}  // namespace trimwell
