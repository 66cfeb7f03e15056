// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include "library_window/library_history_dialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "binding/window_texts.h"

namespace trimwell {
namespace {

// "2026-12-14T08-28-41" as "2026-12-14 08:28:41", a second change of the same second as "(2)".
QString StampText(const std::string& stamp) {
  // Takes the first 19 characters. Only a full-length stamp is reformatted: position 10 ('T')
  // becomes a space, and positions 13 and 16 become colons. Any text after index 20, the character
  // following the '-', is shown in parentheses, so "S-2" displays as "… (2)".
  QString text = QString::fromStdString(stamp.substr(0, 19));
  if (text.size() == 19) {
    text[10] = QLatin1Char(' ');
    text[13] = QLatin1Char(':');
    text[16] = QLatin1Char(':');
  }
  if (stamp.size() > 20)
    text += QStringLiteral(" (") + QString::fromStdString(stamp.substr(20)) + ')';
  return text;
}

}  // namespace

// list_ is declared after entries_ and so is initialised after it, which makes entries_.size()
// valid here when sizing the table's rows.
LibraryHistoryDialog::LibraryHistoryDialog(std::vector<library::HistoryEntry> entries,
                                           Restore restore, QWidget* parent)
    : QDialog(parent),
      entries_(std::move(entries)),
      restore_(std::move(restore)),
      list_(new QTableWidget(static_cast<int>(entries_.size()), 3, this)) {
  setObjectName(QStringLiteral("frmLibraryHistory"));
  // Strips the '&' mnemonic and any "..." from the menu text so it reads as a window title.
  setWindowTitle(Tr(texts::kLibraryHistory).remove(QLatin1Char('&')).remove(QStringLiteral("...")));
  list_->setObjectName(QStringLiteral("twHistory"));
  list_->setAccessibleName(windowTitle());
  list_->setHorizontalHeaderLabels({Tr(texts::kLibraryHistoryColumnDate),
                                    Tr(texts::kLibraryColumnSlot), Tr(texts::kLibraryColumnName)});
  list_->setSelectionBehavior(QAbstractItemView::SelectRows);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list_->verticalHeader()->hide();
  list_->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  list_->horizontalHeader()->setStretchLastSection(true);
  // Row i shows entries_[i], and RestoreCurrent maps the current row straight back to entries_.
  // The table has no sorting that could break this pairing.
  for (int row = 0; row < static_cast<int>(entries_.size()); ++row) {
    const library::HistoryEntry& entry = entries_[static_cast<std::size_t>(row)];
    list_->setItem(row, 0, new QTableWidgetItem(StampText(entry.stamp)));
    list_->setItem(row, 1, new QTableWidgetItem(QString::number(entry.slot)));
    // History leaves the name empty when a kept file did not load, so such rows are marked as
    // damaged.
    list_->setItem(row, 2,
                   new QTableWidgetItem(entry.name.empty() ? Tr(texts::kLibraryDamaged)
                                                           : QString::fromStdString(entry.name)));
  }
  list_->resizeColumnsToContents();
  // Making the first row current means Restore acts on the newest kept file by default.
  if (!entries_.empty()) list_->setCurrentCell(0, 0);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  QPushButton* restore_button =
      buttons->addButton(Tr(texts::kLibraryRestore), QDialogButtonBox::ActionRole);
  restore_button->setObjectName(QStringLiteral("btnRestore"));
  restore_button->setEnabled(!entries_.empty());
  // Only the Close button emits rejected. Restore has ActionRole and closes the dialog only
  // through RestoreCurrent.
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(restore_button, &QPushButton::clicked, this, &LibraryHistoryDialog::RestoreCurrent);

  auto* layout = new QVBoxLayout(this);
  // With no entries, a notice appears above the empty table and the Restore button stays disabled.
  if (entries_.empty()) layout->addWidget(new QLabel(Tr(texts::kLibraryHistoryEmpty), this));
  layout->addWidget(list_);
  layout->addWidget(buttons);
  resize(480, 360);
}

// currentRow() is -1 when no row is current, and nothing happens then. The dialog closes only when
// the callback reports success; otherwise it stays open so another entry can be chosen.
void LibraryHistoryDialog::RestoreCurrent() {
  const int row = list_->currentRow();
  if (row < 0 || row >= static_cast<int>(entries_.size())) return;
  if (restore_(entries_[static_cast<std::size_t>(row)])) accept();
}

}  // namespace trimwell
