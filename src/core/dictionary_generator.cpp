// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

// Writes the data dictionary's descriptor table: every row of dictionary_table.cpp expanded, as
// constant data the program reads without work at start. The file is kept in the source tree, so
// a build for another system compiles it without running anything it built; the core tests fail
// while it differs from the rows.
//
//   trimwell-dictionary-generator OUTPUT.cpp

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/dictionary_table.h"

namespace trimwell {
namespace {

std::string_view ValueTypeName(ValueType type) {
  switch (type) {
    case ValueType::Byte:
      return "Byte";
    case ValueType::HalfWord:
      return "HalfWord";
    case ValueType::SignedByte:
      return "SignedByte";
    case ValueType::Word:
      return "Word";
    case ValueType::HalfByte:
      return "HalfByte";
    case ValueType::StickByte:
      return "StickByte";
    case ValueType::SignedWord:
      return "SignedWord";
    case ValueType::CurveByte:
      return "CurveByte";
    case ValueType::Text:
      return "Text";
    case ValueType::PowerByte:
      return "PowerByte";
    case ValueType::TenthWord:
      return "TenthWord";
    case ValueType::DWord:
      return "DWord";
  }
  throw std::logic_error("unknown value type");
}

std::string_view ModelTypeName(ModelType type) {
  switch (type) {
    case ModelType::Heli:
      return "Heli";
    case ModelType::Aero:
      return "Aero";
    case ModelType::Both:
      return "Both";
  }
  throw std::logic_error("unknown model type");
}

// A string literal; octal escapes of three digits, since a hex escape would swallow the digits
// that follow it.
std::string Literal(std::string_view text) {
  std::string literal = "\"";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      literal += '\\';
      literal += c;
    } else if (byte < 0x20 || byte >= 0x7F) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\%03o", static_cast<unsigned>(byte));
      literal += escape;
    } else {
      literal += c;
    }
  }
  return literal + '"';
}

// Nine significant digits give back every float exactly.
std::string FloatLiteral(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
  std::string literal = text;
  if (literal.find_first_of(".e") == std::string::npos) literal += ".0";
  return literal + 'f';
}

std::string TableSource() {
  const std::vector<ExpandedDescriptor> expanded = ExpandTableRows(DictionaryTableRows());
  if (expanded.size() != kDescriptorCount) throw std::logic_error("the rows changed their count");
  std::ostringstream out;
  out << "// SPDX-License-Identifier: GPL-3.0-or-later\n"
         "// Copyright (C) The Trimwell authors\n"
         "\n"
         "// Written by trimwell-dictionary-generator from the rows of dictionary_table.cpp; "
         "change\n"
         "// the rows, then `cmake --build build --target dictionary-descriptors`.\n"
         "\n"
         "#include \"core/dictionary_descriptors.h\"\n"
         "\n"
         "namespace trimwell {\n"
         "\n"
         "// clang-format off\n"
         "// Offset, size, id, name, value type, model type, flags, default, list, control.\n"
         "constinit const FieldDescriptor kDictionaryDescriptors[] = {\n";
  for (const ExpandedDescriptor& e : expanded) {
    const FieldDescriptor& d = e.fields;
    out << "    {" << d.offset << ", " << d.size << ", " << d.id << ", " << Literal(e.name)
        << ", ValueType::" << ValueTypeName(d.value_type)
        << ", ModelType::" << ModelTypeName(d.model_type) << ", " << d.flags << ", "
        << FloatLiteral(d.default_value) << ", ValueList::"
        << (d.value_list == ValueList::None ? "None" : ValueListName(d.value_list)) << ", "
        << Literal(e.control_name) << "},\n";
  }
  out << "};\n"
         "\n"
         "constinit const std::int16_t kFirstSizedDescriptorAt[] = {\n";
  const std::vector<std::int16_t> first = FirstSizedDescriptors(expanded);
  constexpr std::size_t kPerLine = 12;
  for (std::size_t offset = 0; offset < first.size(); offset += kPerLine) {
    out << "    /* " << offset << " */";
    for (std::size_t i = offset; i < offset + kPerLine && i < first.size(); ++i) {
      out << ' ' << first[i] << ',';
    }
    out << '\n';
  }
  out << "};\n"
         "// clang-format on\n"
         "\n"
         "}  // namespace trimwell\n";
  return out.str();
}

}  // namespace
}  // namespace trimwell

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: trimwell-dictionary-generator OUTPUT.cpp\n");
    return 2;
  }
  std::string source;
  try {
    source = trimwell::TableSource();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "trimwell-dictionary-generator: %s\n", error.what());
    return 1;
  }
  // An unchanged table keeps its time stamp, so nothing is compiled again for it.
  std::ifstream existing(argv[1], std::ios::binary);
  if (existing && std::string(std::istreambuf_iterator<char>(existing), {}) == source) return 0;
  existing.close();
  std::ofstream file(argv[1], std::ios::binary | std::ios::trunc);
  file << source;
  file.close();
  if (!file) {
    std::fprintf(stderr, "trimwell-dictionary-generator: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
