// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include "settings/window_text_lookup.h"

#include "settings/translation.h"

namespace trimwell {
namespace {

const Translator* window_text_translator = nullptr;

}  // namespace

void SetWindowTextCatalogue(const Translator* translator) { window_text_translator = translator; }

const Translator* WindowTextCatalogue() { return window_text_translator; }

QString TranslatedCaption(const QString& english) {
  if (window_text_translator == nullptr || english.isEmpty()) return english;
  // By the English text alone: the control's identifier names the caption it was built with,
  // which the rules have just replaced.
  return QString::fromStdString(window_text_translator->Translate({}, english.toStdString()));
}

QString TranslatedWindowText(const QString& identifier, const QString& english) {
  if (window_text_translator == nullptr || english.isEmpty()) return english;
  return QString::fromStdString(
      window_text_translator->Translate(identifier.toStdString(), english.toStdString()));
}

bool TranslationInEffect() { return window_text_translator != nullptr; }

std::string TranslatedName(std::string_view english) {
  return TranslatedCaption(
             QString::fromUtf8(english.data(), static_cast<qsizetype>(english.size())))
      .toStdString();
}

}  // namespace trimwell
