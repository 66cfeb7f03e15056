// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#ifndef TRIMWELL_BINDING_WIDGET_CONTROLS_H_
#define TRIMWELL_BINDING_WIDGET_CONTROLS_H_

#include <QHash>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <vector>

#include "pages/rules/control_access.h"

class QTabWidget;
class QWidget;

namespace trimwell {

class ControlBinder;

// The page rules' view of the window's widgets: what they read and what they may change,
// addressed by handles made from the names once. A handle finds its widget when it is first
// used after the widget's page is built; until then the rules read a bound control's value from
// the shown record and a value they set goes into it, and their other effects on it wait for the
// page to be shown, whose show handler makes them.
class WidgetControls : public rules::ControlState, public rules::ControlEffects {
 public:
  // run_show_handler runs the show handler of a page shown again by SetTabVisible.
  WidgetControls(ControlBinder& binder, std::function<void(QWidget*)> run_show_handler);

  [[nodiscard]] rules::Control Find(std::string_view name) const override;
  [[nodiscard]] double Value(rules::Control control) const override;
  [[nodiscard]] double Minimum(rules::Control control) const override;
  [[nodiscard]] int Tag(rules::Control control) const override;
  [[nodiscard]] rules::Control ActivePage(rules::Control page_control) const override;

  void SetVisible(rules::Control control, bool visible) override;
  void SetEnabled(rules::Control control, bool enabled) override;
  void SetCaption(rules::Control control, std::string_view caption) override;
  void SetItemAvailable(rules::Control combo_box, int item, bool available,
                        ValueList list) override;
  void SetTabVisible(rules::Control page, bool visible) override;
  void SetValue(rules::Control control, double value) override;
  void SetMinimum(rules::Control control, double minimum) override;
  void SetTag(rules::Control control, int tag) override;

  // Null while the control's page is not built, and for a name no page has.
  [[nodiscard]] QWidget* Widget(rules::Control control) const;
  // The handle of a widget the rules have asked for; invalid for any other.
  [[nodiscard]] rules::Control ControlOf(QWidget* widget) const;
  // The names the rules asked for that no built page has.
  [[nodiscard]] QStringList Unresolved() const;

  // Hides or shows a page's tab: hiding the page in view first moves its page control to the
  // previous visible page (from the first to the last); showing the page in view runs its show
  // handler.
  void SetTabVisible(QWidget* page, bool visible);

 private:
  ControlBinder& binder_;
  std::function<void(QWidget*)> run_show_handler_;
  // By handle: the name, as the binder looks it up; the widget once found, and the binder's
  // index generation when it was last looked for; the descriptors naming it.
  mutable std::vector<QString> names_;
  mutable std::vector<QPointer<QWidget>> widgets_;
  mutable std::vector<int> looked_up_;
  mutable std::vector<const std::vector<std::size_t>*> descriptors_;
  mutable QHash<QString, int> ids_;
};

}  // namespace trimwell

#endif  // TRIMWELL_BINDING_WIDGET_CONTROLS_H_
