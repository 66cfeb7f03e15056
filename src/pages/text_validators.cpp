// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include "pages/text_validators.h"

#include <algorithm>
#include <functional>

namespace trimwell {
namespace {

constexpr int kNameLength = 5;
constexpr int kLargestFixId = 99999;

// Keeps the characters `keep` accepts, after `map`, and moves the cursor with the text before
// it.
void Filter(QString& input, int& position, const std::function<QChar(QChar)>& map,
            const std::function<bool(QChar, const QString&)>& keep) {
  QString kept;
  int kept_position = 0;
  for (int i = 0; i < input.size(); ++i) {
    const QChar c = map(input[i]);
    if (!keep(c, kept)) continue;
    kept += c;
    if (i < position) ++kept_position;
  }
  input = kept;
  position = kept_position;
}

}  // namespace

QValidator::State ModelNameValidator::validate(QString& input, int& position) const {
  Filter(
      input, position,
      [](QChar c) {
        return c >= QLatin1Char('a') && c <= QLatin1Char('z') ? QChar(c.unicode() - 'a' + 'A') : c;
      },
      [](QChar c, const QString&) {
        return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
               (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('+') ||
               c == QLatin1Char('-') || c == QLatin1Char(' ');
      });
  if (input.size() > kNameLength) {
    input.truncate(kNameLength);
    position = std::min(position, kNameLength);
  }
  return Acceptable;
}

QValidator::State FixIdValidator::validate(QString& input, int& position) const {
  Filter(
      input, position, [](QChar c) { return c; },
      [](QChar c, const QString&) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
  // A lone "0" is how a record without an ID shows; before other digits a zero is dropped.
  while (input.size() > 1 && input.front() == QLatin1Char('0')) {
    input.remove(0, 1);
    if (position > 0) --position;
  }
  if (input.size() > 5 || (!input.isEmpty() && input.toInt() > kLargestFixId)) return Invalid;
  return Acceptable;
}

}  // namespace trimwell
