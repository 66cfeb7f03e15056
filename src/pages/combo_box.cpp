// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include "pages/combo_box.h"

namespace trimwell {

void ComboBox::SetValue(int index) {
  if (index >= 0 && index < count()) {
    kept_index_ = -1;
    setCurrentIndex(index);
    return;
  }
  kept_index_ = index;
  const QString name = index >= 0 && index < value_names_.size() ? value_names_[index]
                                                                 : QString::number(index);
  setPlaceholderText(QStringLiteral("[%1]").arg(name));
  if (currentIndex() == -1) {
    // No item changes, yet the value did.
    emit currentIndexChanged(-1);
  } else {
    setCurrentIndex(-1);
  }
}

void ComboBox::showPopup() {
  emit aboutToShowPopup();
  QComboBox::showPopup();
}

}  // namespace trimwell
