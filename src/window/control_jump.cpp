// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include "window/control_jump.h"

#include <QColor>
#include <QEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QTabWidget>
#include <QTimer>
#include <QWidget>
#include <chrono>

#include "pages/control_factory.h"

namespace trimwell {
namespace {

using namespace std::chrono_literals;

// Long enough to be seen after the pages have switched, short enough not to linger as a mark.
constexpr auto kHighlightTime = 1500ms;
constexpr int kHighlightMargin = 3;
constexpr char kHighlightName[] = "ControlHighlight";

// A frame drawn over the control's parent, so it scrolls with the page and covers no input.
class Highlight : public QWidget {
 public:
  explicit Highlight(QWidget* control) : QWidget(control->parentWidget()), control_(control) {
    setObjectName(QLatin1String(kHighlightName));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    // A page shown for the first time lays its controls out after this: the frame follows.
    control->installEventFilter(this);
    Follow();
    raise();
    show();
    QTimer::singleShot(kHighlightTime, this, &QObject::deleteLater);
  }

  [[nodiscard]] const QWidget* control() const { return control_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == control_ && (event->type() == QEvent::Move || event->type() == QEvent::Resize)) {
      Follow();
    }
    return QWidget::eventFilter(watched, event);
  }

  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Thicker than a focus frame and tinted inside, so it is told apart from one.
    QColor tint = palette().color(QPalette::Highlight);
    painter.setPen(QPen(tint, 3));
    tint.setAlpha(48);
    painter.setBrush(tint);
    painter.drawRoundedRect(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5), 4, 4);
  }

 private:
  void Follow() {
    if (control_ == nullptr) return;
    setGeometry(control_->geometry().adjusted(-kHighlightMargin, -kHighlightMargin,
                                              kHighlightMargin, kHighlightMargin));
  }

  QPointer<QWidget> control_;
};

}  // namespace

bool TakesInput(const QWidget* control) {
  if (control == nullptr || !control->isEnabled()) return false;
  for (const QWidget* widget = control; widget != nullptr && !widget->isWindow();
       widget = widget->parentWidget()) {
    if (const QTabWidget* page_control = PageControlShowing(widget)) {
      if (!page_control->isTabVisible(page_control->indexOf(widget))) return false;
    } else if (widget->isHidden()) {
      return false;
    }
  }
  return true;
}

bool JumpToControl(QWidget* control) {
  if (control == nullptr) return false;
  for (QWidget* page = control->parentWidget(); page != nullptr && !page->isWindow();
       page = page->parentWidget()) {
    QTabWidget* page_control = PageControlShowing(page);
    // A page whose tab the rules have hidden does not apply to the model; it is never shown.
    const int index = page_control != nullptr ? page_control->indexOf(page) : -1;
    if (index >= 0 && page_control->isTabVisible(index)) page_control->setCurrentIndex(index);
  }
  for (QWidget* widget = control->parentWidget(); widget != nullptr;
       widget = widget->parentWidget()) {
    if (auto* scroll = qobject_cast<QScrollArea*>(widget)) {
      scroll->ensureWidgetVisible(control, 2 * kHighlightMargin, 2 * kHighlightMargin);
      break;
    }
  }
  if (control->parentWidget() != nullptr) {
    if (QWidget* old = ControlHighlight(control)) delete old;
    new Highlight(control);
  }
  // isVisible and isEnabled are false as soon as any parent is hidden or disabled.
  if (!control->isVisible() || !control->isEnabled()) return false;
  control->setFocus(Qt::OtherFocusReason);
  return true;
}

QWidget* ControlHighlight(const QWidget* control) {
  if (control == nullptr || control->parentWidget() == nullptr) return nullptr;
  const QList<QWidget*> children = control->parentWidget()->findChildren<QWidget*>(
      QLatin1String(kHighlightName), Qt::FindDirectChildrenOnly);
  for (QWidget* child : children) {
    const auto* highlight = dynamic_cast<const Highlight*>(child);
    if (highlight != nullptr && highlight->control() == control) return child;
  }
  return nullptr;
}

}  // namespace trimwell
