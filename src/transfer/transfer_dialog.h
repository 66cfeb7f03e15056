// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#ifndef TRIMWELL_TRANSFER_TRANSFER_DIALOG_H_
#define TRIMWELL_TRANSFER_TRANSFER_DIALOG_H_

#include <QDialog>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "core/model_record.h"
#include "link/slot_transfer.h"
#include "transfer/transfer_runner.h"

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;

namespace trimwell {

class TDevo7Config;
class UserDialogs;

// The dialog through which the user exchanges records with the transmitter: the port, the
// information text and names of the fifteen slots, download and upload of one slot, and backup
// and restore of all of them through a folder. Every exchange runs on a thread of its own with
// its progress shown; while one runs, the buttons that would start another are disabled and any
// way of closing the dialog cancels it first, then closes. While an exchange runs, the settings
// belong to its thread, which stores the slots' names; the dialog touches them again only once
// the exchange has ended. A cancel changes when an exchange stops, never whether its outcome is
// told: the status line says what was done or where it failed, and every failure of the link
// shows the error box, which keeps the dialog open. The dialog's questions and reports are modal
// over the dialog itself while it exists.
class TfrmDevo7Transfer : public QDialog {
  Q_OBJECT

 public:
  // The dialog's results: OK after a download, Close after an upload, Cancel otherwise.
  enum Result { kCancel = QDialog::Rejected, kOk = QDialog::Accepted, kClose = 2 };

  // record is the window's record as its controls hold it (with its checksum); it is what an
  // upload sends. modified says whether the window holds unsaved changes.
  TfrmDevo7Transfer(TDevo7Config& config, UserDialogs& dialogs, bool modified,
                    const ModelRecord& record, QWidget* parent = nullptr);
  ~TfrmDevo7Transfer() override;

  // The record a successful download brought; the dialog then closes with kOk.
  [[nodiscard]] const std::optional<ModelRecord>& DownloadedRecord() const { return downloaded_; }
  [[nodiscard]] bool Busy() const;

  void FormShow();
  void rgModelsClick();
  void btnGetModelsClick();
  void btnDownloadClick();
  void btnUploadClick();
  void btnBackupClick();
  void btnRestoreClick();

  // Held while a transfer runs: the transfer is cancelled and the dialog closes once it ended.
  void done(int result) override;

 signals:
  // A transfer has ended and its outcome has been shown.
  void transferEnded();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  struct SlotFailure {
    int slot;
    link::SlotStage stage;
    QString message;
  };

  void BuildControls();
  [[nodiscard]] int SelectedSlot() const;
  [[nodiscard]] QString PortName() const;
  void SetItemName(int slot, const QString& name);
  void UpdateTransferButtons();
  void ShowTransferError(const QString& text);
  // The end of a transfer: what was done, with the progress full when all of it was.
  void Finish(const QString& text, bool complete);
  // A failure of the link: told in the status line and the error box, and the dialog stays.
  void Fail(const QString& text);
  // "Slot 6: ..." for a read; a write that broke off may have left the slot half-written.
  [[nodiscard]] QString SlotFailureText(int slot, link::SlotStage stage,
                                        const QString& message) const;
  [[nodiscard]] QString CancellingText() const;
  [[nodiscard]] QString LinkText(const std::string& text) const;

  // Starts a transfer whose progress runs over blocks_total blocks.
  void StartTransfer(bool writing, int blocks_total, TransferRunner::Work work);
  void TransferEnded();
  void SetBusy(bool busy);
  void OnSlotStarted(int slot);
  void OnBlocksDone(int slot, int done, int count);
  void OnSlotSucceeded(int slot, const QString& name);
  void OnSlotFailed(int slot, link::SlotStage stage, const QString& message);
  void ShowSummary(const QString& caption, const QString& heading,
                   const std::vector<std::pair<int, std::string>>& done, bool cancelled);

  TDevo7Config& config_;
  UserDialogs& dialogs_;
  const bool modified_;
  const ModelRecord record_;
  std::optional<ModelRecord> downloaded_;
  QWidget* dialogs_over_before_ = nullptr;

  TransferRunner* runner_ = nullptr;
  bool writing_ = false;
  bool close_pending_ = false;
  int blocks_total_ = 0;
  int slots_started_ = 0;
  int current_slot_ = 0;  // the slot in transfer or last transferred, 0 before the first
  std::vector<SlotFailure> failures_;

  QComboBox* cb_port_ = nullptr;
  QPushButton* btn_get_models_ = nullptr;
  QLabel* st_devo_info_ = nullptr;
  QGroupBox* rg_models_ = nullptr;
  QButtonGroup* models_group_ = nullptr;
  QPushButton* btn_download_ = nullptr;
  QPushButton* btn_upload_ = nullptr;
  QPushButton* btn_backup_ = nullptr;
  QPushButton* btn_restore_ = nullptr;
  QProgressBar* pb_transfer_ = nullptr;
  QLabel* st_status_ = nullptr;
  QPushButton* btn_close_ = nullptr;
};

// Shows the dialog modally. True exactly when a download replaced record, which then holds the
// downloaded record; otherwise record is left as it was.
bool ShowTransferDialog(TDevo7Config& config, UserDialogs& dialogs, bool modified,
                        ModelRecord& record);

}  // namespace trimwell

#endif  // TRIMWELL_TRANSFER_TRANSFER_DIALOG_H_
