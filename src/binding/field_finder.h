// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#ifndef TRIMWELL_BINDING_FIELD_FINDER_H_
#define TRIMWELL_BINDING_FIELD_FINDER_H_

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringView>
#include <cstddef>
#include <vector>

#include "core/model_record.h"

class QWidget;

namespace trimwell {

class ControlBinder;

// One bound field as a search finds it: its name in the detailed list and the captions a user
// passes on the way to its control.
struct FieldPlace {
  std::size_t descriptor = 0;  // index into DataDictionary()
  ModelType model_type = ModelType::Both;
  QPointer<QWidget> control;
  QString name;  // as the detailed list names it
  QString path;  // "Function > Travel Adjust > Elevator > Up", as the pages show it now
};

// Every bound field of a page tree, searchable by words in its name or in the captions on its way
// (page tabs, group titles, row and column headings, the control's own caption). The texts are
// folded once, so matching a typed character only compares.
class FieldFinder {
 public:
  // Indexes the controls of binder's tree that the data dictionary names, bound yet or not, with
  // the captions they show now.
  explicit FieldFinder(const ControlBinder& binder);
  // Words from the captions of one page tree (the design's, untranslated) for the controls of
  // another of the same design (a window's), which Refresh reads as they are now.
  FieldFinder(const ControlBinder& captions, const ControlBinder& controls);

  // Reads the captions as the pages show them now: translated, or set by the rules. While a
  // translation is in effect, the captions first indexed keep matching beside them: indexed
  // before the window's texts are translated, a German window still finds fields by English
  // words.
  void Refresh();

  // The fields of the model type (those both types share included) whose texts contain every
  // word of text, in any order, letter case ignored; in dictionary order. Nothing for a text
  // without words.
  [[nodiscard]] QList<const FieldPlace*> Match(QStringView text, ModelType model_type) const;

  [[nodiscard]] const std::vector<FieldPlace>& fields() const { return fields_; }

  // The captions between the page tree's root and control, outermost first, joined by " > ".
  [[nodiscard]] static QString PathOf(const QWidget* control);

 private:
  struct Folded {
    QString first;  // name and path as first indexed
    QString now;    // what Refresh read, when it differs from first
  };

  std::vector<FieldPlace> fields_;
  std::vector<Folded> folded_;
};

}  // namespace trimwell

#endif  // TRIMWELL_BINDING_FIELD_FINDER_H_
