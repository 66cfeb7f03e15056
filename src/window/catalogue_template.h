// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#ifndef TRIMWELL_WINDOW_CATALOGUE_TEMPLATE_H_
#define TRIMWELL_WINDOW_CATALOGUE_TEMPLATE_H_

#include <string>
#include <vector>

class QWidget;

namespace trimwell {

class EditorDialogs;
class TDevo7Config;
class UserDialogs;

// One translatable text: its identifier and its English text.
struct CatalogueEntry {
  std::string identifier;
  std::string english;
};

// The window texts of one window as it is built.
[[nodiscard]] std::vector<CatalogueEntry> WindowTextEntries(QWidget& window);

// Every translatable text of the program: the named texts, then the texts of the main window and
// its file dialogs' filters, the curve and D/R editors, the transfer dialog and the wizard, each
// built for the purpose and not shown.
[[nodiscard]] std::vector<CatalogueEntry> ProgramCatalogueEntries(TDevo7Config& config,
                                                                  UserDialogs& dialogs,
                                                                  EditorDialogs& editor_dialogs);

// A PO template of the entries: one entry per English text, with the identifiers that use it
// as references, so a translator writes each text once and can still tell the places apart.
[[nodiscard]] std::string PoTemplate(const std::vector<CatalogueEntry>& entries);

}  // namespace trimwell

#endif  // TRIMWELL_WINDOW_CATALOGUE_TEMPLATE_H_
