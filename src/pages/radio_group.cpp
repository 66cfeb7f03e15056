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
  // The group itself stays exclusive only while an item is selected; an out-of-range index must
  // be able to clear every mark.
  group_->setExclusive(false);
  for (int i = 0; i < items.size(); ++i) {
    auto* button = new QRadioButton(items[i], this);
    button->setAutoExclusive(false);
    layout->addWidget(button);
    buttons_.push_back(button);
    connect(button, &QRadioButton::toggled, this,
            [this, i](bool checked) { OnButtonToggled(i, checked); });
    // A click on the selected item must not clear it.
    connect(button, &QRadioButton::clicked, this, [button](bool checked) {
      if (!checked) button->setChecked(true);
    });
  }
  layout->addStretch();
}

void RadioGroup::SetItemIndex(int index) {
  if (index == item_index_) return;
  item_index_ = index;
  for (int i = 0; i < ItemCount(); ++i) {
    QSignalBlocker blocker(buttons_[i]);
    buttons_[i]->setChecked(i == index);
  }
  emit itemIndexChanged(index);
}

void RadioGroup::OnButtonToggled(int index, bool checked) {
  if (!checked || index == item_index_) return;
  SetItemIndex(index);
}

}  // namespace trimwell
