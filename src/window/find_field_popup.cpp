// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include "window/find_field_popup.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <optional>
#include <span>
#include <vector>

#include "binding/control_binder.h"
#include "binding/shown_captions.h"
#include "binding/window_texts.h"
#include "core/data_dictionary.h"
#include "core/field_ranges.h"
#include "pages/control_factory.h"
#include "pages/field_finder.h"
#include "pages/page_model.h"
#include "pages/rules/shown_record.h"
#include "window/control_jump.h"

namespace trimwell {
namespace {

enum Column { kFieldColumn, kPlaceColumn, kValueColumn };

constexpr QSize kPopupSize(720, 340);

// The value as its control shows it: a spin edit with decimals shows every one of them ("100.0"),
// as the range beneath it does.
QString ValueText(const FieldDescriptor& descriptor, const QString& control,
                  const FieldValue& value, char decimal_separator) {
  const std::optional<FieldRange> range = ControlRange(control.toStdString());
  if (range && range->decimals > 0 && !value.IsText() && ValueListText(descriptor, value).empty()) {
    QString text = QString::number(value.ToNumber(), 'f', range->decimals);
    return text.replace(u'.', QChar::fromLatin1(decimal_separator));
  }
  return QString::fromStdString(DisplayText(descriptor, value, decimal_separator));
}

}  // namespace

FindFieldPopup::FindFieldPopup(FieldFinder& finder, const ControlBinder& binder,
                               char decimal_separator, QWidget* parent)
    : QFrame(parent, Qt::Popup),
      finder_(finder),
      binder_(binder),
      decimal_separator_(decimal_separator),
      box_(new QLineEdit(this)),
      results_(new QTreeWidget(this)),
      note_(new QLabel(this)) {
  setObjectName(QStringLiteral("frmFindField"));
  setFrameShape(QFrame::StyledPanel);
  setWindowTitle(Tr(TextId::kFindCaption));
  setAccessibleName(Tr(TextId::kFindCaption));

  box_->setObjectName(QStringLiteral("edFindField"));
  box_->setPlaceholderText(Tr(TextId::kFindBoxPlaceholder));
  box_->setAccessibleName(Tr(TextId::kFindBoxName));
  box_->setClearButtonEnabled(true);
  box_->installEventFilter(this);
  connect(box_, &QLineEdit::textChanged, this, &FindFieldPopup::UpdateResults);

  results_->setObjectName(QStringLiteral("lvFindField"));
  results_->setAccessibleName(Tr(TextId::kFindListName));
  results_->setHeaderLabels(
      {Tr(TextId::kFindColumnField), Tr(TextId::kFindColumnPlace), Tr(TextId::kFindColumnValue)});
  results_->setRootIsDecorated(false);
  results_->setUniformRowHeights(true);
  results_->setAllColumnsShowFocus(true);
  results_->header()->setStretchLastSection(true);
  results_->installEventFilter(this);
  connect(results_, &QTreeWidget::itemActivated, this, &FindFieldPopup::Jump);
  // One click jumps: a popup is gone with the next click anyway.
  connect(results_, &QTreeWidget::itemClicked, this, &FindFieldPopup::Jump);
  connect(results_, &QTreeWidget::currentItemChanged, this, &FindFieldPopup::ShowNote);

  note_->setObjectName(QStringLiteral("lbFindFieldNote"));
  note_->setWordWrap(true);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(box_);
  layout->addWidget(results_);
  layout->addWidget(note_);
  resize(kPopupSize);
}

void FindFieldPopup::Open(const QPoint& at) {
  focus_before_ = QApplication::focusWidget();
  jumped_ = false;
  // The rules change captions and the first show translates them; the place shown is today's.
  finder_.Refresh();
  UpdateResults();
  move(at);
  show();
  box_->setFocus(Qt::PopupFocusReason);
  box_->selectAll();
}

void FindFieldPopup::UpdateResults() {
  shown_ = finder_.Match(box_->text(), binder_.ControlsModelType());
  const std::span<const FieldDescriptor> dictionary = DataDictionary();
  results_->setUpdatesEnabled(false);
  results_->clear();
  QList<QTreeWidgetItem*> items;
  items.reserve(shown_.size());
  const QBrush unavailable = palette().brush(QPalette::Disabled, QPalette::Text);
  for (const FieldPlace* place : shown_) {
    const FieldDescriptor& descriptor = dictionary[place->descriptor];
    // The value the control holds is the record's, built or not.
    const std::vector<std::size_t>* descriptors =
        rules::ControlDescriptorsNamed(place->control.toStdString());
    const QString value = descriptors != nullptr
                              ? ValueText(descriptor, place->control,
                                          binder_.records().Value(*descriptors), decimal_separator_)
                              : QString();
    auto* item = new QTreeWidgetItem({place->name, place->path, value});
    // The control's name lets a script or a test tell fields apart whose captions are alike.
    item->setData(kFieldColumn, Qt::UserRole, place->control);
    if (!FieldTakesInput(*place)) {
      for (int column = 0; column <= kValueColumn; ++column)
        item->setForeground(column, unavailable);
    }
    items.append(item);
  }
  results_->addTopLevelItems(items);
  if (!items.isEmpty()) results_->setCurrentItem(items.constFirst());
  results_->resizeColumnToContents(kFieldColumn);
  results_->resizeColumnToContents(kPlaceColumn);
  results_->setUpdatesEnabled(true);
  ShowNote();
}

bool FindFieldPopup::FieldTakesInput(const FieldPlace& place) const {
  if (const QWidget* control = binder_.FindBuiltControl(place.control)) return TakesInput(control);
  // Not built yet, the control is as designed: hidden when it or a panel around it is, and
  // otherwise as reachable as the tab of its page.
  const std::span<const PageNode> nodes = PageNodes();
  for (std::int16_t node = FindPageNode(place.control.toStdString()); node != kNoNode;
       node = nodes[static_cast<std::size_t>(node)].parent) {
    const PageNode& design = nodes[static_cast<std::size_t>(node)];
    if (design.deferred) {
      return TakesInput(binder_.FindBuiltControl(QString::fromUtf8(design.name)));
    }
    if (design.hidden) return false;
  }
  return false;
}

void FindFieldPopup::ShowNote() {
  const int row = results_->currentItem() != nullptr
                      ? results_->indexOfTopLevelItem(results_->currentItem())
                      : -1;
  if (row < 0 || row >= shown_.size()) {
    note_->setText(box_->text().trimmed().isEmpty() ? QString() : Tr(TextId::kFindNoMatch));
    return;
  }
  // The hint is the bound control's (its range as the rules set it): the page of the field in
  // view is built for it.
  const QWidget* control = binder_.FindControl(shown_[row]->control);
  QStringList lines;
  if (!FieldTakesInput(*shown_[row])) lines.append(Tr(TextId::kFindUnavailable));
  if (control != nullptr && !ControlHint(control).isEmpty()) lines.append(ControlHint(control));
  note_->setText(lines.join(QStringLiteral("; ")));
  results_->currentItem()->setToolTip(kFieldColumn, note_->text());
}

void FindFieldPopup::Jump(QTreeWidgetItem* item) {
  const int row = item != nullptr ? results_->indexOfTopLevelItem(item) : -1;
  if (row < 0 || row >= shown_.size()) return;
  QWidget* control = binder_.FindControl(shown_[row]->control);
  if (control == nullptr) return;
  jumped_ = true;
  close();
  if (JumpToControl(control)) return;
  // The control cannot take the focus; the keyboard goes on from the tabs of the page showing it.
  for (QWidget* widget = control->parentWidget(); widget != nullptr;
       widget = widget->parentWidget()) {
    if (auto* page_control = qobject_cast<QTabWidget*>(widget)) {
      page_control->setFocus(Qt::PopupFocusReason);
      return;
    }
  }
}

bool FindFieldPopup::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return QFrame::eventFilter(watched, event);
  const auto* key = static_cast<QKeyEvent*>(event);
  switch (key->key()) {
    case Qt::Key_Escape:
      close();
      return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      Jump(results_->currentItem());
      return true;
    case Qt::Key_Down:
    case Qt::Key_Up:
    case Qt::Key_PageDown:
    case Qt::Key_PageUp:
      // The list moves while the words stay in the box to be changed.
      if (watched == box_) {
        QApplication::sendEvent(results_, event);
        return true;
      }
      break;
    default:
      break;
  }
  return QFrame::eventFilter(watched, event);
}

void FindFieldPopup::hideEvent(QHideEvent* event) {
  QFrame::hideEvent(event);
  if (!jumped_ && focus_before_) focus_before_->setFocus(Qt::PopupFocusReason);
}

}  // namespace trimwell
