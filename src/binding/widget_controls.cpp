// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include "binding/widget_controls.h"

#include <QAbstractButton>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QVariant>

#include "binding/control_binder.h"
#include "binding/window_text_walk.h"
#include "core/field_value.h"
#include "pages/check_group.h"
#include "pages/combo_box.h"

namespace trimwell {
namespace {

// A dynamic property. A widget that never had it set reads back as 0 through toInt.
constexpr char kTagProperty[] = "tag";

// Returns the nearest tab widget above the page. A tab's page sits in the tab widget's internal
// stack, so this is the one that shows it.
QTabWidget* PageControlOf(const QWidget* page) {
  for (QWidget* parent = page->parentWidget(); parent != nullptr; parent = parent->parentWidget()) {
    if (auto* page_control = qobject_cast<QTabWidget*>(parent)) return page_control;
  }
  return nullptr;
}

QString Text(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

WidgetControls::WidgetControls(ControlBinder& binder,
                               std::function<void(QWidget*)> run_show_handler)
    : binder_(binder), run_show_handler_(std::move(run_show_handler)) {}

// Names are lower-cased, so "Foo" and "FOO" share one id. Each new name appends one entry to
// names_, widgets_, looked_up_ and descriptors_, and its id is that shared index: the first name
// gets 0, the next 1. Ids are never removed. The widget itself is looked up lazily by Widget.
rules::Control WidgetControls::Find(std::string_view name) const {
  const QString key = QString::fromLatin1(name.data(), name.size()).toLower();
  const auto known = ids_.constFind(key);
  if (known != ids_.cend()) return rules::Control(*known);
  names_.push_back(key);
  widgets_.emplace_back();
  // -1 marks a control that Widget has not looked up yet.
  looked_up_.push_back(-1);
  descriptors_.push_back(rules::ControlDescriptorsNamed(key.toStdString()));
  const int id = static_cast<int>(names_.size()) - 1;
  ids_.insert(key, id);
  return rules::Control(id);
}

// Keeps the found widget. It looks again only when the cached one is null or destroyed and the
// binder's index generation differs from the last attempt. A control on an unbuilt page therefore
// costs one lookup per generation, not one per call.
QWidget* WidgetControls::Widget(rules::Control control) const {
  if (!control.valid()) return nullptr;
  const auto id = static_cast<std::size_t>(control.id());
  QPointer<QWidget>& widget = widgets_[id];
  if (widget.isNull() && looked_up_[id] != binder_.IndexGeneration()) {
    looked_up_[id] = binder_.IndexGeneration();
    widget = binder_.FindBuiltControl(names_[id]);
  }
  return widget;
}

// Finds only widgets whose object name was registered through Find. Another widget with the same
// name gives an invalid control, because the widget must match.
rules::Control WidgetControls::ControlOf(QWidget* widget) const {
  if (widget == nullptr) return {};
  const auto known = ids_.constFind(widget->objectName().toLower());
  if (known == ids_.cend()) return {};
  const rules::Control control(*known);
  return Widget(control) == widget ? control : rules::Control();
}

// Lists every registered name with no widget now, including controls on pages not built yet.
QStringList WidgetControls::Unresolved() const {
  QStringList names;
  for (std::size_t id = 0; id < names_.size(); ++id) {
    if (Widget(rules::Control(static_cast<int>(id))) == nullptr) names.append(names_[id]);
  }
  return names;
}

double WidgetControls::Value(rules::Control control) const {
  const QWidget* widget = Widget(control);
  // A control whose page is not built yet holds what the record holds for it.
  if (widget == nullptr) {
    const std::vector<std::size_t>* descriptors =
        control.valid() ? descriptors_[static_cast<std::size_t>(control.id())] : nullptr;
    if (descriptors == nullptr) return 0;
    const FieldValue value = binder_.records().Value(*descriptors);
    // A text value, or a control with no descriptors, reads as 0.
    return value.IsText() ? 0 : value.ToNumber();
  }
  // A text edit counts as no number.
  if (ControlBinder::KindOf(widget) == ControlKind::kEdit) return 0;
  const std::optional<FieldValue> value = ControlBinder::GetControlValue(widget);
  return value ? value->ToNumber() : 0;
}

// Kinds other than spin boxes, and a missing widget, report a minimum of 0.
double WidgetControls::Minimum(rules::Control control) const {
  const QWidget* widget = Widget(control);
  if (const auto* edit = qobject_cast<const QDoubleSpinBox*>(widget)) return edit->minimum();
  if (const auto* edit = qobject_cast<const QSpinBox*>(widget)) return edit->minimum();
  return 0;
}

int WidgetControls::Tag(rules::Control control) const {
  const QWidget* widget = Widget(control);
  return widget != nullptr ? widget->property(kTagProperty).toInt() : 0;
}

rules::Control WidgetControls::ActivePage(rules::Control page_control) const {
  const auto* pages = qobject_cast<const QTabWidget*>(Widget(page_control));
  // The result is invalid when the control is not a tab widget or its current page was never
  // registered.
  return pages != nullptr ? ControlOf(pages->currentWidget()) : rules::Control();
}

void WidgetControls::SetVisible(rules::Control control, bool visible) {
  QWidget* widget = Widget(control);
  // isHidden() equal to visible means the state differs. Example: a hidden widget asked to be
  // visible is shown, and one already in the wanted state is left untouched.
  if (widget != nullptr && widget->isHidden() == visible) widget->setVisible(visible);
}

void WidgetControls::SetEnabled(rules::Control control, bool enabled) {
  if (QWidget* widget = Widget(control)) widget->setEnabled(enabled);
}

void WidgetControls::SetCaption(rules::Control control, std::string_view caption) {
  QWidget* widget = Widget(control);
  // The caption is translated before it is compared, and it is written only when it changed.
  // Widgets of other kinds are left as they are.
  const QString text = TranslatedCaption(Text(caption));
  if (auto* label = qobject_cast<QLabel*>(widget)) {
    if (label->text() != text) label->setText(text);
  } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
    if (button->text() != text) button->setText(text);
  } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
    if (edit->text() != text) edit->setText(text);
  } else if (auto* box = qobject_cast<QGroupBox*>(widget)) {
    if (box->title() != text) box->setTitle(text);
  }
}

void WidgetControls::SetItemAvailable(rules::Control combo_box, int item, bool available,
                                      ValueList list) {
  auto* box = qobject_cast<ComboBox*>(Widget(combo_box));
  const auto entries = ValueListEntries(list);
  // The item must exist in both the box and the value list.
  if (box == nullptr || item < 0 || item >= box->count() ||
      item >= static_cast<int>(entries.size())) {
    return;
  }
  // The text comes from the list, not from the item, so marking an item twice gives "[x]", not
  // "[[x]]". Item data 0 or -1 records whether it is available.
  const QString entry = Text(entries[item]);
  const QString text = available ? entry : QStringLiteral("[%1]").arg(entry);
  if (box->itemText(item) != text) box->setItemText(item, text);
  box->setItemData(item, available ? 0 : -1);
}

void WidgetControls::SetTabVisible(rules::Control page, bool visible) {
  SetTabVisible(Widget(page), visible);
}

void WidgetControls::SetTabVisible(QWidget* page, bool visible) {
  if (page == nullptr) return;
  QTabWidget* page_control = PageControlOf(page);
  if (page_control == nullptr) return;
  const int index = page_control->indexOf(page);
  if (page_control->isTabVisible(index) == visible) return;
  const bool active = page_control->currentIndex() == index;
  // Hiding the current tab first moves to the nearest visible tab before it, wrapping around.
  // Example: count 4, index 0 tries 3, then 2, then 1. If none is visible, the current index
  // stays.
  if (active && !visible) {
    const int count = page_control->count();
    for (int step = 1; step < count; ++step) {
      const int previous = (index - step + count) % count;
      if (page_control->isTabVisible(previous)) {
        page_control->setCurrentIndex(previous);
        break;
      }
    }
    page_control->setTabVisible(index, false);
  } else if (active && visible) {
    page_control->setTabVisible(index, true);
    run_show_handler_(page);
  } else {
    page_control->setTabVisible(index, visible);
  }
}

void WidgetControls::SetValue(rules::Control control, double value) {
  QWidget* widget = Widget(control);
  // A built control takes the value and writes it into the record. For an unbuilt one, the value
  // goes straight into the record, converted as the control would show it for its last descriptor.
  // An unknown control changes nothing.
  if (widget != nullptr) {
    ControlBinder::SetControlValue(widget, FieldValue{value});
    binder_.WriteControl(widget);
  } else if (const std::vector<std::size_t>* descriptors =
                 control.valid() ? descriptors_[static_cast<std::size_t>(control.id())] : nullptr) {
    binder_.records().Write(*descriptors, rules::AsControlShows(descriptors->back(), value));
  }
}

void WidgetControls::SetMinimum(rules::Control control, double minimum) {
  QWidget* widget = Widget(control);
  if (auto* edit = qobject_cast<QDoubleSpinBox*>(widget)) {
    if (edit->minimum() == minimum) return;
    edit->setMinimum(minimum);
  } else if (auto* edit = qobject_cast<QSpinBox*>(widget)) {
    // QSpinBox takes an int, so a fractional minimum is truncated. Example: 2.7 becomes 2. The
    // range hint is updated only when the minimum changed.
    if (edit->minimum() == static_cast<int>(minimum)) return;
    edit->setMinimum(static_cast<int>(minimum));
  } else {
    return;
  }
  ControlBinder::UpdateRangeHint(widget);
}

void WidgetControls::SetTag(rules::Control control, int tag) {
  if (QWidget* widget = Widget(control)) widget->setProperty(kTagProperty, tag);
}

}  // namespace trimwell
