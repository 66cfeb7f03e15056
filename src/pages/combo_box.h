// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#ifndef TRIMWELL_PAGES_COMBO_BOX_H_
#define TRIMWELL_PAGES_COMBO_BOX_H_

#include <QComboBox>
#include <QStringList>

namespace trimwell {

// A drop-down list whose value is an index that may lie beyond its items: a record can hold an
// index the list has no item for, and storing the control must give that index back unchanged.
// Such a value shows as its name in brackets (or its number when it has no name) until the user
// picks an item. The list announces that it is about to open, so rules can mark the items that
// cannot be chosen first.
class ComboBox : public QComboBox {
  Q_OBJECT

 public:
  explicit ComboBox(QWidget* parent = nullptr) : QComboBox(parent) {}

  [[nodiscard]] int Value() const { return currentIndex() >= 0 ? currentIndex() : kept_index_; }
  // Raises currentIndexChanged like any change of the selection.
  void SetValue(int index);
  // The names of the values, as far as known, for values no item shows.
  void SetValueNames(QStringList names) { value_names_ = std::move(names); }

  void showPopup() override;

 signals:
  void aboutToShowPopup();

 private:
  QStringList value_names_;
  int kept_index_ = -1;
};

}  // namespace trimwell

#endif  // TRIMWELL_PAGES_COMBO_BOX_H_
