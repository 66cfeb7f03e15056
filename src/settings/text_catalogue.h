// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#ifndef TRIMWELL_SETTINGS_TEXT_CATALOGUE_H_
#define TRIMWELL_SETTINGS_TEXT_CATALOGUE_H_

#include <optional>
#include <string>
#include <string_view>

namespace trimwell {

// A language catalogue as the translation asks it: the text for an identifier (a named text's
// unit.name or a window text's WINDOW.NAME.PROPERTY) whose English text is `source`.
class TextCatalogue {
 public:
  virtual ~TextCatalogue() = default;
  // The catalogue's text, or nothing when it has none for this text.
  [[nodiscard]] virtual std::optional<std::string> Find(std::string_view identifier,
                                                        std::string_view source) const = 0;
};

}  // namespace trimwell

#endif  // TRIMWELL_SETTINGS_TEXT_CATALOGUE_H_
