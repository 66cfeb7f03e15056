// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#ifndef TRIMWELL_LIBRARY_WINDOW_LIBRARY_HISTORY_DIALOG_H_
#define TRIMWELL_LIBRARY_WINDOW_LIBRARY_HISTORY_DIALOG_H_

#include <QDialog>
#include <functional>
#include <vector>

#include "library/slot_folder.h"

class QTableWidget;

namespace trimwell {

// What a library folder kept of the records its changes replaced: by date, slot and name, newest
// first. "Restore into the folder" hands the chosen one to `restore`, and the dialog closes when
// that succeeded.
class LibraryHistoryDialog : public QDialog {
  Q_OBJECT

 public:
  using Restore = std::function<bool(const library::HistoryEntry& entry)>;

  LibraryHistoryDialog(std::vector<library::HistoryEntry> entries, Restore restore,
                       QWidget* parent = nullptr);

 private:
  void RestoreCurrent();

  std::vector<library::HistoryEntry> entries_;
  Restore restore_;
  QTableWidget* list_;
};

}  // namespace trimwell

#endif  // TRIMWELL_LIBRARY_WINDOW_LIBRARY_HISTORY_DIALOG_H_
