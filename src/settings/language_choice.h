// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#ifndef TRIMWELL_SETTINGS_LANGUAGE_CHOICE_H_
#define TRIMWELL_SETTINGS_LANGUAGE_CHOICE_H_

#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace trimwell {

// The language of a run: the configured one, then the last "--LANG"/"-l"/"--lang" switch that
// has a value after it; when that leaves nothing, $LANG, then the system's language. The
// arguments are those after the program's name.
[[nodiscard]] std::string ChooseLanguage(std::string_view configured,
                                         std::span<const std::string> arguments,
                                         const std::function<std::string()>& environment_lang,
                                         const std::function<std::string()>& system_language);

// True for the arguments a language switch takes for itself (the switch and its value), so the
// window does not take a language code for a file to load.
[[nodiscard]] bool IsLanguageSwitch(std::string_view argument);

// The arguments without the language switches and their values.
[[nodiscard]] std::vector<std::string> WithoutLanguageSwitches(
    std::span<const std::string> arguments);

// A code that can be part of a path: letters, digits, "_", "-", ".", "@" only, and no "..".
[[nodiscard]] bool IsPlainLanguageCode(std::string_view language);

// Every place a catalogue with the extension (".po" or ".mo") is looked for, in order, for the
// executable at `executable`: the language's folders and names, its two-letter forms, then the
// executable's own name with the extension, all beside the executable; last the language's folders
// under ../share/trimwell/languages, where an installation puts them. A code that is not plain adds
// no place of its own.
[[nodiscard]] std::vector<std::filesystem::path> CataloguePlaces(
    const std::filesystem::path& executable, std::string_view language, std::string_view extension);

// The first of those places that holds a file, or nothing.
[[nodiscard]] std::optional<std::filesystem::path> FindCatalogue(
    const std::filesystem::path& executable, std::string_view language, std::string_view extension);

}  // namespace trimwell

#endif  // TRIMWELL_SETTINGS_LANGUAGE_CHOICE_H_
