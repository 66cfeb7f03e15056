// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#ifndef TRIMWELL_TESTS_SUPPORT_DARK_PALETTE_H_
#define TRIMWELL_TESTS_SUPPORT_DARK_PALETTE_H_

#include <QPalette>
#include <QStringList>

namespace trimwell::testing {

// A dark desktop scheme: light grey text on charcoal, a deep blue selection. The colours are given
// role by role in QPalette::ColorRole order, the way colour scheme files list them.
inline QPalette DarkPalette() {
  constexpr char kActive[] =
      "#ffffff #424245 #979797 #5e5c5b #302f2e #4a4947 #ffffff #ffffff #ffffff #3d3d3d #222020 "
      "#e7e4e0 #12608a #f9f9f9 #0986d3 #a70b06 #5c5b5a #ffffff #3f3f36 #ffffff #80ffffff";
  constexpr char kDisabled[] =
      "#808080 #424245 #979797 #5e5c5b #302f2e #4a4947 #808080 #ffffff #808080 #3d3d3d #222020 "
      "#e7e4e0 #12608a #808080 #0986d3 #a70b06 #5c5b5a #ffffff #3f3f36 #ffffff #80ffffff";
  QPalette palette;
  const auto fill = [&palette](QPalette::ColorGroup group, const char* colours) {
    const QStringList names = QString::fromLatin1(colours).split(QLatin1Char(' '));
    for (int role = 0; role < names.size() && role < QPalette::NColorRoles; ++role) {
      if (role == QPalette::NoRole) continue;
      palette.setColor(group, static_cast<QPalette::ColorRole>(role), QColor(names[role]));
    }
  };
  fill(QPalette::Active, kActive);
  fill(QPalette::Inactive, kActive);
  fill(QPalette::Disabled, kDisabled);
  return palette;
}

}  // namespace trimwell::testing

#endif  // TRIMWELL_TESTS_SUPPORT_DARK_PALETTE_H_
