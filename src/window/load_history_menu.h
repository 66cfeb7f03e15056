// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#ifndef TRIMWELL_WINDOW_LOAD_HISTORY_MENU_H_
#define TRIMWELL_WINDOW_LOAD_HISTORY_MENU_H_

#include <QObject>
#include <QString>
#include <QStringList>

class QAction;
class QMenu;

namespace trimwell {

class TDevo7Config;

// The caption of the number-th item of a menu of names (from 1): the number as its mnemonic
// ("&1 name", ..., "1&0 name"; later items have none) and the name shown as it is, an "&" in it
// included.
[[nodiscard]] QString NumberedMenuCaption(int number, const QString& name);

// The files loaded last, most recent first, and their items in a menu: File > Load again. Adding
// a file moves it to the top and drops what no longer fits. The history takes names that differ
// only in letter case as one file, as the settings keep them; the menu tells them apart.
class LoadHistoryMenu : public QObject {
  Q_OBJECT

 public:
  static constexpr int kDefaultMaximum = 3;

  explicit LoadHistoryMenu(QMenu* menu, int maximum = kDefaultMaximum);

  [[nodiscard]] const QStringList& Files() const { return files_; }
  [[nodiscard]] QMenu* menu() const { return menu_; }

  // Puts the file on top.
  void AddFile(const QString& file_name);
  // The entries the settings keep, in their order; the settings are not written.
  void ReadEntries(const TDevo7Config& config);
  void WriteEntries(TDevo7Config& config) const;

 signals:
  void fileChosen(const QString& file_name);

 private:
  void RebuildItems();
  void AddItem(const QString& file_name);
  void RemoveItem(QAction* item);
  void NumberItems();

  QMenu* menu_;
  const int maximum_;
  QStringList files_;
};

}  // namespace trimwell

#endif  // TRIMWELL_WINDOW_LOAD_HISTORY_MENU_H_
