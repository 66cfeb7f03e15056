// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#ifndef TRIMWELL_PAGES_RADIO_GROUP_H_
#define TRIMWELL_PAGES_RADIO_GROUP_H_

#include <QGroupBox>
#include <QStringList>
#include <vector>

class QButtonGroup;
class QRadioButton;

namespace trimwell {

// A titled frame of mutually exclusive items. The item index is the value; an index outside the
// items is kept as it is (no item shows a mark) so that storing the control gives it back.
class RadioGroup : public QGroupBox {
  Q_OBJECT

 public:
  RadioGroup(const QString& caption, const QStringList& items, QWidget* parent = nullptr);

  [[nodiscard]] int ItemIndex() const { return item_index_; }
  void SetItemIndex(int index);
  [[nodiscard]] int ItemCount() const { return static_cast<int>(buttons_.size()); }
  [[nodiscard]] QRadioButton* Item(int index) const { return buttons_.at(index); }

 signals:
  // Raised whenever the index changes, by the user or by code.
  void itemIndexChanged(int index);

 private:
  void OnButtonToggled(int index, bool checked);

  std::vector<QRadioButton*> buttons_;
  QButtonGroup* group_;
  int item_index_ = -1;
};

}  // namespace trimwell

#endif  // TRIMWELL_PAGES_RADIO_GROUP_H_
