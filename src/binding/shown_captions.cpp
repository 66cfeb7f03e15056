// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include "binding/shown_captions.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>

#include "binding/control_binder.h"
#include "binding/window_text_walk.h"
#include "pages/page_model.h"

namespace trimwell {
namespace {

QString FromView(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The text a widget shows as its caption now; for a page, its tab's.
QString CaptionOf(const QWidget* widget) {
  const QWidget* stack = widget->parentWidget();
  if (const auto* tabs =
          qobject_cast<const QTabWidget*>(stack != nullptr ? stack->parentWidget() : nullptr)) {
    const int index = tabs->indexOf(const_cast<QWidget*>(widget));
    if (index >= 0) return tabs->tabText(index);
  }
  if (const auto* label = qobject_cast<const QLabel*>(widget)) return label->text();
  if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) return button->text();
  if (const auto* box = qobject_cast<const QGroupBox*>(widget)) return box->title();
  return {};
}

}  // namespace

FieldFinder::Texts ShownCaptions(const ControlBinder& binder) {
  FieldFinder::Texts texts;
  texts.caption = [&binder](std::int16_t node) {
    const PageNode& design = PageNodes()[static_cast<std::size_t>(node)];
    // A caption without a name changes with the translation alone, as one not built yet does.
    if (!design.name.empty()) {
      if (const QWidget* widget = binder.FindBuiltControl(FromView(design.name))) {
        return CaptionOf(widget);
      }
    }
    return TranslatedWindowText(FromView(design.text_id), FromView(design.caption));
  };
  texts.name = [](const QString& english) { return TranslatedCaption(english); };
  texts.translated = TranslationInEffect();
  return texts;
}

}  // namespace trimwell
