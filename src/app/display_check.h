// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#ifndef TRIMWELL_APP_DISPLAY_CHECK_H_
#define TRIMWELL_APP_DISPLAY_CHECK_H_

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace trimwell {

// What decides whether the window can reach a display, read before Qt starts: Qt aborts with a
// core dump when its platform plugin finds no display, which tells a user nothing.
struct DisplaySetting {
  std::string platform;         // "-platform NAME" of the command line, else QT_QPA_PLATFORM
  std::string display;          // DISPLAY
  std::string wayland_display;  // WAYLAND_DISPLAY
};

// The platform the command line names with "-platform NAME" (or "--platform NAME"), as Qt reads
// it; empty when it names none.
inline std::string PlatformArgument(const std::vector<std::string>& arguments) {
  std::string platform;
  for (std::size_t i = 0; i + 1 < arguments.size(); ++i) {
    if (arguments[i] == "-platform" || arguments[i] == "--platform") platform = arguments[i + 1];
  }
  return platform;
}

// Whether the window has no display to open on: no platform is named and neither DISPLAY nor
// WAYLAND_DISPLAY is set, or every platform named is the X11 one while DISPLAY is not set. A
// platform that needs no display (offscreen, vnc, eglfs) or a Wayland one named outright is left
// to Qt.
inline bool LacksDisplay(const DisplaySetting& setting) {
  if (setting.platform.empty()) return setting.display.empty() && setting.wayland_display.empty();
  // "xcb;wayland" is a list Qt tries in order; "xcb:option" gives a platform its options.
  std::string_view rest = setting.platform;
  while (true) {
    const std::size_t end = std::min(rest.find(';'), rest.size());
    const std::string_view entry = rest.substr(0, end);
    const std::string_view name = entry.substr(0, std::min(entry.find(':'), entry.size()));
    if (!name.empty() && (name != "xcb" || !setting.display.empty())) return false;
    if (end == rest.size()) return true;
    rest.remove_prefix(end + 1);
  }
}

// The one line said instead of starting: that the window needs a display, what is missing, and
// how to run it without one. `program` is the name it was started by.
inline std::string NoDisplayMessage(const DisplaySetting& setting, std::string_view program) {
  std::string shown(program.empty() ? "trimwell" : program);
  if (shown.find_first_of(" \t'\"$\\") != std::string::npos) {
    std::string quoted = "'";
    for (const char c : shown) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    shown = quoted + "'";
  }
  const char* missing = setting.platform.empty() ? "neither DISPLAY nor WAYLAND_DISPLAY is set"
                                                 : "DISPLAY is not set";
  return std::string("trimwell needs a display to show its window (") + missing +
         "); to run it without one: xvfb-run -a " + shown;
}

}  // namespace trimwell

#endif  // TRIMWELL_APP_DISPLAY_CHECK_H_
