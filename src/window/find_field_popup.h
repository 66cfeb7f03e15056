// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#ifndef TRIMWELL_WINDOW_FIND_FIELD_POPUP_H_
#define TRIMWELL_WINDOW_FIND_FIELD_POPUP_H_

#include <QFrame>
#include <QList>
#include <QPointer>

class QLabel;
class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;

namespace trimwell {

class ControlBinder;
class FieldFinder;
struct FieldPlace;

// Edit > Find field: a search box over the fields of the model type the pages show, with a list
// of the fields that match as the user types (name, place, value now). Enter or a click on a
// result jumps to its control; Esc closes it and gives the focus back where it was.
class FindFieldPopup : public QFrame {
  Q_OBJECT

 public:
  // Values are shown with the decimal separator the window's lists use.
  FindFieldPopup(FieldFinder& finder, const ControlBinder& binder, char decimal_separator,
                 QWidget* parent);

  // Shows the popup with its top-left corner at the global position, the words of the last
  // search selected so typing replaces them.
  void Open(const QPoint& at);

  [[nodiscard]] QLineEdit* box() const { return box_; }
  [[nodiscard]] QTreeWidget* results() const { return results_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void UpdateResults();
  void ShowNote();
  // Whether the field's control takes input now, its page built or not.
  [[nodiscard]] bool FieldTakesInput(const FieldPlace& place) const;
  void Jump(QTreeWidgetItem* item);

  FieldFinder& finder_;
  const ControlBinder& binder_;
  char decimal_separator_;
  QLineEdit* box_;
  QTreeWidget* results_;
  QLabel* note_;
  QList<const FieldPlace*> shown_;
  QPointer<QWidget> focus_before_;
  bool jumped_ = false;
};

}  // namespace trimwell

#endif  // TRIMWELL_WINDOW_FIND_FIELD_POPUP_H_
