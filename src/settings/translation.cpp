// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include "settings/translation.h"

#include "core/named_texts.h"
#include "settings/language_choice.h"
#include "settings/mo_catalogue.h"
#include "settings/po_catalogue.h"

namespace trimwell {
namespace {

// Takes the first catalogue place that holds a file with this extension and reads it with
// Catalogue::Read. When that file is refused, no later place is tried for the same extension, and
// null is returned, as it is when no place holds a file.
template <typename Catalogue>
std::unique_ptr<Translator> Open(const std::filesystem::path& executable, std::string_view language,
                                 std::string_view extension, CatalogueKind kind) {
  const std::optional<std::filesystem::path> path = FindCatalogue(executable, language, extension);
  if (!path) return nullptr;
  std::optional<Catalogue> catalogue = Catalogue::Read(*path);
  if (!catalogue) return nullptr;  // an unreadable catalogue is passed over without a word
  // The catalogue is moved to the heap so the Translator owns it through its TextCatalogue base,
  // with the kind and the path it came from.
  return std::make_unique<Translator>(std::make_unique<Catalogue>(std::move(*catalogue)), kind,
                                      *path);
}

}  // namespace

Translator::Translator(std::unique_ptr<TextCatalogue> catalogue, CatalogueKind kind,
                       std::filesystem::path path)
    : catalogue_(std::move(catalogue)), kind_(kind), path_(std::move(path)) {}

std::string Translator::Translate(std::string_view identifier, std::string_view source) const {
  if (catalogue_) {
    const std::optional<std::string> found = catalogue_->Find(identifier, source);
    // An empty entry, or one whose specifiers differ from the English (say "%s files" for "%d
    // files"), falls back to the English text.
    if (found && !found->empty() && SameFormatSpecifiers(*found, source)) return *found;
  }
  return std::string(source);
}

std::unique_ptr<Translator> SetUpTranslation(const std::filesystem::path& executable,
                                             std::string_view language) {
  std::unique_ptr<Translator> translator =
      Open<PoCatalogue>(executable, language, ".po", CatalogueKind::kPo);
  // The MO catalogue is tried only when no PO place holds a file or the PO file found cannot be
  // read.
  if (!translator) translator = Open<MoCatalogue>(executable, language, ".mo", CatalogueKind::kMo);
  if (!translator) {
    ResetNamedTexts();
    return nullptr;
  }
  // Translate always returns a text, the English one at worst, so this callback never gives
  // nothing.
  TranslateNamedTexts([&translator](std::string_view identifier, std::string_view english) {
    return std::optional<std::string>(translator->Translate(identifier, english));
  });
  return translator;
}

}  // namespace trimwell
