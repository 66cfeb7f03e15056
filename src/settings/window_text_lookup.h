// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#ifndef TRIMWELL_SETTINGS_WINDOW_TEXT_LOOKUP_H_
#define TRIMWELL_SETTINGS_WINDOW_TEXT_LOOKUP_H_

#include <QString>
#include <string>
#include <string_view>

// The window texts in the language of the run, looked up one at a time: what whoever shows a
// window's captions without its widgets (the report, Find over the page model) needs of the
// translation. No widget is involved, so the command line uses it without Qt Widgets.
namespace trimwell {

class Translator;

// The catalogue the run's window texts are translated from; null for English. The run's
// translation sets it for as long as it lasts.
void SetWindowTextCatalogue(const Translator* translator);
[[nodiscard]] const Translator* WindowTextCatalogue();

// The captions the page rules set while the program runs ("Left Aileron" on the row of a
// channel that is the aileron's mate) in the language of the run, found by their English text;
// the English text while no translation is set up.
[[nodiscard]] QString TranslatedCaption(const QString& english);
// A window text in the language of the run, found by its identifier (as the window's texts are
// translated) or else its English text; the English text while no translation is set up.
[[nodiscard]] QString TranslatedWindowText(const QString& identifier, const QString& english);
[[nodiscard]] std::string TranslatedName(std::string_view english);
// Whether a catalogue translates the run's texts.
[[nodiscard]] bool TranslationInEffect();

}  // namespace trimwell

#endif  // TRIMWELL_SETTINGS_WINDOW_TEXT_LOOKUP_H_
