// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#ifndef TRIMWELL_PAGES_TEXT_VALIDATORS_H_
#define TRIMWELL_PAGES_TEXT_VALIDATORS_H_

#include <QValidator>

namespace trimwell {

// The rules of the two text fields, applied to any text however it arrives: typed, pasted or
// dropped. Editing keys (Delete, Backspace, the arrows) are never filtered, whatever character a
// platform sends with them.

// A model name as the transmitter shows it: at most five of 0..9, A..Z, "+", "-" and space;
// lower-case letters are raised and other characters dropped.
class ModelNameValidator : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& input, int& position) const override;
};

// A fix ID: digits only, a number from 1 to 99999, or 0 or nothing for no ID; other characters
// and leading zeros are dropped. A number beyond 99999 is refused.
class FixIdValidator : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& input, int& position) const override;
};

}  // namespace trimwell

#endif  // TRIMWELL_PAGES_TEXT_VALIDATORS_H_
