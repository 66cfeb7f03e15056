// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include <yaml-cpp/anchor.h>
#include <yaml-cpp/eventhandler.h>
#include <yaml-cpp/exceptions.h>
#include <yaml-cpp/mark.h>
#include <yaml-cpp/parser.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/checksum.h"
#include "core/field_input.h"
#include "core/model_file.h"
#include "textform/model_text.h"
#include "textform/text_layout.h"

namespace trimwell {
namespace {

// The first fault found; carries its line out of the parser and the checks alike.
struct Refusal {
  int line;
  std::string message;
};

struct Scalar {
  std::string text;
  int line = 0;
  bool null = false;
};

// A top-level key with either a scalar value or a mapping of scalars (a section).
struct Entry {
  Scalar key;
  Scalar value;
  bool is_map = false;
  std::vector<std::pair<Scalar, Scalar>> fields;
};

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

int LineOf(const YAML::Mark& mark) { return mark.line + 1; }

// Collects the one shape a model text has (a mapping of scalars and of mappings of scalars) from
// the parser's events, refusing anything else as soon as it starts, so neither deep nesting nor
// aliases ever build up.
class TextCollector : public YAML::EventHandler {
 public:
  std::vector<Entry> entries;

  void OnDocumentStart(const YAML::Mark& mark) override {
    if (++documents_ > 1) throw Refusal{LineOf(mark), "a model text holds one model only"};
  }
  void OnDocumentEnd() override {}

  void OnNull(const YAML::Mark& mark, YAML::anchor_t anchor) override {
    CheckAnchor(mark, anchor);
    AddScalar({{}, LineOf(mark), true});
  }
  void OnAlias(const YAML::Mark& mark, YAML::anchor_t) override {
    throw Refusal{LineOf(mark), "aliases are not used in a model text"};
  }
  void OnScalar(const YAML::Mark& mark, const std::string& tag, YAML::anchor_t anchor,
                const std::string& value) override {
    CheckAnchor(mark, anchor);
    if (tag != "?" && tag != "!") throw Refusal{LineOf(mark), "tags are not used in a model text"};
    AddScalar({value, LineOf(mark), false});
  }
  void OnSequenceStart(const YAML::Mark& mark, const std::string&, YAML::anchor_t,
                       YAML::EmitterStyle::value) override {
    throw Refusal{LineOf(mark), "lists are not used in a model text"};
  }
  void OnSequenceEnd() override {}
  void OnMapStart(const YAML::Mark& mark, const std::string&, YAML::anchor_t anchor,
                  YAML::EmitterStyle::value) override {
    CheckAnchor(mark, anchor);
    if (depth_ == 0) {
      depth_ = 1;
    } else if (depth_ == 1 && expecting_value_) {
      depth_ = 2;
      entries.back().is_map = true;
      expecting_value_ = false;
    } else {
      throw Refusal{LineOf(mark), "a model text nests no deeper than its sections' fields"};
    }
  }
  void OnMapEnd() override { --depth_; }

  [[nodiscard]] bool HasMapping() const { return !entries.empty() || depth_ > 0 || mapped_; }

 private:
  void CheckAnchor(const YAML::Mark& mark, YAML::anchor_t anchor) {
    if (anchor != YAML::NullAnchor) {
      throw Refusal{LineOf(mark), "anchors are not used in a model text"};
    }
  }

  void AddScalar(Scalar scalar) {
    if (depth_ == 0) throw Refusal{scalar.line, "a model text is a mapping of names to values"};
    if (depth_ == 1) {
      mapped_ = true;
      if (!expecting_value_) {
        if (scalar.null) throw Refusal{scalar.line, "a key has no name"};
        CheckUnique(scalar, entries, [](const Entry& e) -> const Scalar& { return e.key; });
        entries.push_back({std::move(scalar), {}, false, {}});
        expecting_value_ = true;
      } else {
        entries.back().value = std::move(scalar);
        expecting_value_ = false;
      }
      return;
    }
    auto& fields = entries.back().fields;
    if (!field_value_next_) {
      if (scalar.null) throw Refusal{scalar.line, "a key has no name"};
      CheckUnique(scalar, fields,
                  [](const std::pair<Scalar, Scalar>& f) -> const Scalar& { return f.first; });
      fields.push_back({std::move(scalar), {}});
      field_value_next_ = true;
    } else {
      fields.back().second = std::move(scalar);
      field_value_next_ = false;
    }
  }

  template <typename Item, typename KeyOf>
  static void CheckUnique(const Scalar& key, const std::vector<Item>& items, KeyOf key_of) {
    for (const Item& item : items) {
      if (EqualsIgnoringCase(key_of(item).text, key.text)) {
        throw Refusal{key.line, "\"" + key.text + "\" is given twice (first on line " +
                                    std::to_string(key_of(item).line) + ")"};
      }
    }
  }

  int documents_ = 0;
  int depth_ = 0;
  bool expecting_value_ = false;
  bool field_value_next_ = false;
  bool mapped_ = false;
};

const Entry* FindEntry(const std::vector<Entry>& entries, std::string_view key) {
  for (const Entry& entry : entries) {
    if (EqualsIgnoringCase(entry.key.text, key)) return &entry;
  }
  return nullptr;
}

const Scalar& ScalarValue(const Entry& entry) {
  if (entry.is_map || entry.value.null) {
    throw Refusal{entry.key.line, "\"" + entry.key.text + "\" needs a value"};
  }
  return entry.value;
}

// Which line gave each byte, so no byte is given twice.
class ByteOwners {
 public:
  void Claim(std::size_t offset, std::size_t size, int line, const std::string& what) {
    for (std::size_t i = offset; i < offset + size; ++i) {
      if (lines_[i] != 0) {
        throw Refusal{line,
                      what + " is given twice (first on line " + std::to_string(lines_[i]) + ")"};
      }
      lines_[i] = line;
    }
  }
  [[nodiscard]] int LineOf(std::size_t offset) const { return lines_[offset]; }

 private:
  std::array<int, kRecordSize> lines_{};
};

void Apply(ModelRecord& record, ByteOwners& owners, const FieldDescriptor& field, const Scalar& key,
           const Scalar& value) {
  if (value.null) throw Refusal{key.line, "\"" + key.text + "\" needs a value"};
  const FieldInput input = ParseFieldInput(field, value.text);
  if (!input.value) throw Refusal{value.line, input.refusal};
  owners.Claim(field.offset, field.size, key.line, std::string(field.name));
  SetFieldValue(record, field.offset, field.size, field.value_type, *input.value);
}

const FieldDescriptor* FindField(const TextSection& section, std::string_view name) {
  for (const FieldDescriptor* field : section.fields) {
    if (EqualsIgnoringCase(field->name, name)) return field;
  }
  return nullptr;
}

void ApplySection(ModelRecord& record, ByteOwners& owners, const TextLayout& layout,
                  const Entry& entry, const TextSection& section) {
  if (!entry.is_map && !entry.value.null) {
    throw Refusal{entry.value.line, "the section \"" + std::string(section.header->name) +
                                        "\" holds fields, one \"name: value\" per line"};
  }
  for (const auto& [key, value] : entry.fields) {
    if (const FieldDescriptor* field = FindField(section, key.text)) {
      Apply(record, owners, *field, key, value);
      continue;
    }
    for (const TextSection& other : layout.sections) {
      if (FindField(other, key.text) != nullptr) {
        throw Refusal{key.line, "\"" + key.text + "\" belongs to the section \"" +
                                    std::string(other.header->name) + "\""};
      }
    }
    throw Refusal{key.line, "no field named \"" + key.text + "\" in the section \"" +
                                std::string(section.header->name) + "\""};
  }
}

std::optional<int> HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return std::nullopt;
}

std::optional<std::size_t> ParseOffset(std::string_view text) {
  if (text.size() < 3 || text.size() > 6 || text[0] != '0' || (text[1] != 'x' && text[1] != 'X')) {
    return std::nullopt;
  }
  std::size_t offset = 0;
  for (const char c : text.substr(2)) {
    const std::optional<int> digit = HexDigit(c);
    if (!digit) return std::nullopt;
    offset = offset * 16 + static_cast<std::size_t>(*digit);
  }
  return offset;
}

std::string OffsetText(std::size_t offset) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%04zX", offset);
  return text;
}

void ApplyRawBytes(ModelRecord& record, ByteOwners& owners, const Entry& entry) {
  if (!entry.is_map && !entry.value.null) {
    throw Refusal{entry.value.line, "\"raw bytes\" holds lines \"0xOFFSET: XX XX ...\""};
  }
  for (const auto& [key, value] : entry.fields) {
    const std::optional<std::size_t> start = ParseOffset(key.text);
    if (!start) {
      throw Refusal{key.line, "\"" + key.text + "\" is not an offset such as 0x0009"};
    }
    std::istringstream bytes(value.text);
    std::string byte;
    std::size_t offset = *start;
    for (; bytes >> byte; ++offset) {
      const std::optional<int> high = byte.size() == 2 ? HexDigit(byte[0]) : std::nullopt;
      const std::optional<int> low = byte.size() == 2 ? HexDigit(byte[1]) : std::nullopt;
      if (!high || !low) {
        throw Refusal{value.line, "\"" + byte + "\" is not a byte in two hex digits"};
      }
      if (offset >= kChecksumOffset) {
        throw Refusal{value.line, "the bytes run past the record's last field (0x0313)"};
      }
      if (offset < kNameOffset) {
        throw Refusal{value.line, "the first four bytes are the fixed magic \"DV07\""};
      }
      owners.Claim(offset, 1, key.line, "byte " + OffsetText(offset));
      record[offset] = static_cast<std::uint8_t>(*high * 16 + *low);
    }
    if (offset == *start) throw Refusal{key.line, "\"" + key.text + "\" gives no bytes"};
  }
}

ModelRecord Interpret(const std::vector<Entry>& entries) {
  const Entry* version = FindEntry(entries, "format version");
  if (version == nullptr) {
    throw Refusal{1, "\"format version: " + std::to_string(kModelTextVersion) +
                         "\" is missing; this is not a model text"};
  }
  if (ScalarValue(*version).text != std::to_string(kModelTextVersion)) {
    throw Refusal{version->value.line, "format version \"" + version->value.text +
                                           "\" is not known; this program reads version " +
                                           std::to_string(kModelTextVersion)};
  }
  const Entry* type_entry = FindEntry(entries, "model type");
  if (type_entry == nullptr) throw Refusal{1, "\"model type: Heli\" or \"Aero\" is missing"};
  const Scalar& type_text = ScalarValue(*type_entry);
  ModelType type;
  if (EqualsIgnoringCase(type_text.text, "Heli")) {
    type = ModelType::Heli;
  } else if (EqualsIgnoringCase(type_text.text, "Aero")) {
    type = ModelType::Aero;
  } else {
    throw Refusal{type_text.line, "\"" + type_text.text + "\" is not a model type (Heli, Aero)"};
  }

  ModelRecord record;
  InitRecord(record, type);
  ByteOwners owners;
  const TextLayout& layout = TextLayoutFor(type);
  const Entry* raw = nullptr;
  for (const Entry& entry : entries) {
    if (&entry == version || &entry == type_entry) continue;
    if (EqualsIgnoringCase(entry.key.text, "name")) {
      Apply(record, owners, *SizedDescriptorAt(kNameOffset), entry.key, ScalarValue(entry));
      continue;
    }
    if (EqualsIgnoringCase(entry.key.text, "raw bytes")) {
      raw = &entry;  // last, so a byte given by name as well is found by the name's line
      continue;
    }
    const auto section = std::find_if(
        layout.sections.begin(), layout.sections.end(),
        [&](const TextSection& s) { return EqualsIgnoringCase(s.header->name, entry.key.text); });
    if (section == layout.sections.end()) {
      throw Refusal{entry.key.line,
                    "no section named \"" + entry.key.text + "\" in " +
                        (type == ModelType::Heli ? "a Heli model" : "an Aero model")};
    }
    ApplySection(record, owners, layout, entry, *section);
  }
  if (raw != nullptr) ApplyRawBytes(record, owners, *raw);
  // The model type byte may be given raw (an Aero's may hold any value but 0), but it must still
  // say the model type of the header.
  if (ModelTypeOf(record) != type) {
    throw Refusal{owners.LineOf(kModelTypeOffset),
                  "the model type byte does not say the model type of the header"};
  }
  SetValueAt(record, kChecksumOffset, ComputeChecksum(record));
  return record;
}

// Every line break as "\n": a text saved with CR-only or CRLF line ends reads as it was written.
std::string WithLineFeeds(std::string_view text) {
  std::string lines;
  lines.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r') {
      lines += text[i];
    } else if (i + 1 == text.size() || text[i + 1] != '\n') {
      lines += '\n';
    }
  }
  return lines;
}

bool IsBlankOrComment(std::string_view line) {
  const std::size_t first = line.find_first_not_of(" \t");
  return first == std::string_view::npos || line[first] == '#';
}

// YAML's document end line, a comment allowed after it.
bool IsEndLine(std::string_view line) {
  if (!line.starts_with("...")) return false;
  const std::string_view rest = line.substr(3);
  return rest.empty() || ((rest.front() == ' ' || rest.front() == '\t') && IsBlankOrComment(rest));
}

// The line a model text opens with, after any comments: its format version.
std::string FirstLine() { return "format version: " + std::to_string(kModelTextVersion); }

// Whether a line opens a model text: "format version:" with any value, letter case aside (a
// version this program does not know is told apart later).
bool OpensModelText(std::string_view line) {
  constexpr std::string_view kKey = "format version";
  const std::size_t first = line.find_first_not_of(" \t");
  if (first == std::string_view::npos) return false;
  line.remove_prefix(first);
  if (line.size() <= kKey.size() || !EqualsIgnoringCase(line.substr(0, kKey.size()), kKey)) {
    return false;
  }
  const std::size_t colon = line.find_first_not_of(" \t", kKey.size());
  return colon != std::string_view::npos && line[colon] == ':';
}

// Whether a line is the beginning of the line a model text opens with ("format ver").
bool IsStartOfFirstLine(std::string_view line) {
  const std::string first = FirstLine();
  line.remove_prefix(std::min(line.find_first_not_of(" \t"), line.size()));
  return !line.empty() && line.size() <= first.size() &&
         EqualsIgnoringCase(line, std::string_view(first).substr(0, line.size()));
}

// A refusal of a text that has no line "format version: ..." at all, on its first line that is
// not a comment: some other text was given, not a model text cut short. (Keys may come in any
// order, so the line is looked for everywhere.)
std::optional<Refusal> NotAModelText(std::string_view text) {
  int line = 1;
  int first_content = 0;
  for (std::size_t start = 0; start < text.size(); ++line) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    const std::string_view current = text.substr(start, end - start);
    start = end + 1;
    if (IsBlankOrComment(current)) continue;
    if (OpensModelText(current)) return std::nullopt;
    // A text cut inside that line is a model text cut short.
    if (first_content == 0 && end == text.size() && IsStartOfFirstLine(current)) {
      return std::nullopt;
    }
    if (first_content == 0) first_content = line;
  }
  return Refusal{std::max(first_content, 1),
                 "not a model text: a model text starts with the line \"" + FirstLine() +
                     "\" (comment lines may come before it)"};
}

// The text up to its end line. A text that stops anywhere before that line (a full disk, a
// copy broken off) is refused as a whole, however well the part that arrived reads: a cut inside
// "Travel Adjust Elevator Up: 100" would otherwise import as 10.
std::string_view UpToEndLine(std::string_view text) {
  int line = 1;
  bool only_comments = true;
  std::size_t start = 0;
  for (; start < text.size(); ++line) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    const std::string_view current = text.substr(start, end - start);
    if (IsEndLine(current)) {
      int after = line;
      for (std::size_t next = end + 1; next < text.size();) {
        ++after;
        const std::size_t next_end = std::min(text.find('\n', next), text.size());
        if (!IsBlankOrComment(text.substr(next, next_end - next))) {
          throw Refusal{after,
                        "the text goes on after its end line \"...\"; only comments may "
                        "follow it"};
        }
        next = next_end + 1;
      }
      return text.substr(0, end);
    }
    only_comments = only_comments && IsBlankOrComment(current);
    start = end + 1;
  }
  if (only_comments) throw Refusal{1, "the text is empty; it is not a model text"};
  // A text that does not open as a model text does is no model text cut short.
  if (const std::optional<Refusal> other = NotAModelText(text)) throw *other;
  throw Refusal{line,
                "the text ends early; was it cut off? (a model text ends with the line "
                "\"...\")"};
}

}  // namespace

ModelTextError TextTooLargeError() {
  return {1, "the text is larger than " + std::to_string(kMaxModelTextSize / 1024) +
                 " KiB; a model text is far smaller"};
}

ModelTextImport ImportModelText(std::string_view text) {
  try {
    if (text.size() > kMaxModelTextSize) return {std::nullopt, TextTooLargeError()};
    if (const std::size_t zero = text.find('\0'); zero != std::string_view::npos) {
      throw Refusal{static_cast<int>(std::count(text.begin(), text.begin() + zero, '\n')) + 1,
                    "the text holds a zero byte; it is not a model text"};
    }
    const std::string lines = WithLineFeeds(text);
    std::istringstream stream{std::string(UpToEndLine(lines))};
    YAML::Parser parser(stream);
    TextCollector collector;
    while (parser.HandleNextDocument(collector)) {
    }
    if (!collector.HasMapping()) throw Refusal{1, "the text is empty; it is not a model text"};
    return {Interpret(collector.entries), {}};
  } catch (const Refusal& refusal) {
    return {std::nullopt, {refusal.line, refusal.message}};
  } catch (const YAML::Exception& error) {
    return {std::nullopt, {std::max(1, LineOf(error.mark)), "not YAML: " + error.msg}};
  }
}

}  // namespace trimwell
