// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include "window/load_history_menu.h"

#include <QAction>
#include <QMenu>
#include <string>
#include <vector>

#include "settings/devo7_config.h"

namespace trimwell {

QString NumberedMenuCaption(int number, const QString& name) {
  // Menus take "&" for a mnemonic; a name must show as it is.
  const QString shown = QString(name).replace(QLatin1Char('&'), QLatin1String("&&"));
  QString digits = QString::number(number);
  if (number < 10) {
    digits.prepend(QLatin1Char('&'));
  } else if (number == 10) {
    digits = QStringLiteral("1&0");
  }
  return digits + QLatin1Char(' ') + shown;
}

LoadHistoryMenu::LoadHistoryMenu(QMenu* menu, int maximum)
    : QObject(menu), menu_(menu), maximum_(maximum) {
  // The name is taken before anything can rebuild the items and delete the one chosen.
  connect(menu_, &QMenu::triggered, this,
          [this](QAction* item) { emit fileChosen(item->data().toString()); });
}

void LoadHistoryMenu::AddFile(const QString& file_name) {
  for (qsizetype i = 0; i < files_.size(); ++i) {
    if (files_[i].compare(file_name, Qt::CaseInsensitive) == 0) {
      files_.removeAt(i);
      break;
    }
  }
  files_.prepend(file_name);
  while (files_.size() > maximum_) files_.removeLast();
  AddItem(file_name);
}

void LoadHistoryMenu::ReadEntries(const TDevo7Config& config) {
  files_.clear();
  for (const std::string& entry : config.LoadHistory()) {
    if (files_.size() < maximum_) files_.append(QString::fromStdString(entry));
  }
  RebuildItems();
}

void LoadHistoryMenu::WriteEntries(TDevo7Config& config) const {
  std::vector<std::string> entries;
  for (const QString& entry : files_) entries.push_back(entry.toStdString());
  config.WriteLoadHistory(entries);
}

void LoadHistoryMenu::RebuildItems() {
  const QList<QAction*> old_items = menu_->actions();
  for (QAction* item : old_items) RemoveItem(item);
  for (qsizetype i = files_.size() - 1; i >= 0; --i) AddItem(files_[i]);
}

void LoadHistoryMenu::AddItem(const QString& file_name) {
  // The menu tells names apart exactly, as the files they name may differ only in case.
  const QList<QAction*> items = menu_->actions();
  for (QAction* item : items) {
    if (item->data().toString() == file_name) RemoveItem(item);
  }
  auto* item = new QAction(menu_);
  item->setData(file_name);
  item->setObjectName(QStringLiteral("miLoadAgainItem"));
  const QList<QAction*> remaining = menu_->actions();
  menu_->insertAction(remaining.isEmpty() ? nullptr : remaining.constFirst(), item);
  while (menu_->actions().size() > maximum_) RemoveItem(menu_->actions().constLast());
  NumberItems();
}

void LoadHistoryMenu::NumberItems() {
  const QList<QAction*> items = menu_->actions();
  for (qsizetype i = 0; i < items.size(); ++i) {
    items[i]->setText(NumberedMenuCaption(static_cast<int>(i) + 1, items[i]->data().toString()));
  }
}

void LoadHistoryMenu::RemoveItem(QAction* item) {
  menu_->removeAction(item);
  // Later: the item may be the one whose trigger is being delivered.
  item->deleteLater();
}

}  // namespace trimwell
