// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include "binding/field_finder.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QStringList>
#include <QTabWidget>
#include <algorithm>
#include <span>
#include <unordered_set>

#include "binding/control_binder.h"
#include "binding/window_text_walk.h"
#include "core/data_dictionary.h"
#include "pages/control_factory.h"

namespace trimwell {
namespace {

// "&Pitch" shows as "Pitch", "&&" as "&".
QString WithoutMnemonic(QString text) {
  for (qsizetype i = text.indexOf(QLatin1Char('&')); i >= 0 && i < text.size();
       i = text.indexOf(QLatin1Char('&'), i + 1)) {
    text.remove(i, 1);
  }
  return text;
}

QString CaptionOf(const QWidget* widget) {
  if (const auto* label = qobject_cast<const QLabel*>(widget)) return label->text();
  if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) return button->text();
  if (const auto* box = qobject_cast<const QGroupBox*>(widget)) return box->title();
  return {};
}

void Append(QStringList& parts, const QString& caption) {
  const QString text = WithoutMnemonic(caption).simplified();
  if (!text.isEmpty() && (parts.isEmpty() || parts.constLast() != text)) parts.append(text);
}

// The tab that shows page in its page control, or null when page is no tab page.
const QTabWidget* PageControlOf(const QWidget* page) {
  const QWidget* stack = page->parentWidget();
  const auto* page_control =
      qobject_cast<const QTabWidget*>(stack != nullptr ? stack->parentWidget() : nullptr);
  return page_control != nullptr && page_control->indexOf(page) >= 0 ? page_control : nullptr;
}

QString FoldedText(const QString& name, const QString& path) {
  return (name + QLatin1Char('\n') + path).toCaseFolded();
}

}  // namespace

FieldFinder::FieldFinder(const ControlBinder& binder) : FieldFinder(binder, binder) {}

FieldFinder::FieldFinder(const ControlBinder& captions, const ControlBinder& controls) {
  const std::span<const FieldDescriptor> dictionary = DataDictionary();
  // A control both types share is found once per type, under the name the type gives it.
  std::unordered_set<const QWidget*> seen[2];
  for (std::size_t i = 0; i < dictionary.size(); ++i) {
    const FieldDescriptor& descriptor = dictionary[i];
    if (descriptor.IsHeader() || descriptor.control_name.empty()) continue;
    // By name, as binding finds them: the window indexes its pages before the binding runs.
    const QString name = QString::fromStdString(descriptor.control_name);
    const QWidget* captioned = captions.FindControl(name);
    QWidget* control = controls.FindControl(name);
    if (control == nullptr || captioned == nullptr ||
        ControlBinder::KindOf(control) == ControlKind::kNone) {
      continue;
    }
    bool fresh = false;
    for (const ModelType type : {ModelType::Heli, ModelType::Aero}) {
      if (descriptor.AppliesTo(type)) fresh |= seen[static_cast<int>(type)].insert(control).second;
    }
    if (!fresh) continue;
    FieldPlace place{i, descriptor.model_type, control, QString::fromStdString(descriptor.name),
                     PathOf(captioned)};
    folded_.push_back({FoldedText(place.name, place.path), {}});
    fields_.push_back(std::move(place));
  }
}

void FieldFinder::Refresh() {
  const bool bilingual = TranslationInEffect();
  for (std::size_t i = 0; i < fields_.size(); ++i) {
    FieldPlace& place = fields_[i];
    if (place.control.isNull()) continue;
    place.name = TranslatedCaption(QString::fromStdString(DataDictionary()[place.descriptor].name));
    place.path = PathOf(place.control);
    QString now = FoldedText(place.name, place.path);
    if (!bilingual) {
      // Untranslated, the captions of the design that the rules have since replaced would only
      // find fields by words the pages no longer show.
      folded_[i].first = std::move(now);
      folded_[i].now.clear();
    } else {
      folded_[i].now = now == folded_[i].first ? QString() : std::move(now);
    }
  }
}

QList<const FieldPlace*> FieldFinder::Match(QStringView text, ModelType model_type) const {
  QList<const FieldPlace*> found;
  const QString folded = text.toString().toCaseFolded().simplified();
  const QList<QStringView> words = QStringView(folded).split(QLatin1Char(' '), Qt::SkipEmptyParts);
  if (words.isEmpty()) return found;
  for (std::size_t i = 0; i < fields_.size(); ++i) {
    const FieldPlace& place = fields_[i];
    if (place.model_type != model_type && place.model_type != ModelType::Both) continue;
    // Each word in either language: a German pilot may still type the English name.
    const Folded& texts = folded_[i];
    const bool all = std::all_of(words.begin(), words.end(), [&texts](QStringView word) {
      return texts.first.contains(word) || (!texts.now.isEmpty() && texts.now.contains(word));
    });
    if (all) found.append(&place);
  }
  return found;
}

QString FieldFinder::PathOf(const QWidget* control) {
  QStringList outer;
  for (const QWidget* widget = control->parentWidget(); widget != nullptr;
       widget = widget->parentWidget()) {
    if (const QTabWidget* page_control = PageControlOf(widget)) {
      outer.prepend(page_control->tabText(page_control->indexOf(widget)));
    } else if (const auto* box = qobject_cast<const QGroupBox*>(widget)) {
      outer.prepend(box->title());
    }
  }
  QStringList parts;
  for (const QString& caption : outer) Append(parts, caption);
  for (const QWidget* heading : HeadingsOf(control)) Append(parts, CaptionOf(heading));
  Append(parts, CaptionOf(control));
  return parts.join(QStringLiteral(" > "));
}

}  // namespace trimwell
