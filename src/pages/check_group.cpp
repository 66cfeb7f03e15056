// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include "pages/check_group.h"

#include <QCheckBox>
#include <QGridLayout>

namespace trimwell {

CheckGroup::CheckGroup(const QString& caption, const QStringList& items, int columns,
                       QWidget* parent)
    : QGroupBox(caption.trimmed(), parent) {
  auto* layout = new QGridLayout(this);
  // rows is the ceiling of items over columns, and items fill down and then across: 5 items in 2
  // columns give 3 rows, so item 3 sits at row 0, column 1.
  const int rows = (static_cast<int>(items.size()) + columns - 1) / columns;
  for (int i = 0; i < items.size(); ++i) {
    auto* box = new QCheckBox(items[i], this);
    layout->addWidget(box, i % rows, i / rows);
    items_.push_back(box);
    // The signal is connected to clicked rather than toggled, so setChecked from code never raises
    // itemClicked.
    connect(box, &QCheckBox::clicked, this, [this, i] { emit itemClicked(i); });
  }
  // A stretch on the row below the last item keeps the boxes packed at the top.
  layout->setRowStretch(rows, 1);
}

bool CheckGroup::Checked(int index) const { return items_.at(index)->isChecked(); }

void CheckGroup::SetChecked(int index, bool checked) { items_.at(index)->setChecked(checked); }

// Bit i is set when item i is checked; items 0 and 2 checked give 5.
int CheckGroup::Bits() const {
  int bits = 0;
  for (int i = 0; i < ItemCount(); ++i) {
    if (items_[i]->isChecked()) bits |= 1 << i;
  }
  return bits;
}

// Bits beyond ItemCount are ignored, and setChecked raises no itemClicked.
void CheckGroup::SetBits(int bits) {
  for (int i = 0; i < ItemCount(); ++i) items_[i]->setChecked((bits & (1 << i)) != 0);
}

}  // namespace trimwell
