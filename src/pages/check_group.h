// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#ifndef TRIMWELL_PAGES_CHECK_GROUP_H_
#define TRIMWELL_PAGES_CHECK_GROUP_H_

#include <QGroupBox>
#include <QStringList>
#include <vector>

class QCheckBox;

namespace trimwell {

// A titled frame of independent check items whose value is a bit set: bit i is item i.
class CheckGroup : public QGroupBox {
  Q_OBJECT

 public:
  CheckGroup(const QString& caption, const QStringList& items, int columns = 1,
             QWidget* parent = nullptr);

  [[nodiscard]] int ItemCount() const { return static_cast<int>(items_.size()); }
  [[nodiscard]] bool Checked(int index) const;
  // Sets the mark without raising itemClicked: only the user clicks items.
  void SetChecked(int index, bool checked);
  [[nodiscard]] QCheckBox* Item(int index) const { return items_.at(index); }

  [[nodiscard]] int Bits() const;
  void SetBits(int bits);

 signals:
  // The user clicked item index; its mark has already changed.
  void itemClicked(int index);

 private:
  std::vector<QCheckBox*> items_;
};

}  // namespace trimwell

#endif  // TRIMWELL_PAGES_CHECK_GROUP_H_
