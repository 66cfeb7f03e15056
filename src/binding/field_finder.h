// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#ifndef TRIMWELL_BINDING_FIELD_FINDER_H_
#define TRIMWELL_BINDING_FIELD_FINDER_H_

#include <QList>
#include <QString>
#include <QStringView>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/model_record.h"

namespace trimwell {

class ControlBinder;

// One bound field as a search finds it: its name in the detailed list and the captions a user
// passes on the way to its control.
struct FieldPlace {
  std::size_t descriptor = 0;  // index into DataDictionary()
  ModelType model_type = ModelType::Both;
  QString control;  // the control's name; its page may not be built yet
  QString name;     // as the detailed list names it
  QString path;     // "Function > Travel Adjust > Elevator > Up", as the pages show it now
};

// Every bound field of the pages, searchable by words in its name or in the captions on its way
// (page tabs, group titles, row and column headings, the control's own caption). The fields and
// their places come from the page model, so indexing builds no page. The texts are folded once,
// so matching a typed character only compares.
class FieldFinder {
 public:
  // Indexes every control the data dictionary names, with the captions of the design. The
  // binder's pages give the captions as they show them now once Refresh reads them.
  explicit FieldFinder(const ControlBinder& binder);

  // Reads the captions as the pages show them now: translated, or set by the rules (a page not
  // built yet shows its design's, translated). While a translation is in effect, the English
  // captions keep matching beside them, so a German window still finds fields by English words.
  void Refresh();

  // The fields of the model type (those both types share included) whose texts contain every
  // word of text, in any order, letter case ignored; in dictionary order. Nothing for a text
  // without words.
  [[nodiscard]] QList<const FieldPlace*> Match(QStringView text, ModelType model_type) const;

  [[nodiscard]] const std::vector<FieldPlace>& fields() const { return fields_; }

 private:
  struct Folded {
    QString first;  // name and path of the design, in English
    QString now;    // what Refresh read, when it differs from first
  };

  [[nodiscard]] QString CaptionNow(std::int16_t node) const;
  [[nodiscard]] QString PathNow(std::int16_t control) const;

  const ControlBinder& binder_;
  std::vector<FieldPlace> fields_;
  std::vector<std::int16_t> nodes_;  // each field's control in the page model
  std::vector<Folded> folded_;
};

// The captions of the path, "&" marks removed, joined by " > "; a caption the one before already
// says is said once.
[[nodiscard]] QString JoinedPath(const QStringList& captions);

}  // namespace trimwell

#endif  // TRIMWELL_BINDING_FIELD_FINDER_H_
