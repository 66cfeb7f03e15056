// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#ifndef TRIMWELL_WINDOW_CONTROL_JUMP_H_
#define TRIMWELL_WINDOW_CONTROL_JUMP_H_

class QWidget;

namespace trimwell {

// Brings a control into view the way a user would reach it: every tab on its way up to the
// window is selected (tabs the rules have hidden excepted), its page scrolls to it, and it is
// briefly outlined so the eye finds it. The focus moves to it when it takes input now; a control
// that is disabled, or on a hidden tab, only shows where it is. Gives whether it took the focus.
bool JumpToControl(QWidget* control);

// Whether the user can reach and change the control now: it is enabled, and neither it nor a
// group around it is hidden, nor a tab on its way. Pages merely not in front count as reachable.
[[nodiscard]] bool TakesInput(const QWidget* control);

// The outline the jump draws around a control, while it lasts; null otherwise.
[[nodiscard]] QWidget* ControlHighlight(const QWidget* control);

}  // namespace trimwell

#endif  // TRIMWELL_WINDOW_CONTROL_JUMP_H_
