// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include "window/window_placement.h"

#include <algorithm>

namespace trimwell {

namespace {

// The start of a span of the given length moved into [low, low + room); a span longer than the
// room starts at low.
int ClampedStart(int start, int length, int low, int room) {
  return std::max(low, std::min(start, low + room - length));
}

}  // namespace

WindowPlacement PlaceOnScreen(const WindowPlacement& stored, const QMargins& frame_margins,
                              const QRect& available) {
  const int margin_width = frame_margins.left() + frame_margins.right();
  const int margin_height = frame_margins.top() + frame_margins.bottom();
  const QSize client(
      std::clamp(stored.client_size.width(), 1, std::max(1, available.width() - margin_width)),
      std::clamp(stored.client_size.height(), 1, std::max(1, available.height() - margin_height)));
  const QPoint frame_position(
      ClampedStart(stored.frame_position.x(), client.width() + margin_width, available.left(),
                   available.width()),
      ClampedStart(stored.frame_position.y(), client.height() + margin_height, available.top(),
                   available.height()));
  return {frame_position, client};
}

}  // namespace trimwell
