// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include "window/catalogue_template.h"

#include <map>

#include "binding/window_text_walk.h"
#include "core/model_record.h"
#include "core/named_texts.h"
#include "editors/tfm_curve.h"
#include "editors/tfm_dr_expo.h"
#include "transfer/transfer_dialog.h"
#include "window/file_commands.h"
#include "window/new_model_wizard.h"
#include "window/tfrm_devo7_model.h"

namespace trimwell {
namespace {

// Wraps the text in double quotes and escapes quote, backslash, newline and tab; every other byte
// passes through unchanged, so a"b becomes "a\"b".
std::string Quoted(const std::string& text) {
  std::string quoted = "\"";
  for (const char c : text) {
    switch (c) {
      case '"':
        quoted += "\\\"";
        break;
      case '\\':
        quoted += "\\\\";
        break;
      case '\n':
        quoted += "\\n";
        break;
      case '\t':
        quoted += "\\t";
        break;
      default:
        quoted += c;
    }
  }
  return quoted + '"';
}

}  // namespace

std::vector<CatalogueEntry> WindowTextEntries(QWidget& window) {
  std::vector<CatalogueEntry> entries;
  // The visitor only records each identifier and text pair, and gives back an empty optional for
  // every text it is handed.
  VisitWindowTexts(window, [&entries](const QString& identifier, const QString& text) {
    entries.push_back({identifier.toStdString(), text.toStdString()});
    return std::optional<QString>();
  });
  return entries;
}

std::vector<CatalogueEntry> ProgramCatalogueEntries(TDevo7Config& config, UserDialogs& dialogs,
                                                    EditorDialogs& editor_dialogs) {
  std::vector<CatalogueEntry> entries;
  // The named texts go in first, so where an English text is shared with a window, its place in
  // the template comes from the named table.
  for (const NamedTextEntry& named : NamedTextTable()) {
    entries.push_back({std::string(named.identifier), std::string(named.english)});
  }
  auto add = [&entries](QWidget& window) {
    for (CatalogueEntry& entry : WindowTextEntries(window)) entries.push_back(std::move(entry));
  };
  // Each window is a local built only to be walked, with an empty fourth argument, and is
  // destroyed when the function returns.
  TfrmDevo7Model window(config, dialogs, editor_dialogs, {});
  add(window);
  // The file dialogs' filters are texts of the window that no widget holds.
  for (const FileFilterText& filter : FileFilterTexts()) {
    entries.push_back({std::string(filter.identifier), std::string(filter.english)});
  }
  TfmCurve curve;
  add(curve);
  TfmDRExpo dr_expo;
  add(dr_expo);
  // The transfer dialog is built over an empty record, since only its texts are read.
  const ModelRecord record{};
  TfrmDevo7Transfer transfer(config, dialogs, false, record);
  add(transfer);
  NewModelWizard wizard;
  add(wizard);
  return entries;
}

std::string PoTemplate(const std::vector<CatalogueEntry>& entries) {
  std::vector<std::string> order;
  std::map<std::string, std::vector<std::string>> references;
  for (const CatalogueEntry& entry : entries) {
    // Only an English text's first appearance fixes its place in order; a later duplicate just
    // adds its identifier, so (A,"OK"), (B,"Cancel"), (C,"OK") give "OK" with A and C, then
    // "Cancel" with B.
    auto [at, added] = references.try_emplace(entry.english);
    if (added) order.push_back(entry.english);
    at->second.push_back(entry.identifier);
  }
  // The header is the entry with an empty msgid, carrying the version and a UTF-8 charset.
  std::string po =
      "msgid \"\"\n"
      "msgstr \"\"\n"
      "\"Project-Id-Version: Trimwell " +
      std::string(ProgramVersion()) +
      "\\n\"\n"
      "\"MIME-Version: 1.0\\n\"\n"
      "\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
      "\"Content-Transfer-Encoding: 8bit\\n\"\n";
  for (const std::string& english : order) {
    po += '\n';
    for (const std::string& identifier : references[english]) po += "#: " + identifier + '\n';
    // Only %s and %d mark a text as c-format; other conversions do not.
    if (english.find("%s") != std::string::npos || english.find("%d") != std::string::npos) {
      po += "#, c-format\n";
    }
    // Each msgstr stays empty for the translator to fill.
    po += "msgid " + Quoted(english) + "\nmsgstr \"\"\n";
  }
  return po;
}

}  // namespace trimwell
