// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include "window/report_columns.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QStyle>
#include <QTreeView>
#include <algorithm>
#include <cmath>

#include "listview/batched_table_model.h"
#include "window/list_highlight_delegate.h"

namespace trimwell {
namespace {

// Designed widths are pixels of a font in which the offset text just fills the Offset column. A
// wider font widens every designed column alike.
// The space a cell keeps on either side of its text.
int CellMargins(const QTreeView& view) {
  // Two sides, each the style's focus frame margin plus one pixel: a margin of 2 gives 2 * (2 + 1)
  // = 6.
  return 2 * (view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1);
}

// Column 0's designed width is the reference. The scale never drops below 1, so a narrow font
// keeps the designed widths. Example: designed 80 and needed 100 give 1.25; needed 60 gives 1.0. A
// missing or zero design gives 1.0.
double DesignScale(const QTreeView& view) {
  const int designed = view.model()->headerData(0, Qt::Horizontal, kColumnWidthRole).toInt();
  if (designed <= 0) return 1.0;
  const QFontMetrics metrics = view.fontMetrics();
  int widest_digit = 0;
  for (const QChar digit : QStringLiteral("0123456789ABCDEF")) {
    widest_digit = std::max(widest_digit, metrics.horizontalAdvance(digit));
  }
  // "0x", a space and eight digits, as in "0x000A 0010", and the cell's margins.
  const int needed =
      metrics.horizontalAdvance(QStringLiteral("0x ")) + 8 * widest_digit + CellMargins(view);
  return std::max(1.0, static_cast<double>(needed) / designed);
}

}  // namespace

ReportColumns::ReportColumns(QTreeView* view)
    : QObject(view), view_(view), scale_(DesignScale(*view)) {
  QAbstractItemModel* model = view->model();
  // One entry per model column, -1 meaning no width dragged by the user.
  user_widths_.assign(static_cast<std::size_t>(Count()), -1);
  // A reset makes the header forget its sections; the user's widths are carried over it.
  connect(model, &QAbstractItemModel::modelReset, this, [this] {
    // resize keeps the entries already there by position, gives any new column -1, and drops
    // entries past a shorter count.
    user_widths_.resize(static_cast<std::size_t>(Count()), -1);
    ApplyVisibility(0, Count() - 1);
    Fit();
  });
  connect(model, &QAbstractItemModel::columnsInserted, this,
          [this](const QModelIndex&, int first, int last) {
            // New columns get -1 at their own position, so later entries stay aligned with their
            // sections.
            user_widths_.insert(user_widths_.begin() + first,
                                static_cast<std::size_t>(last - first + 1), -1);
            ApplyVisibility(first, last);
            Fit();
          });
  connect(model, &QAbstractItemModel::columnsRemoved, this,
          [this](const QModelIndex&, int first, int last) {
            // Only the entries are dropped; the remaining columns keep the widths they have.
            user_widths_.erase(user_widths_.begin() + first, user_widths_.begin() + last + 1);
          });
  connect(model, &QAbstractItemModel::headerDataChanged, this,
          [this](Qt::Orientation orientation, int first, int last) {
            if (orientation != Qt::Horizontal) return;
            ApplyVisibility(first, last);
            Fit();
          });
  // A burst of value changes is fitted once, after the event that made it.
  connect(model, &QAbstractItemModel::dataChanged, this, &ReportColumns::FitLater);
  connect(view->header(), &QHeaderView::sectionResized, this, [this](int section, int, int size) {
    // Only a resize made while a mouse button is down on the header counts; Fit's own resizes,
    // sizes of 0 and sections past the model's columns are ignored.
    if (user_resizing_ && !resizing_ && section < Count() && size > 0) {
      user_widths_[static_cast<std::size_t>(section)] = size;
    }
  });
  // Only a drag or a double-click on the header resizes a column for the user.
  view->header()->viewport()->installEventFilter(this);
  // The view itself is watched for font changes and for its show, which runs a fit put off while
  // it was hidden.
  view->installEventFilter(this);
  ApplyVisibility(0, Count() - 1);
  Fit();
}

bool ReportColumns::eventFilter(QObject* watched, QEvent* event) {
  if (watched == view_) {
    if (event->type() == QEvent::FontChange) {
      // The cached widths were measured in the old font, so both caches must go before refitting.
      plain_widths_.clear();
      bold_widths_.clear();
      Fit();
    }
    if (event->type() == QEvent::Show && fit_pending_) Fit();
    return false;
  }
  // Header viewport events only track whether a mouse button is down. false is always returned, so
  // no event is swallowed and the header still does its own dragging.
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
      user_resizing_ = true;
      break;
    case QEvent::MouseButtonRelease:
      user_resizing_ = false;
      break;
    default:
      break;
  }
  return false;
}

int ReportColumns::Count() const { return view_->model()->columnCount(); }

void ReportColumns::ApplyVisibility(int first, int last) {
  const QAbstractItemModel* model = view_->model();
  for (int section = first; section <= last; ++section) {
    // A column whose visible role is absent or false is hidden, because an empty QVariant converts
    // to false.
    view_->header()->setSectionHidden(
        section, !model->headerData(section, Qt::Horizontal, kColumnVisibleRole).toBool());
  }
}

void ReportColumns::Fit() {
  if (!view_->isVisible()) {
    fit_pending_ = true;
    return;
  }
  fit_pending_ = false;
  const QAbstractItemModel* model = view_->model();
  const QHeaderView* header = view_->header();
  // The user's width wins. Otherwise a negative design takes the header's default size, and any
  // other design is scaled: 60 at a scale of 1.25 gives 75. A shown column then widens to its
  // widest cell or its caption.
  for (int section = 0; section < Count(); ++section) {
    const int user_width = user_widths_[static_cast<std::size_t>(section)];
    if (user_width > 0) {
      ResizeSection(section, user_width);
      continue;
    }
    const int designed = model->headerData(section, Qt::Horizontal, kColumnWidthRole).toInt();
    int width = designed < 0 ? header->defaultSectionSize()
                             : static_cast<int>(std::lround(designed * scale_));
    if (!header->isSectionHidden(section)) {
      width = std::max({width, WidestCell(section), header->sectionSizeHint(section)});
    }
    ResizeSection(section, width);
  }
}

int ReportColumns::WidestCell(int section) const {
  const QAbstractItemModel& model = *view_->model();
  QFont bold = view_->font();
  bold.setBold(true);
  const QFontMetrics plain_metrics(view_->font());
  const QFontMetrics bold_metrics(bold);
  int widest = 0;
  // Bold and plain cells are cached apart because the same text is wider in bold. Empty cells are
  // skipped.
  for (int row = 0; row < model.rowCount(); ++row) {
    const QModelIndex index = model.index(row, section);
    const QString text = index.data().toString();
    if (text.isEmpty()) continue;
    const bool is_bold = ListHighlightDelegate::DrawsBold(index);
    QHash<QString, int>& widths = is_bold ? bold_widths_ : plain_widths_;
    auto known = widths.constFind(text);
    if (known == widths.constEnd()) {
      known = widths.insert(text, (is_bold ? bold_metrics : plain_metrics).horizontalAdvance(text));
    }
    widest = std::max(widest, *known);
  }
  // A column of empty cells gives 0 without margins, so the designed width or the caption decides.
  return widest == 0 ? 0 : widest + CellMargins(*view_);
}

void ReportColumns::FitLater() {
  // The flag allows only one queued fit at a time. It is cleared as the fit runs, so a later
  // change queues a new one.
  if (fit_posted_) return;
  fit_posted_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        fit_posted_ = false;
        Fit();
      },
      Qt::QueuedConnection);
}

void ReportColumns::ResizeSection(int section, int width) {
  QHeaderView* header = view_->header();
  // Hidden sections and unchanged widths are left alone. resizing_ marks the call as the class's
  // own, so sectionResized does not store it as the user's width.
  if (header->isSectionHidden(section) || header->sectionSize(section) == width) return;
  resizing_ = true;
  header->resizeSection(section, width);
  resizing_ = false;
}

}  // namespace trimwell
