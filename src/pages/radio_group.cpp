// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include "pages/radio_group.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

namespace trimwell {

RadioGroup::RadioGroup(const QString& caption, const QStringList& items, QWidget* parent)
    : QGroupBox(caption.trimmed(), parent), group_(new QButtonGroup(this)) {
  auto* layout = new QVBoxLayout(this);
  // One exclusive group of radio buttons, as the wizard's and the transfer dialog's: a screen
  // reader announces each item as a radio button of this group (an item that is not
  // auto-exclusive would be announced as a check box), Tab stops at the group once and the
  // arrow keys choose within it.
  group_->setExclusive(true);
  for (int i = 0; i < items.size(); ++i) {
    auto* button = new QRadioButton(items[i], this);
    layout->addWidget(button);
    group_->addButton(button, i);
    buttons_.push_back(button);
    connect(button, &QRadioButton::toggled, this,
            [this, i](bool checked) { OnButtonToggled(i, checked); });
  }
  layout->addStretch();
}

void RadioGroup::SetItemIndex(int index) {
  if (index == item_index_) return;
  item_index_ = index;
  // An exclusive group keeps one item checked; an index outside the items must clear every mark.
  group_->setExclusive(false);
  for (int i = 0; i < ItemCount(); ++i) {
    QSignalBlocker blocker(buttons_[i]);
    buttons_[i]->setChecked(i == index);
  }
  group_->setExclusive(true);
  emit itemIndexChanged(index);
}

void RadioGroup::OnButtonToggled(int index, bool checked) {
  if (!checked || index == item_index_) return;
  SetItemIndex(index);
}

}  // namespace trimwell
