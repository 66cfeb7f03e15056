// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#ifndef TRIMWELL_PAGES_FIELD_FINDER_H_
#define TRIMWELL_PAGES_FIELD_FINDER_H_

#include <QList>
#include <QString>
#include <QStringView>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "core/model_record.h"

namespace trimwell {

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
// their places come from the page model, so indexing builds no page, and the captions as they
// are now come from whoever shows the pages: the window's widgets, or the rules run over a
// record. The texts are folded once, so matching a typed character only compares.
class FieldFinder {
 public:
  // What Refresh reads.
  struct Texts {
    // A page model node's caption as the pages show it now.
    std::function<QString(std::int16_t node)> caption;
    // A field's name in the language of the run.
    std::function<QString(const QString& english)> name = [](const QString& english) {
      return english;
    };
    // Whether the run's language is not English.
    bool translated = false;
  };

  // Indexes every control the data dictionary names, with the captions of the design.
  explicit FieldFinder(Texts texts);

  // Reads the captions as the pages show them now: translated, or set by the rules. While a
  // translation is in effect, the English captions keep matching beside them, so a German window
  // still finds fields by English words.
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

  [[nodiscard]] QString PathNow(std::int16_t control) const;

  Texts texts_;
  std::vector<FieldPlace> fields_;
  std::vector<std::int16_t> nodes_;  // each field's control in the page model
  std::vector<Folded> folded_;
};

// The captions of the path, "&" marks removed, joined by " > "; a caption the one before already
// says is said once.
[[nodiscard]] QString JoinedPath(const QStringList& captions);

}  // namespace trimwell

#endif  // TRIMWELL_PAGES_FIELD_FINDER_H_
