// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "core/field_input.h"
#include "textform/model_text.h"
#include "textform/text_layout.h"

namespace trimwell {
namespace {

// Words YAML 1.1 readers take for booleans or null; quoted, so no tool reads them as such.
bool IsYamlKeyword(std::string_view text) {
  // The list holds lower-case words only, and each character of the text is lowered before it is
  // compared, so "Yes", "OFF" and "Null" match too.
  static constexpr std::string_view kWords[] = {"y",   "n",    "yes",   "no",   "on",
                                                "off", "true", "false", "null", "~"};
  return std::any_of(std::begin(kWords), std::end(kWords), [&](std::string_view word) {
    return std::equal(text.begin(), text.end(), word.begin(), word.end(), [](char a, char b) {
      return std::tolower(static_cast<unsigned char>(a)) == b;
    });
  });
}

// Plain when the text cannot be mistaken for YAML syntax, double-quoted otherwise.
std::string Scalar(std::string_view text) {
  // A plain scalar may hold letters, digits, any byte of 0x80 or above (the bytes of a multi-byte
  // UTF-8 character) and a few marks that open no YAML syntax inside a line. Any ':', '#', quote
  // or backslash therefore forces quotes.
  const auto plain_char = [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || static_cast<unsigned char>(c) >= 0x80 ||
           std::string_view(" ,./()+-_<>&").find(c) != std::string_view::npos;
  };
  // A plain text must also start with a letter or digit, or with a sign followed by one: "-5"
  // stays plain, while "-" and " x" are quoted. A trailing space is quoted so it is kept, and an
  // empty text becomes "".
  const bool plain = !text.empty() && std::all_of(text.begin(), text.end(), plain_char) &&
                     (std::isalnum(static_cast<unsigned char>(text.front())) ||
                      ((text.front() == '+' || text.front() == '-') && text.size() > 1 &&
                       std::isalnum(static_cast<unsigned char>(text[1])))) &&
                     text.back() != ' ' && !IsYamlKeyword(text);
  if (plain) return std::string(text);
  std::string quoted = "\"";
  // Quotes and backslashes get a backslash. Control characters become \xHH, which a double-quoted
  // YAML scalar reads back as the same byte: a tab becomes \x09.
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      quoted += '\\';
      quoted += c;
    } else if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned char>(c));
      quoted += escape;
    } else {
      quoted += c;
    }
  }
  return quoted + '"';
}

// Compares the two records only over the field's bytes.
bool SameBytes(const ModelRecord& a, const ModelRecord& b, const FieldDescriptor& field) {
  return std::equal(a.begin() + field.offset, a.begin() + field.offset + field.size,
                    b.begin() + field.offset);
}

// How a field is written by name: its text when importing that text gives back its bytes, or
// why only its raw bytes can keep it.
struct NamedForm {
  std::optional<std::string> text;
  std::string why_raw;
};

// The display text is parsed the way the editor parses typed input, and the result is written into
// a copy of the record. The text is kept only when the copy's bytes equal the record's, so
// importing it gives back the same bytes; otherwise the field goes under raw bytes.
NamedForm NamedFormOf(const ModelRecord& record, const FieldDescriptor& field) {
  const FieldValue value = GetFieldValue(record, field.offset, field.size, field.value_type);
  std::string text = DisplayText(field, value);
  // A text field uses its stored characters, not its display text, with trailing zero bytes
  // removed.
  if (field.value_type == ValueType::Text) {
    text = value.AsText();
    while (!text.empty() && text.back() == '\0') text.pop_back();
  }
  const FieldInput input = ParseFieldInput(field, text);
  // The parser's refusal becomes the reason written in the comment line that sends the field to
  // raw bytes.
  if (!input.value) return {std::nullopt, input.refusal};
  ModelRecord check = record;
  SetFieldValue(check, field.offset, field.size, field.value_type, *input.value);
  if (!SameBytes(check, record, field)) {
    return {std::nullopt, "its bytes have no text form the editor accepts"};
  }
  return {std::move(text), {}};
}

// One "raw bytes" line per descriptor: the offset in at least four upper-case hex digits, a colon,
// then each byte as two hex digits, e.g. "  0x0010: 00 FF  # name". The reader takes one to four
// hex digits after "0x" and bytes of exactly two digits, so the line reads back.
std::string RawLine(const ModelRecord& record, const FieldDescriptor& field) {
  char offset[16];
  std::snprintf(offset, sizeof offset, "0x%04X:", field.offset);
  std::string line = std::string("  ") + offset;
  for (std::size_t i = field.offset; i < field.offset + field.size; ++i) {
    char byte[4];
    std::snprintf(byte, sizeof byte, " %02X", record[i]);
    line += byte;
  }
  return line + "  # " + std::string(field.name) + "\n";
}

}  // namespace

// The text is built in a fixed order: a comment block, the format version and model type, the
// name, each section with its fields, "raw bytes" sorted by offset, and the end line.
std::string ExportModelText(const ModelRecord& record) {
  const ModelType type = ModelTypeOf(record);
  const TextLayout& layout = TextLayoutFor(type);
  // This is a copy of the layout's raw descriptors, so fields that have no text form can be added
  // for this record alone.
  std::vector<const FieldDescriptor*> raw = layout.raw;
  std::string text =
      "# Devo 7 model. Values as the List view shows them; \"raw bytes\" keeps the bytes that\n"
      "# have no name for this model type. Text after # is a comment. The text ends with the\n"
      "# line \"...\": one without it is taken for cut off and refused.\n";
  text += "format version: " + std::to_string(kModelTextVersion) + "\n";
  text += std::string("model type: ") + (type == ModelType::Heli ? "Heli" : "Aero") + "\n";

  // The model type byte of an Aero may hold any value but 0; only 1 is written by name.
  if (record[kModelTypeOffset] > 1) raw.push_back(SizedDescriptorAt(kModelTypeOffset));
  const FieldDescriptor& name_field = *SizedDescriptorAt(kNameOffset);
  const NamedForm name = NamedFormOf(record, name_field);
  if (name.text) {
    std::string quoted = "\"";
    quoted += *name.text;
    text += "name: " + quoted + "\"\n";
  } else {
    // The comment line keeps the reason visible to the reader of the text, and the name's bytes
    // follow under raw bytes.
    text += "# name: under raw bytes (" + name.why_raw + ")\n";
    raw.push_back(&name_field);
  }

  // Sections and fields keep the layout's order. Names and values go through Scalar, so each one
  // reads back as a string.
  for (const TextSection& section : layout.sections) {
    text += "\n" + Scalar(section.header->name) + ":\n";
    for (const FieldDescriptor* field : section.fields) {
      const NamedForm form = NamedFormOf(record, *field);
      if (form.text) {
        text += "  " + Scalar(field->name) + ": " + Scalar(*form.text) + "\n";
      } else {
        text += "  # " + std::string(field->name) + ": under raw bytes (" + form.why_raw + ")\n";
        raw.push_back(field);
      }
    }
  }

  // Sorting puts the added name, model-type and field lines among the layout's raw lines by
  // offset. A stable sort keeps descriptors with equal offsets in the order they were added.
  std::stable_sort(raw.begin(), raw.end(), [](const FieldDescriptor* a, const FieldDescriptor* b) {
    return a->offset < b->offset;
  });
  text += "\nraw bytes:\n";
  for (const FieldDescriptor* field : raw) text += RawLine(record, *field);
  // The reader refuses any text without this closing "..." line as cut off.
  return text + "...\n";
}

std::string ModelTextError::Text() const { return "line " + std::to_string(line) + ": " + message; }

}  // namespace trimwell
