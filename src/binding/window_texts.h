// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#ifndef TRIMWELL_BINDING_WINDOW_TEXTS_H_
#define TRIMWELL_BINDING_WINDOW_TEXTS_H_

#include <QString>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/named_texts.h"

namespace trimwell {

// The named texts as the windows write them: texts::kPgmCaption and so on.
namespace texts {
using enum TextId;
}  // namespace texts

// The text to show, translated when a catalogue was taken at start-up.
[[nodiscard]] inline QString Tr(TextId id) { return QString::fromStdString(Text(id)); }

// Fills the "%s" and "%d" of a format in order (the one helper of core, for Qt strings).
[[nodiscard]] inline QString FormatText(const QString& format,
                                        std::initializer_list<QString> arguments) {
  std::vector<std::string> values;
  values.reserve(arguments.size());
  for (const QString& argument : arguments) values.push_back(argument.toStdString());
  return QString::fromStdString(trimwell::FormatText(format.toStdString(), values));
}

[[nodiscard]] inline QString FormatText(const QString& format, const QString& argument) {
  return FormatText(format, {argument});
}

}  // namespace trimwell

#endif  // TRIMWELL_BINDING_WINDOW_TEXTS_H_
