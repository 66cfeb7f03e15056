// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#ifndef TRIMWELL_SETTINGS_TRANSLATION_H_
#define TRIMWELL_SETTINGS_TRANSLATION_H_

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "settings/text_catalogue.h"

namespace trimwell {

enum class CatalogueKind { kPo, kMo };

// The catalogue a run is translated from, owned for the whole run.
class Translator {
 public:
  Translator(std::unique_ptr<TextCatalogue> catalogue, CatalogueKind kind,
             std::filesystem::path path);

  // The text to show for a text with this identifier and English text: the catalogue's, when it
  // has one with the same "%s"/"%d" specifiers as the English, else the English text.
  [[nodiscard]] std::string Translate(std::string_view identifier, std::string_view source) const;

  [[nodiscard]] CatalogueKind kind() const { return kind_; }
  [[nodiscard]] const std::filesystem::path& path() const { return path_; }

 private:
  std::unique_ptr<TextCatalogue> catalogue_;
  CatalogueKind kind_;
  std::filesystem::path path_;
};

// Looks for the language's PO catalogue beside the executable and in its installation's data
// folder (see CataloguePlaces), then (when none is found or it cannot be read) for its MO
// catalogue, and translates the named texts from the one taken. Nothing, and the English texts,
// when there is no readable catalogue.
[[nodiscard]] std::unique_ptr<Translator> SetUpTranslation(const std::filesystem::path& executable,
                                                           std::string_view language);

}  // namespace trimwell

#endif  // TRIMWELL_SETTINGS_TRANSLATION_H_
