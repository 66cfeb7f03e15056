// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#ifndef TRIMWELL_SETTINGS_MO_CATALOGUE_H_
#define TRIMWELL_SETTINGS_MO_CATALOGUE_H_

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "settings/text_catalogue.h"

namespace trimwell {

// A GNU gettext MO catalogue. The file is taken as hostile: every offset and length is checked
// against its size before use, and a file that fails a check is refused as a whole.
class MoCatalogue : public TextCatalogue {
 public:
  // Nothing when the bytes are not a sound MO file.
  [[nodiscard]] static std::optional<MoCatalogue> Parse(std::span<const std::uint8_t> bytes);
  // Nothing when the file cannot be read or is not a sound MO file.
  [[nodiscard]] static std::optional<MoCatalogue> Read(const std::filesystem::path& path);

  // The translation of a key (a msgid, or context, byte 0x04 and msgid), or an empty text.
  [[nodiscard]] std::string Lookup(std::string_view key) const;

  // The context form "identifier 0x04 source" first, then the source text alone.
  [[nodiscard]] std::optional<std::string> Find(std::string_view identifier,
                                                std::string_view source) const override;

  [[nodiscard]] std::size_t size() const { return translations_.size(); }

 private:
  std::unordered_map<std::string, std::string> translations_;
};

}  // namespace trimwell

#endif  // TRIMWELL_SETTINGS_MO_CATALOGUE_H_
