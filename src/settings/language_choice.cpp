// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include "settings/language_choice.h"

#include <array>
#include <system_error>

namespace trimwell {
namespace fs = std::filesystem;

bool IsLanguageSwitch(std::string_view argument) {
  return argument == "--LANG" || argument == "-l" || argument == "--lang";
}

std::string ChooseLanguage(std::string_view configured, std::span<const std::string> arguments,
                           const std::function<std::string()>& environment_lang,
                           const std::function<std::string()>& system_language) {
  std::string language(configured);
  // A switch in the last place has no value and changes nothing.
  for (std::size_t i = 0; i + 1 < arguments.size(); ++i) {
    if (IsLanguageSwitch(arguments[i])) language = arguments[i + 1];
  }
  if (language.empty() && environment_lang) language = environment_lang();
  if (language.empty() && system_language) language = system_language();
  return language;
}

std::vector<std::string> WithoutLanguageSwitches(std::span<const std::string> arguments) {
  std::vector<std::string> rest;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    if (IsLanguageSwitch(arguments[i])) {
      ++i;  // its value, when there is one, is a language code and never a file
      continue;
    }
    rest.push_back(arguments[i]);
  }
  return rest;
}

bool IsPlainLanguageCode(std::string_view language) {
  if (language.empty() || language.find("..") != std::string_view::npos) return false;
  if (language == ".") return false;
  for (const char c : language) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '_' || c == '-' || c == '.' || c == '@';
    if (!plain) return false;
  }
  return true;
}

std::vector<fs::path> CataloguePlaces(const fs::path& executable, std::string_view language,
                                      std::string_view extension) {
  const fs::path folder = executable.parent_path();
  const std::string name = executable.stem().string();
  const std::string file = name + std::string(extension);
  std::vector<fs::path> places;
  std::vector<std::string> codes;
  if (IsPlainLanguageCode(language)) {
    codes.emplace_back(language);
    // A code of one character has no two-letter form.
    if (language.size() >= 2) codes.emplace_back(language.substr(0, 2));
    for (const std::string& code : codes) {
      places.push_back(folder / code / file);
      places.push_back(folder / "languages" / code / file);
      places.push_back(folder / "locale" / code / file);
      places.push_back(folder / "locale" / code / "LC_MESSAGES" / file);
    }
    for (const std::string& code : codes) {
      const std::string named = name + "." + code + std::string(extension);
      places.push_back(folder / named);
      places.push_back(folder / "locale" / named);
      places.push_back(folder / "languages" / named);
    }
  }
  fs::path own = executable;
  own.replace_extension(extension);
  places.push_back(own);
  // An installation keeps the catalogues with the architecture-independent data in
  // share/trimwell/languages beside bin/. They come last, so a copy of the program unpacked
  // anywhere, or a build tree, still finds its own catalogues before an installed release's.
  const fs::path shared = (folder / ".." / "share" / "trimwell" / "languages").lexically_normal();
  for (const std::string& code : codes) places.push_back(shared / code / file);
  return places;
}

std::optional<fs::path> FindCatalogue(const fs::path& executable, std::string_view language,
                                      std::string_view extension) {
  for (const fs::path& place : CataloguePlaces(executable, language, extension)) {
    std::error_code error;
    if (fs::is_regular_file(place, error)) return place;
  }
  return std::nullopt;
}

}  // namespace trimwell
