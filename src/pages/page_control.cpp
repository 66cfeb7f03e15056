// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include "pages/page_control.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QKeyEvent>
#include <QList>
#include <QMouseEvent>
#include <QPointer>
#include <QStackedWidget>
#include <QStyleOptionTab>
#include <QStylePainter>
#include <QToolTip>
#include <QWheelEvent>
#include <algorithm>
#include <map>
#include <mutex>
#include <optional>

namespace trimwell {
namespace {

QString WithoutMnemonic(QString text) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == QLatin1Char('&')) text.remove(i, 1);
  }
  return text;
}

// One tab, as the tab bar's child.
class TabAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  TabAccessible(PageTabBar* bar, int index) : bar_(bar), index_(index) {}

  [[nodiscard]] bool isValid() const override { return bar_ && index_ < bar_->count(); }
  [[nodiscard]] QObject* object() const override { return nullptr; }
  [[nodiscard]] QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  [[nodiscard]] QAccessibleInterface* parent() const override {
    return QAccessible::queryAccessibleInterface(bar_.data());
  }
  [[nodiscard]] QAccessibleInterface* child(int) const override { return nullptr; }
  [[nodiscard]] int childCount() const override { return 0; }
  [[nodiscard]] int indexOfChild(const QAccessibleInterface*) const override { return -1; }

  [[nodiscard]] QString text(QAccessible::Text t) const override {
    if (!isValid()) return {};
    switch (t) {
      case QAccessible::Name:
        return WithoutMnemonic(bar_->tabText(index_));
      case QAccessible::Description:
        return bar_->tabToolTip(index_);
      default:
        return {};
    }
  }
  void setText(QAccessible::Text, const QString&) override {}

  [[nodiscard]] QRect rect() const override {
    if (!isValid()) return {};
    const QRect area = bar_->TabArea(index_);
    return area.isEmpty() ? QRect() : QRect(bar_->mapToGlobal(area.topLeft()), area.size());
  }
  [[nodiscard]] QAccessible::Role role() const override { return QAccessible::PageTab; }

  [[nodiscard]] QAccessible::State state() const override {
    QAccessible::State state;
    if (!Shown()) {
      state.invisible = true;
      state.disabled = true;
      return state;
    }
    state.invisible = !bar_->isVisible();
    state.disabled = !bar_->isEnabled() || !bar_->isTabEnabled(index_);
    state.selectable = true;
    state.focusable = true;
    state.selected = bar_->currentIndex() == index_;
    state.focused = state.selected && bar_->hasFocus();
    state.offscreen = !bar_->rect().contains(bar_->TabArea(index_));
    return state;
  }

  void* interface_cast(QAccessible::InterfaceType type) override {
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                : nullptr;
  }

  [[nodiscard]] QStringList actionNames() const override {
    return Shown() ? QStringList{pressAction()} : QStringList();
  }
  void doAction(const QString& name) override {
    if (name == pressAction() && Shown() && bar_->isTabEnabled(index_)) {
      bar_->setCurrentIndex(index_);
    }
  }
  [[nodiscard]] QStringList keyBindingsForAction(const QString&) const override { return {}; }

 private:
  // A reader may hold on to a tab the rules have hidden since it asked for it.
  [[nodiscard]] bool Shown() const { return isValid() && bar_->isTabVisible(index_); }

  QPointer<PageTabBar> bar_;
  int index_;
};

// The tab bar lists its shown tabs only; its scroll buttons are no page a reader could want.
class TabBarAccessible : public QAccessibleWidget {
 public:
  explicit TabBarAccessible(PageTabBar* bar) : QAccessibleWidget(bar, QAccessible::PageTabList) {}
  ~TabBarAccessible() override {
    for (const auto& [index, id] : tabs_) QAccessible::deleteAccessibleInterface(id);
  }

  [[nodiscard]] int childCount() const override { return static_cast<int>(ShownTabs().size()); }
  [[nodiscard]] QAccessibleInterface* child(int index) const override {
    const QList<int> shown = ShownTabs();
    return index >= 0 && index < shown.size() ? Tab(shown[index]) : nullptr;
  }
  [[nodiscard]] int indexOfChild(const QAccessibleInterface* child) const override {
    const QList<int> shown = ShownTabs();
    for (qsizetype i = 0; i < shown.size(); ++i) {
      const auto known = tabs_.find(shown[i]);
      if (known != tabs_.end() && QAccessible::accessibleInterface(known->second) == child) {
        return static_cast<int>(i);
      }
    }
    return -1;
  }
  [[nodiscard]] QAccessibleInterface* childAt(int x, int y) const override {
    const QPoint point = Bar()->mapFromGlobal(QPoint(x, y));
    for (int index : ShownTabs()) {
      if (Bar()->TabArea(index).contains(point)) return Tab(index);
    }
    return nullptr;
  }

 private:
  [[nodiscard]] PageTabBar* Bar() const { return static_cast<PageTabBar*>(widget()); }

  [[nodiscard]] QList<int> ShownTabs() const {
    QList<int> shown;
    for (int i = 0; i < Bar()->count(); ++i) {
      if (Bar()->isTabVisible(i)) shown.append(i);
    }
    return shown;
  }

  [[nodiscard]] QAccessibleInterface* Tab(int index) const {
    auto known = tabs_.find(index);
    if (known == tabs_.end()) {
      known =
          tabs_
              .emplace(index,
                       QAccessible::registerAccessibleInterface(new TabAccessible(Bar(), index)))
              .first;
    }
    return QAccessible::accessibleInterface(known->second);
  }

  mutable std::map<int, QAccessible::Id> tabs_;
};

// The pages of a page control as a user sees them: the page of the selected tab, when the rules
// show it. The others are out of sight, and what they show may not hold: the rules decide which
// tabs a page shows, and so which of its pages apply to the model, when the page comes into view.
// Qt's own interface offers every page, with controls a reader could press that would change what
// the page shows but never what is saved.
class PageStackAccessible : public QAccessibleWidget {
 public:
  explicit PageStackAccessible(QStackedWidget* stack)
      : QAccessibleWidget(stack, QAccessible::LayeredPane) {}

  [[nodiscard]] int childCount() const override { return Shown() != nullptr ? 1 : 0; }
  [[nodiscard]] QAccessibleInterface* child(int index) const override {
    QWidget* shown = Shown();
    return index == 0 && shown != nullptr ? QAccessible::queryAccessibleInterface(shown) : nullptr;
  }
  [[nodiscard]] int indexOfChild(const QAccessibleInterface* child) const override {
    return child != nullptr && child->object() != nullptr && child->object() == Shown() ? 0 : -1;
  }
  [[nodiscard]] QAccessibleInterface* childAt(int x, int y) const override {
    QWidget* shown = Shown();
    if (shown == nullptr || !shown->rect().contains(shown->mapFromGlobal(QPoint(x, y)))) {
      return nullptr;
    }
    return QAccessible::queryAccessibleInterface(shown);
  }

 private:
  [[nodiscard]] QWidget* Shown() const {
    const auto* pages = qobject_cast<const QTabWidget*>(widget()->parentWidget());
    if (pages == nullptr || !pages->isTabVisible(pages->currentIndex())) return nullptr;
    return pages->currentWidget();
  }
};

QAccessibleInterface* PageAccessible(const QString&, QObject* object) {
  if (auto* bar = qobject_cast<PageTabBar*>(object)) return new TabBarAccessible(bar);
  if (auto* stack = qobject_cast<QStackedWidget*>(object);
      stack != nullptr && qobject_cast<PageControl*>(stack->parent()) != nullptr) {
    return new PageStackAccessible(stack);
  }
  return nullptr;
}

}  // namespace

PageTabBar::PageTabBar(QWidget* parent) : QTabBar(parent) {
  // Rows instead: Qt's single row would show its scroll arrows over them, and cut the texts.
  setUsesScrollButtons(false);
  setElideMode(Qt::ElideNone);
  setExpanding(false);
}

int PageTabBar::RowWidth(bool for_hint) const {
  // Asked for its size, the bar is about to be given its page control's width, or less where the
  // tabs take less; once placed, it has it.
  const QWidget* pages = parentWidget();
  const int room = pages != nullptr ? pages->width() : QWIDGETSIZE_MAX;
  return for_hint ? room : std::min(width(), room);
}

QList<std::pair<int, QRect>> PageTabBar::Layout(int width) const {
  QList<std::pair<int, QRect>> places;
  int x = 0;
  int y = 0;
  int row_height = 0;
  for (int i = 0; i < count(); ++i) {
    if (!isTabVisible(i)) continue;
    row_height = std::max(row_height, tabSizeHint(i).height());
  }
  for (int i = 0; i < count(); ++i) {
    if (!isTabVisible(i)) continue;
    const int tab_width = tabSizeHint(i).width();
    if (x > 0 && x + tab_width > width) {
      x = 0;
      y += row_height;
    }
    places.append({i, QRect(x, y, tab_width, row_height)});
    x += tab_width;
  }
  // Right to left, the rows start at the right.
  if (isRightToLeft()) {
    const int right = std::min(width, this->width()) - 1;
    for (auto& place : places) place.second.moveLeft(right - place.second.right());
  }
  return places;
}

QSize PageTabBar::sizeHint() const {
  int one_row = 0;
  for (int i = 0; i < count(); ++i) {
    if (isTabVisible(i)) one_row += tabSizeHint(i).width();
  }
  const QList<std::pair<int, QRect>> places = Layout(RowWidth(true));
  return {one_row, places.isEmpty() ? 0 : places.constLast().second.bottom() + 1};
}

QSize PageTabBar::minimumSizeHint() const {
  int widest = 0;
  for (int i = 0; i < count(); ++i) {
    if (isTabVisible(i)) widest = std::max(widest, tabSizeHint(i).width());
  }
  return {widest, sizeHint().height()};
}

QRect PageTabBar::TabArea(int index) const {
  if (!isTabVisible(index)) return {};
  for (const auto& [tab, place] : Layout(RowWidth(false))) {
    if (tab == index) return place;
  }
  return {};
}

int PageTabBar::TabAtPoint(const QPoint& point) const {
  for (const auto& [tab, place] : Layout(RowWidth(false))) {
    if (place.contains(point)) return tab;
  }
  return -1;
}

void PageTabBar::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  const QList<std::pair<int, QRect>> places = Layout(RowWidth(false));
  std::optional<QStyleOptionTab> selected;
  for (qsizetype i = 0; i < places.size(); ++i) {
    const auto& [index, place] = places[i];
    QStyleOptionTab option;
    initStyleOption(&option, index);
    option.rect = place;
    const bool first = i == 0 || places[i - 1].second.top() != place.top();
    const bool last = i + 1 == places.size() || places[i + 1].second.top() != place.top();
    option.position = first && last ? QStyleOptionTab::OnlyOneTab
                      : first       ? QStyleOptionTab::Beginning
                      : last        ? QStyleOptionTab::End
                                    : QStyleOptionTab::Middle;
    option.selectedPosition = QStyleOptionTab::NotAdjacent;
    if (!first && places[i - 1].first == currentIndex()) {
      option.selectedPosition = QStyleOptionTab::PreviousIsSelected;
    } else if (!last && places[i + 1].first == currentIndex()) {
      option.selectedPosition = QStyleOptionTab::NextIsSelected;
    }
    option.state.setFlag(QStyle::State_MouseOver, index == hovered_);
    // The selected tab last, over its neighbours, as Qt's bar draws it.
    if (index == currentIndex()) {
      selected = option;
    } else {
      painter.drawControl(QStyle::CE_TabBarTab, option);
    }
  }
  if (!selected) return;
  // Styles draw the selected tab reaching down into the page below it; above the last row, that
  // would cover the tabs of the next row instead.
  if (selected->rect.bottom() < places.constLast().second.top()) {
    painter.setClipRect(selected->rect.adjusted(-selected->rect.width(), -selected->rect.height(),
                                                selected->rect.width(), 0));
  }
  painter.drawControl(QStyle::CE_TabBarTab, *selected);
}

void PageTabBar::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    event->ignore();
    return;
  }
  const int index = TabAtPoint(event->position().toPoint());
  if (index >= 0 && isTabEnabled(index)) setCurrentIndex(index);
  event->accept();
}

bool PageTabBar::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::HoverEnter:
    case QEvent::HoverMove: {
      const int index = TabAtPoint(static_cast<QHoverEvent*>(event)->position().toPoint());
      if (index != hovered_) {
        hovered_ = index;
        update();
      }
      return true;
    }
    case QEvent::HoverLeave:
      hovered_ = -1;
      update();
      return true;
    case QEvent::ToolTip: {
      // Qt's bar would find the tab by its own single row.
      const auto* help = static_cast<QHelpEvent*>(event);
      const int index = TabAtPoint(help->pos());
      if (index >= 0 && !tabToolTip(index).isEmpty()) {
        QToolTip::showText(help->globalPos(), tabToolTip(index), this, TabArea(index));
      } else {
        QToolTip::hideText();
      }
      return true;
    }
    default:
      return QTabBar::event(event);
  }
}

int PageTabBar::NextTab(int from, int step, bool wrap) const {
  const int tabs = count();
  for (int index = from + step, steps = 0; steps < tabs; index += step, ++steps) {
    if (index < 0 || index >= tabs) {
      if (!wrap) return -1;
      index = (index + tabs) % tabs;
    }
    if (index != from && isTabVisible(index) && isTabEnabled(index)) return index;
  }
  return -1;
}

void PageTabBar::keyPressEvent(QKeyEvent* event) {
  int next = -1;
  switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
      next = NextTab(currentIndex(), isRightToLeft() ? 1 : -1, false);
      break;
    case Qt::Key_Right:
    case Qt::Key_Down:
      next = NextTab(currentIndex(), isRightToLeft() ? -1 : 1, false);
      break;
    case Qt::Key_Home:
      next = NextTab(-1, 1, false);
      break;
    case Qt::Key_End:
      next = NextTab(count(), -1, false);
      break;
    default:
      QTabBar::keyPressEvent(event);
      return;
  }
  if (next >= 0) setCurrentIndex(next);
  event->accept();
}

void PageTabBar::wheelEvent(QWheelEvent* event) {
  const int delta =
      event->angleDelta().y() != 0 ? event->angleDelta().y() : event->angleDelta().x();
  if (delta == 0) {
    event->ignore();
    return;
  }
  const int next = NextTab(currentIndex(), delta > 0 ? -1 : 1, false);
  if (next >= 0) setCurrentIndex(next);
  event->accept();
}

void PageTabBar::tabLayoutChange() {
  QTabBar::tabLayoutChange();
  // Hiding or showing a tab changes which tabs and pages a reader finds.
  if (QAccessible::isActive()) {
    QAccessibleEvent bar_changed(this, QAccessible::ObjectReorder);
    QAccessible::updateAccessibility(&bar_changed);
  }
}

namespace {

// The step a page-turning key makes: Ctrl+Tab and Ctrl+PgDown forward, Ctrl+Shift+Tab and
// Ctrl+PgUp back; 0 for any other key.
int PageStep(const QKeyEvent& key) {
  if ((key.modifiers() & Qt::ControlModifier) == 0) return 0;
  switch (key.key()) {
    case Qt::Key_Tab:
    case Qt::Key_PageDown:
      return (key.modifiers() & Qt::ShiftModifier) != 0 ? -1 : 1;
    case Qt::Key_Backtab:
    case Qt::Key_PageUp:
      return -1;
    default:
      return 0;
  }
}

// Ctrl+PgDown and Ctrl+PgUp turn the pages of the page control holding the focus, wherever in it
// the focus is: a spin box would take them as ten steps of its value, a list as a page of rows.
class PageKeys : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress || watched != QApplication::focusWidget()) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_PageDown && key->key() != Qt::Key_PageUp) return false;
    const int step = PageStep(*key);
    if (step == 0) return false;
    for (QObject* holder = watched; holder != nullptr; holder = holder->parent()) {
      if (auto* pages = qobject_cast<PageControl*>(holder)) {
        pages->Turn(step);
        return true;
      }
      if (holder->isWidgetType() && static_cast<QWidget*>(holder)->isWindow()) break;
    }
    return false;
  }
};

}  // namespace

PageControl::PageControl(QWidget* parent) : QTabWidget(parent) {
  static std::once_flag installed;
  std::call_once(installed, [] { QAccessible::installFactory(PageAccessible); });
  static QPointer<PageKeys> keys;
  if (keys.isNull() && QCoreApplication::instance() != nullptr) {
    keys = new PageKeys(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(keys);
  }
  setTabBar(new PageTabBar(this));
}

PageTabBar* PageControl::Tabs() const { return static_cast<PageTabBar*>(tabBar()); }

void PageControl::Turn(int step) {
  const int next = Tabs()->NextTab(currentIndex(), step, true);
  if (next >= 0) setCurrentIndex(next);
  // The focus was on the page left behind.
  if (QApplication::focusWidget() == nullptr) Tabs()->setFocus();
}

void PageControl::keyPressEvent(QKeyEvent* event) {
  const int step = PageStep(*event);
  if (step == 0) {
    QTabWidget::keyPressEvent(event);
    return;
  }
  Turn(step);
  event->accept();
}

}  // namespace trimwell
