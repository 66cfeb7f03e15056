#include "pages/text_validators.h"

#include <algorithm>
#include <functional>

namespace trimwell {
namespace {

constexpr int kNameLength = 5;
constexpr int kLargestFixId = 99999;

// Keeps the characters `keep` accepts, after `map`, and moves the cursor with the text before
// it.
void Filter(QString& input, int& position, const std::function<QChar(QChar)>& map,
            const std::function<bool(QChar, const QString&)>& keep) {
  QString kept;
  int kept_position = 0;
  for (int i = 0; i < input.size(); ++i) {
    const QChar c = map(input[i]);
    if (!keep(c, kept)) continue;
    kept += c;
    if (i < position) ++kept_position;
  }
  input = kept;
  position = kept_position;
}

}  // namespace

QValidator::State ModelNameValidator::validate(QString& input, int& position) const {
  Filter(
      input, position,
      [](QChar c) {
        return c >= QLatin1Char('a') && c <= QLatin1Char('z') ? QChar(c.unicode() - 'a' + 'A') : c;
      },
      [](QChar c, const QString&) {
        return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
               (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('+') ||
               c == QLatin1Char('-') || c == QLatin1Char(' ');
      });
  if (input.size() > kNameLength) {
    input.truncate(kNameLength);
    position = std::min(position, kNameLength);
  }
  return Acceptable;
}

QValidator::State FixIdValidator::validate(QString& input, int& position) const {
  Filter(
      input, position, [](QChar c) { return c; },
      [](QChar c, const QString& kept) {
        return c >= QLatin1Char('0') && c <= QLatin1Char('9') &&
               !(c == QLatin1Char('0') && kept.isEmpty());
      });
  if (input.size() > 5 || (!input.isEmpty() && input.toInt() > kLargestFixId)) return Invalid;
  return Acceptable;
}

}  // namespace trimwell
