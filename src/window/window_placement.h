// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#ifndef TRIMWELL_WINDOW_WINDOW_PLACEMENT_H_
#define TRIMWELL_WINDOW_WINDOW_PLACEMENT_H_

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

namespace trimwell {

// Where a main window goes: the top-left corner of its frame and the size of its client area,
// as Qt's pos() and size() give them and move() (before the window exists) and resize() take
// them. Stored and restored as this pair, a window reopens where it was whatever its frame adds.
struct WindowPlacement {
  QPoint frame_position;
  QSize client_size;

  friend bool operator==(const WindowPlacement&, const WindowPlacement&) = default;
};

// The placement moved and shrunk as little as needed for the whole frame to lie in the available
// area of a screen: a frame wider or taller than the area is cut to it, then a frame reaching
// past an edge is moved back inside. frame_margins are what the window manager adds around the
// client area (none where it is not known yet).
[[nodiscard]] WindowPlacement PlaceOnScreen(const WindowPlacement& stored,
                                            const QMargins& frame_margins, const QRect& available);

}  // namespace trimwell

#endif  // TRIMWELL_WINDOW_WINDOW_PLACEMENT_H_
