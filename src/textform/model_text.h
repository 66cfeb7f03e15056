// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#ifndef TRIMWELL_TEXTFORM_MODEL_TEXT_H_
#define TRIMWELL_TEXTFORM_MODEL_TEXT_H_

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/model_record.h"

namespace trimwell {

// A model as YAML text for review and version control. A header (format version, model type,
// name), then one mapping per section of the detailed list, each field by its name with its
// value as the list shows it, and last "raw bytes": the other model type's and unknown bytes, and
// any field whose value the editor would not accept, by offset in hex, and YAML's document end
// line "..." last, so a text cut short anywhere is told from a whole one. The text holds every
// byte, so export and import give back the same record.

inline constexpr int kModelTextVersion = 1;
// Far above any model's text (about 40 KiB); a larger text is refused before it is parsed.
inline constexpr std::size_t kMaxModelTextSize = 1 << 20;

// The record as text, in a fixed order and layout, so a change of one field changes one line.
[[nodiscard]] std::string ExportModelText(const ModelRecord& record);

struct ModelTextError {
  int line;  // 1-based
  std::string message;

  // "line 12: 200 is outside 0..150 for Travel Adjust Elevator Up"
  [[nodiscard]] std::string Text() const;
};

struct ModelTextImport {
  std::optional<ModelRecord> record;  // with a fresh checksum, when the text is sound
  ModelTextError error;               // the first fault otherwise
};

// The refusal of a text longer than kMaxModelTextSize, on its first line.
[[nodiscard]] ModelTextError TextTooLargeError();

// Reads a model text strictly: an unknown section or field, a value the editor would not accept,
// a key given twice, a missing header or a version this program does not know is refused with
// its line, as is a text that does not reach its end line "..." (on the line after its last) or
// holds more than comments after it. LF, CRLF and CR line ends are read alike. A field left out
// keeps the default of the model type. Any input is safe to pass.
[[nodiscard]] ModelTextImport ImportModelText(std::string_view text);

}  // namespace trimwell

#endif  // TRIMWELL_TEXTFORM_MODEL_TEXT_H_
