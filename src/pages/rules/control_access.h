// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#ifndef TRIMWELL_PAGES_RULES_CONTROL_ACCESS_H_
#define TRIMWELL_PAGES_RULES_CONTROL_ACCESS_H_

#include <string_view>

#include "core/value_lists.h"

namespace trimwell::rules {

// A control the rules address. Rules resolve the names they use once, when they are built, and
// keep these handles; a handle that resolved to nothing makes every read and effect on it a
// no-op, as a name the window does not have is skipped.
class Control {
 public:
  constexpr Control() = default;
  constexpr explicit Control(int id) : id_(id) {}

  [[nodiscard]] constexpr bool valid() const { return id_ >= 0; }
  [[nodiscard]] constexpr int id() const { return id_; }
  friend constexpr bool operator==(Control, Control) = default;

 private:
  int id_ = -1;
};

// What the rules read of the controls. The rules never read the record: the controls are the
// editing copy, and a rule must see what the user sees.
class ControlState {
 public:
  virtual ~ControlState() = default;

  // The control of that name, ASCII letters compared without regard to case; invalid when the
  // window has none.
  [[nodiscard]] virtual Control Find(std::string_view name) const = 0;
  // The value as a field would store it: a list control's index (also one no item shows), a
  // check box's 0 or 1, a check group's bits, an edit's number. 0 for an invalid handle.
  [[nodiscard]] virtual double Value(Control control) const = 0;
  [[nodiscard]] virtual double Minimum(Control control) const = 0;
  // The integer a control keeps for the rules (the throttle-stick edits keep their value there
  // while switched off).
  [[nodiscard]] virtual int Tag(Control control) const = 0;
  // The page shown in a page control; invalid when none.
  [[nodiscard]] virtual Control ActivePage(Control page_control) const = 0;

  [[nodiscard]] int Index(Control control) const { return static_cast<int>(Value(control)); }
  [[nodiscard]] bool Checked(Control control) const { return Value(control) == 1; }
};

// What the rules may change: presentation, and in a few named cases a value, which then reaches
// the record like any value the user sets.
class ControlEffects {
 public:
  virtual ~ControlEffects() = default;

  virtual void SetVisible(Control control, bool visible) = 0;
  virtual void SetEnabled(Control control, bool enabled) = 0;
  // A label's or check box's caption; an edit's text.
  virtual void SetCaption(Control control, std::string_view caption) = 0;
  // Shows item `item` of a drop-down list as its entry in `list`, framed as "[%s]" and marked
  // as not selectable when `available` is false. The selection is left as it is.
  virtual void SetItemAvailable(Control combo_box, int item, bool available, ValueList list) = 0;
  // Shows or hides a page's tab; hiding the page in view first moves to the previous visible
  // page, showing it runs its show handler.
  virtual void SetTabVisible(Control page, bool visible) = 0;
  virtual void SetValue(Control control, double value) = 0;
  // The lowest value an edit takes; its range hint follows.
  virtual void SetMinimum(Control control, double minimum) = 0;
  virtual void SetTag(Control control, int tag) = 0;
};

// Runs the show handler of a page, when it has one.
class ShowDispatcher {
 public:
  virtual ~ShowDispatcher() = default;
  virtual void RunShowHandler(Control page) = 0;
};

// What every rule works with.
struct RuleContext {
  const ControlState& state;
  ControlEffects& effects;
  ShowDispatcher& dispatcher;
};

}  // namespace trimwell::rules

#endif  // TRIMWELL_PAGES_RULES_CONTROL_ACCESS_H_
