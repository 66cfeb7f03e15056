// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include "binding/shown_captions.h"

#include "binding/control_binder.h"
#include "binding/window_text_walk.h"
#include "pages/control_factory.h"
#include "pages/page_model.h"

namespace trimwell {
namespace {

QString FromView(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

FieldFinder::Texts ShownCaptions(const ControlBinder& binder) {
  FieldFinder::Texts texts;
  texts.caption = [&binder](std::int16_t node) {
    const PageNode& design = PageNodes()[static_cast<std::size_t>(node)];
    // A caption without a name changes with the translation alone, as one not built yet does.
    if (!design.name.empty()) {
      if (const QWidget* widget = binder.FindBuiltControl(FromView(design.name))) {
        return CaptionShown(widget);
      }
    }
    return TranslatedWindowText(FromView(design.text_id), FromView(design.caption));
  };
  texts.name = [](const QString& english) { return TranslatedCaption(english); };
  texts.translated = TranslationInEffect();
  return texts;
}

}  // namespace trimwell
