// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

// The expansion of the layout rows into descriptors. Only the generator of the descriptor table
// and the test that holds the table to the rows use it; the program reads the table.

#include <array>
#include <cctype>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/dictionary_table.h"

namespace trimwell {
namespace {

using namespace std::string_view_literals;

constexpr std::array kCurvePointLabels = {"P-L"sv, "P-1"sv, "P-2"sv, "P-M"sv,
                                          "P-3"sv, "P-4"sv, "P-H"sv};
constexpr std::array kCurvePointTokens = {"PL"sv, "P1"sv, "P2"sv, "PM"sv, "P3"sv, "P4"sv, "PH"sv};
constexpr std::array kBalancePointLabels = {"P<R"sv, "P R"sv, "P 1"sv, "P M"sv,
                                            "P 2"sv, "P L"sv, "P>L"sv};
constexpr std::array kBalancePointTokens = {"PBelowR"sv, "PR"sv, "P1"sv,     "PM"sv,
                                            "P2"sv,      "PL"sv, "PAboveL"sv};

// A layout row that cannot be read is a fault of the program itself, found by the first test run.
[[noreturn]] void BadRow(std::string_view what, std::string_view text) {
  // The message quotes the offending text, so BadRow("bad run", "p 1..") throws with the text:
  // data dictionary: bad run "p 1..".
  throw std::logic_error("data dictionary: " + std::string(what) + " \"" + std::string(text) +
                         "\"");
}

// One loop variable of a row's run. value is its present step: it starts at first and ExpandRow
// steps it up to last inclusive.
struct RunVariable {
  char name;
  int first;
  int last;
  int value;
};

using Bindings = std::vector<RunVariable>;

// Linear search, so if a run names a variable twice, the first one wins. A formula or placeholder
// that names a variable missing from the run throws, and the message quotes the whole formula or
// text.
const RunVariable& Find(const Bindings& bindings, char name, std::string_view context) {
  for (const RunVariable& variable : bindings) {
    if (variable.name == name) return variable;
  }
  BadRow("unknown run variable in", context);
}

void SkipSpaces(std::string_view text, std::size_t& pos) {
  while (pos < text.size() && text[pos] == ' ') ++pos;
}

// Reads decimal digits from pos and moves pos past them. With no digit there it returns 0 and pos
// stays put, so ParseRun reads "p ..3" as 0..3.
int ReadNumber(std::string_view text, std::size_t& pos) {
  int number = 0;
  while (pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos]))) {
    number = number * 10 + (text[pos++] - '0');
  }
  return number;
}

// "322 + 4(p - 1) + 2q + j": sums of terms, each a number, a variable, a bracket, or a number
// multiplying a variable or a bracket.
class Formula {
 public:
  Formula(std::string_view text, const Bindings& bindings) : text_(text), bindings_(bindings) {}

  // The whole text must be used. With p = 2, q = 1 and j = 3, "322 + 4(p - 1) + 2q + j" gives 322
  // + 4 + 2 + 3 = 331.
  long Evaluate() {
    const long value = Sum();
    SkipSpaces(text_, pos_);
    if (pos_ != text_.size()) BadRow("trailing text in formula", text_);
    return value;
  }

 private:
  // Folds terms left to right, so "10 - 2 - 3" gives 5. A leading minus is not read as a sign: it
  // reaches Term and fails as an unexpected character.
  long Sum() {
    long value = Term();
    for (SkipSpaces(text_, pos_); pos_ < text_.size() && (text_[pos_] == '+' || text_[pos_] == '-');
         SkipSpaces(text_, pos_)) {
      const char op = text_[pos_++];
      const long term = Term();
      value = op == '+' ? value + term : value - term;
    }
    return value;
  }

  // A factor must touch its variable or bracket. In "4 (p)" the space ends the term at 4, the
  // bracket is left over, and Evaluate throws on trailing text. Variable names are one letter, so
  // "pq" also fails as trailing text.
  long Term() {
    SkipSpaces(text_, pos_);
    if (pos_ >= text_.size()) BadRow("formula ends early", text_);
    const bool has_number = std::isdigit(static_cast<unsigned char>(text_[pos_]));
    const long factor = has_number ? ReadNumber(text_, pos_) : 1;
    if (pos_ < text_.size() && text_[pos_] == '(') {
      ++pos_;
      // The inner Sum stops at the first character that is neither + nor -, which must be the
      // closing bracket.
      const long inner = Sum();
      if (pos_ >= text_.size() || text_[pos_] != ')') BadRow("unclosed bracket in", text_);
      ++pos_;
      return factor * inner;
    }
    if (pos_ < text_.size() && std::isalpha(static_cast<unsigned char>(text_[pos_]))) {
      return factor * Find(bindings_, text_[pos_++], text_).value;
    }
    if (!has_number) BadRow("unexpected character in formula", text_);
    return factor;
  }

  std::string_view text_;
  // Held by reference, so a Formula must not outlive the bindings it was given. MakeDescriptor
  // only uses it as a temporary.
  const Bindings& bindings_;
  std::size_t pos_ = 0;
};

// "p 1..8, q 0..1"
Bindings ParseRun(std::string_view run) {
  // An empty run yields no variables, which ExpandRow turns into exactly one descriptor. Each
  // variable starts at its first value.
  Bindings variables;
  std::size_t pos = 0;
  while (pos < run.size()) {
    SkipSpaces(run, pos);
    if (pos >= run.size() || !std::isalpha(static_cast<unsigned char>(run[pos]))) {
      BadRow("bad run", run);
    }
    const char name = run[pos++];
    SkipSpaces(run, pos);
    const int first = ReadNumber(run, pos);
    // The two dots must follow the first number directly. A space before them is refused.
    if (run.substr(pos, 2) != "..") BadRow("bad run range", run);
    pos += 2;
    const int last = ReadNumber(run, pos);
    variables.push_back({name, first, last, first});
    SkipSpaces(run, pos);
    // The comma is optional, so "p 1..8 q 0..1" reads the same as "p 1..8, q 0..1".
    if (pos < run.size() && run[pos] == ',') ++pos;
  }
  return variables;
}

// Splits "a / b / c" on " / " only, since entries such as "Gear/Gyro/Governor" hold slashes.
std::vector<std::string_view> SplitEntries(std::string_view text, std::string_view separator) {
  // Always yields at least one entry: text without the separator comes back whole as one entry. "a
  // / b" gives "a" and "b", while "Gear/Gyro" stays one entry.
  std::vector<std::string_view> entries;
  for (std::size_t start = 0;;) {
    const std::size_t end = text.find(separator, start);
    entries.push_back(text.substr(start, end - start));
    if (end == std::string_view::npos) return entries;
    start = end + separator.size();
  }
}

// The entry of "v: a, b, c"-like lists that the variable's present step selects.
std::string_view EntryForStep(std::string_view spec, std::string_view separator,
                              const Bindings& bindings) {
  // The first character of spec names the variable, and it is looked up before the ": " check. The
  // entry's index is the variable's step counted from first: with run "k 0..3", "k: 1, 0, 0, 1" at
  // k = 2 gives "0". Entries beyond last are never used.
  const RunVariable& variable = Find(bindings, spec.front(), spec);
  if (spec.size() < 3 || spec.substr(1, 2) != ": ") BadRow("bad list", spec);
  const std::vector<std::string_view> entries = SplitEntries(spec.substr(3), separator);
  const auto index = static_cast<std::size_t>(variable.value - variable.first);
  if (index >= entries.size()) BadRow("too few entries in", spec);
  return entries[index];
}

std::string_view PointText(std::span<const std::string_view> texts, const Bindings& bindings,
                           std::string_view context) {
  // The index is k's value itself, not its step from first. k = 0 gives the first text, so a run
  // "k 1..6" starts at the second.
  const auto k = static_cast<std::size_t>(Find(bindings, 'k', context).value);
  if (k >= texts.size()) BadRow("point out of range in", context);
  return texts[k];
}

// Text outside braces is copied unchanged. Inside braces, the four point names are tested before
// the one-letter case, so "{p}" with p = 3 gives "3", and "{q: Left / Right}" at q = 1 gives
// "Right". A placeholder ends at the first closing brace, so braces do not nest.
std::string FillPlaceholders(std::string_view text, const Bindings& bindings) {
  std::string result;
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t open = text.find('{', pos);
    // When no brace is left, open is npos and substr copies the rest of the text.
    result += text.substr(pos, open - pos);
    if (open == std::string_view::npos) break;
    const std::size_t close = text.find('}', open);
    if (close == std::string_view::npos) BadRow("unclosed placeholder in", text);
    const std::string_view inside = text.substr(open + 1, close - open - 1);
    if (inside == "pt") {
      result += PointText(kCurvePointLabels, bindings, text);
    } else if (inside == "PT") {
      result += PointText(kCurvePointTokens, bindings, text);
    } else if (inside == "bp") {
      result += PointText(kBalancePointLabels, bindings, text);
    } else if (inside == "BP") {
      result += PointText(kBalancePointTokens, bindings, text);
    } else if (inside.size() == 1) {
      result += std::to_string(Find(bindings, inside.front(), text).value);
    } else {
      result += EntryForStep(inside, " / ", bindings);
    }
    pos = close + 1;
  }
  return result;
}

float DefaultValue(std::string_view text, const Bindings& bindings) {
  // A colon selects one value per step, split on ", " rather than the " / " of names. The decimal
  // is parsed as a double and stored as a float.
  const std::string_view number =
      text.find(':') == std::string_view::npos ? text : EntryForStep(text, ", ", bindings);
  const std::optional<double> value = ParseDecimal(number);
  if (!value) BadRow("bad default", text);
  return static_cast<float>(*value);
}

ModelType ModelTypeCode(char code) {
  switch (code) {
    case 'H':
      return ModelType::Heli;
    case 'A':
      return ModelType::Aero;
    case 'B':
      return ModelType::Both;
  }
  BadRow("bad model type", std::string_view(&code, 1));
}

ExpandedDescriptor MakeDescriptor(const TableRow& row, const Bindings& bindings) {
  const long offset = Formula(row.offset, bindings).Evaluate();
  // Every byte of a sized field must lie inside the record. A 2-byte field at kRecordSize - 1 is
  // refused. A header (size 0) passes even at offset kRecordSize, and FirstSizedDescriptors never
  // indexes it.
  if (offset < 0 || offset + row.size > static_cast<long>(kRecordSize)) {
    BadRow("offset outside the record", row.offset);
  }
  if (row.value_type < 0 || row.value_type >= kValueTypeCount) BadRow("bad value type", row.name);
  // The texts are left empty in fields because views there would point into temporaries. The owned
  // strings below carry them, and View joins the two.
  return ExpandedDescriptor{
      .fields =
          FieldDescriptor{
              .offset = static_cast<std::uint16_t>(offset),
              .size = row.size,
              .id = static_cast<std::uint32_t>(Formula(row.id, bindings).Evaluate()),
              .name = {},
              .value_type = static_cast<ValueType>(row.value_type),
              .model_type = ModelTypeCode(row.model_type),
              .flags = row.flags,
              .default_value = DefaultValue(row.default_value, bindings),
              .value_list = row.value_list,
              .control_name = {},
          },
      .name = FillPlaceholders(row.name, bindings),
      .control_name = FillPlaceholders(row.control, bindings),
  };
}

// Every combination of the run variables, outermost first, like nested loops.
void ExpandRow(const TableRow& row, std::vector<ExpandedDescriptor>& descriptors) {
  // Steps the variables like an odometer, innermost (last listed) fastest. "p 1..2, q 0..1" gives
  // (1,0), (1,1), (2,0), (2,1). Once every variable sits at last, level falls to 0 and the row is
  // done; with no variables that happens after the first descriptor.
  Bindings bindings = ParseRun(row.run);
  for (;;) {
    descriptors.push_back(MakeDescriptor(row, bindings));
    std::size_t level = bindings.size();
    while (level > 0 && bindings[level - 1].value == bindings[level - 1].last) {
      bindings[level - 1].value = bindings[level - 1].first;
      --level;
    }
    if (level == 0) return;
    ++bindings[level - 1].value;
  }
}

}  // namespace

FieldDescriptor ExpandedDescriptor::View() const {
  // The returned views point into this object's strings, so they stay valid only while this object
  // lives and its strings are unchanged.
  FieldDescriptor descriptor = fields;
  descriptor.name = name;
  descriptor.control_name = control_name;
  return descriptor;
}

std::vector<ExpandedDescriptor> ExpandTableRows(std::span<const TableRow> rows) {
  std::vector<ExpandedDescriptor> descriptors;
  // This only reserves capacity. The count itself is checked by the generator.
  descriptors.reserve(kDescriptorCount);
  for (const TableRow& row : rows) ExpandRow(row, descriptors);
  return descriptors;
}

std::vector<std::int16_t> FirstSizedDescriptors(std::span<const ExpandedDescriptor> descriptors) {
  std::vector<std::int16_t> first(kRecordSize, -1);
  for (std::size_t i = 0; i < descriptors.size(); ++i) {
    const FieldDescriptor& d = descriptors[i].fields;
    // Table order decides, so the earliest sized descriptor at an offset wins over later ones of
    // the other model type. at() throws std::out_of_range for an offset outside the record.
    if (!d.IsHeader() && first.at(d.offset) < 0) first[d.offset] = static_cast<std::int16_t>(i);
  }
  return first;
}

}  // namespace trimwell
