// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#ifndef TRIMWELL_SETTINGS_PO_CATALOGUE_H_
#define TRIMWELL_SETTINGS_PO_CATALOGUE_H_

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "settings/text_catalogue.h"

namespace trimwell {

// A GNU gettext PO catalogue, read with libgettextpo. An entry is found by a reference
// identifier ("#: TFRMDEVO7TRANSFER.BTNGETMODELS.CAPTION" or its msgctxt) in any letter case, or
// else by its msgid. Fuzzy, obsolete and untranslated entries are left out, as msgfmt does.
class PoCatalogue : public TextCatalogue {
 public:
  // Nothing when the file cannot be read or has a syntax error.
  [[nodiscard]] static std::optional<PoCatalogue> Read(const std::filesystem::path& path);
  // The same for PO text held in memory.
  [[nodiscard]] static std::optional<PoCatalogue> Parse(std::string_view text);

  [[nodiscard]] std::optional<std::string> Find(std::string_view identifier,
                                                std::string_view source) const override;

  // The translation filed under this identifier (any letter case), without the msgid fallback.
  [[nodiscard]] std::optional<std::string> FindIdentifier(std::string_view identifier) const;

  [[nodiscard]] std::size_t size() const { return by_msgid_.size(); }

 private:
  std::unordered_map<std::string, std::string> by_identifier_;  // keys in lower case
  std::unordered_map<std::string, std::string> by_msgid_;
};

}  // namespace trimwell

#endif  // TRIMWELL_SETTINGS_PO_CATALOGUE_H_
