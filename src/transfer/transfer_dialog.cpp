// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include "transfer/transfer_dialog.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <system_error>
#include <utility>

#include "binding/file_names.h"
#include "binding/user_dialogs.h"
#include "binding/window_texts.h"
#include "link/qt_serial_port.h"
#include "settings/devo7_config.h"

namespace trimwell {
namespace {

constexpr int kSlotCount = link::kSlotCount;
// The progress bar counts in link blocks. One slot takes this many, and a run over n slots takes n
// times as many.
constexpr int kBlocksPerRecord = static_cast<int>(link::BlockCountFor(kRecordSize));
// Slots fill each column top to bottom: index i sits in row i % 5, column i / 5. Index 7 (slot 8)
// is row 2, column 1.
constexpr int kModelRows = 5;  // 15 items in 3 columns, filled top to bottom

QString SlotItemText(int slot, const QString& name) {
  return FormatText(Tr(texts::kModelItem), {QString::number(slot), name});
}

// Gathers the failures of work done on the dialog's own thread (loading the slot files).
class FailureList final : public link::SlotObserver {
 public:
  void SlotFailed(int slot, link::SlotStage, const std::string& message) override {
    failures.emplace_back(slot, QString::fromStdString(message));
  }
  // Slot and message pairs, in the order the load reported them.
  std::vector<std::pair<int, QString>> failures;
};

// Stores each slot's name in the settings as the slot goes by, on the transfer thread: writing
// the settings file can take longer than a frame, and the dialog's thread leaves the settings
// alone while a transfer runs.
class NameRecorder final : public link::SlotObserver {
 public:
  // Every call is passed on to next unchanged. The only addition is storing the name of a slot
  // that succeeded, before the dialog hears of it.
  NameRecorder(TDevo7Config& config, link::SlotObserver& next) : config_(config), next_(next) {}

  void InformationRead(const std::string& text) override { next_.InformationRead(text); }
  void SlotStarted(int slot) override { next_.SlotStarted(slot); }
  void BlocksDone(int slot, int done, int count) override { next_.BlocksDone(slot, done, count); }
  void SlotSucceeded(int slot, const std::string& name) override {
    config_.WriteModelName(slot, name);
    next_.SlotSucceeded(slot, name);
  }
  void SlotFailed(int slot, link::SlotStage stage, const std::string& message) override {
    next_.SlotFailed(slot, stage, message);
  }
  // The link asks here whether to stop, so a cancel in the dialog reaches it through the recorder.
  [[nodiscard]] bool CancelRequested() const override { return next_.CancelRequested(); }

 private:
  TDevo7Config& config_;
  link::SlotObserver& next_;
};

}  // namespace

// Builds the controls, then connects each runner signal to the handler that updates the dialog.
TfrmDevo7Transfer::TfrmDevo7Transfer(TDevo7Config& config, UserDialogs& dialogs, bool modified,
                                     const ModelRecord& record, QWidget* parent)
    : QDialog(parent),
      config_(config),
      dialogs_(dialogs),
      modified_(modified),
      record_(record),
      runner_(new TransferRunner(this)) {
  setObjectName(QStringLiteral("frmDevo7Transfer"));
  setWindowTitle(QStringLiteral("Devo7 Transfer"));
  BuildControls();
  // The previous value is kept and put back by the destructor, so message boxes shown while the
  // dialog is open sit over it.
  dialogs_over_before_ = dialogs_.ShowOver(this);
  connect(runner_, &TransferRunner::connectFailed, this, &TfrmDevo7Transfer::Fail);
  // The device information goes straight into the Info label, which shows it as plain text.
  connect(runner_, &TransferRunner::informationRead, st_devo_info_, &QLabel::setText);
  connect(runner_, &TransferRunner::slotStarted, this, &TfrmDevo7Transfer::OnSlotStarted);
  connect(runner_, &TransferRunner::blocksDone, this, &TfrmDevo7Transfer::OnBlocksDone);
  connect(runner_, &TransferRunner::slotSucceeded, this, &TfrmDevo7Transfer::OnSlotSucceeded);
  connect(runner_, &TransferRunner::slotFailed, this, &TfrmDevo7Transfer::OnSlotFailed);
  connect(runner_, &TransferRunner::ended, this, &TfrmDevo7Transfer::TransferEnded);
}

TfrmDevo7Transfer::~TfrmDevo7Transfer() { dialogs_.ShowOver(dialogs_over_before_); }

// Every button handler and StartTransfer check this, so only one transfer runs at a time.
bool TfrmDevo7Transfer::Busy() const { return runner_->Running(); }

void TfrmDevo7Transfer::BuildControls() {
  auto* label1 = new QLabel(QStringLiteral("Port"), this);
  label1->setObjectName(QStringLiteral("Label1"));
  cb_port_ = new QComboBox(this);
  cb_port_->setObjectName(QStringLiteral("cbPort"));
  // The box is editable so a port that is not listed can be typed. NoInsert keeps typed names out
  // of the list.
  cb_port_->setEditable(true);
  cb_port_->setInsertPolicy(QComboBox::NoInsert);
  cb_port_->setMinimumContentsLength(16);
  label1->setBuddy(cb_port_);
  btn_get_models_ = new QPushButton(QStringLiteral("Read model names"), this);
  btn_get_models_->setObjectName(QStringLiteral("btnGetModels"));
  // No button takes Enter just by having focus. Enter goes to the Close button, which is made the
  // default below.
  btn_get_models_->setAutoDefault(false);
  connect(btn_get_models_, &QPushButton::clicked, this, &TfrmDevo7Transfer::btnGetModelsClick);

  auto* label2 = new QLabel(QStringLiteral("Info"), this);
  label2->setObjectName(QStringLiteral("Label2"));
  st_devo_info_ = new QLabel(QStringLiteral("not available"), this);
  st_devo_info_->setObjectName(QStringLiteral("stDevoInfo"));
  // The text comes from the cable; it must never be taken for markup.
  st_devo_info_->setTextFormat(Qt::PlainText);

  rg_models_ = new QGroupBox(QStringLiteral(" select Model "), this);
  rg_models_->setObjectName(QStringLiteral("rgModels"));
  models_group_ = new QButtonGroup(this);
  auto* models_layout = new QGridLayout(rg_models_);
  // Button ids are 0-based slot indexes, and SelectedSlot adds one.
  for (int i = 0; i < kSlotCount; ++i) {
    auto* item = new QRadioButton(FormatText(Tr(texts::kModelDefaultName), QString::number(i + 1)),
                                  rg_models_);
    item->setObjectName(QStringLiteral("rgModelsItem%1").arg(i + 1));
    models_group_->addButton(item, i);
    models_layout->addWidget(item, i % kModelRows, i / kModelRows);
  }
  connect(models_group_, &QButtonGroup::idClicked, this, &TfrmDevo7Transfer::rgModelsClick);

  btn_download_ = new QPushButton(
      QIcon::fromTheme(QStringLiteral("go-down"), style()->standardIcon(QStyle::SP_ArrowDown)),
      QStringLiteral("Download"), this);
  btn_download_->setObjectName(QStringLiteral("btnDownload"));
  btn_upload_ = new QPushButton(
      QIcon::fromTheme(QStringLiteral("go-up"), style()->standardIcon(QStyle::SP_ArrowUp)),
      QStringLiteral("Upload"), this);
  btn_upload_->setObjectName(QStringLiteral("btnUpload"));
  btn_backup_ = new QPushButton(QStringLiteral("Back up all..."), this);
  btn_backup_->setObjectName(QStringLiteral("btnBackup"));
  btn_restore_ = new QPushButton(QStringLiteral("Restore..."), this);
  btn_restore_->setObjectName(QStringLiteral("btnRestore"));
  for (QPushButton* button : {btn_download_, btn_upload_, btn_backup_, btn_restore_}) {
    button->setAutoDefault(false);
  }
  connect(btn_download_, &QPushButton::clicked, this, &TfrmDevo7Transfer::btnDownloadClick);
  connect(btn_upload_, &QPushButton::clicked, this, &TfrmDevo7Transfer::btnUploadClick);
  connect(btn_backup_, &QPushButton::clicked, this, &TfrmDevo7Transfer::btnBackupClick);
  connect(btn_restore_, &QPushButton::clicked, this, &TfrmDevo7Transfer::btnRestoreClick);

  auto* button_box = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
  // The box's Cancel button is the Close button. Its rejected signal ends in done(), so a close
  // asked during a transfer waits for the transfer to stop.
  btn_close_ = button_box->button(QDialogButtonBox::Cancel);
  btn_close_->setObjectName(QStringLiteral("btnClose"));
  btn_close_->setDefault(true);
  connect(button_box, &QDialogButtonBox::rejected, this, &QDialog::reject);

  pb_transfer_ = new QProgressBar(this);
  pb_transfer_->setObjectName(QStringLiteral("pbTransfer"));
  // Sized for one slot until StartTransfer sets the run's own total.
  pb_transfer_->setRange(0, kBlocksPerRecord);
  pb_transfer_->setValue(0);
  st_status_ = new QLabel(this);
  st_status_->setObjectName(QStringLiteral("stStatus"));
  st_status_->setTextFormat(Qt::PlainText);

  auto* layout = new QVBoxLayout(this);
  auto* port_row = new QHBoxLayout;
  port_row->addWidget(label1);
  port_row->addWidget(cb_port_, 1);
  port_row->addWidget(btn_get_models_);
  layout->addLayout(port_row);
  auto* info_row = new QHBoxLayout;
  info_row->addWidget(label2);
  info_row->addWidget(st_devo_info_, 1);
  layout->addLayout(info_row);
  layout->addWidget(rg_models_);
  auto* button_row = new QHBoxLayout;
  for (QPushButton* button : {btn_download_, btn_upload_, btn_backup_, btn_restore_}) {
    button_row->addWidget(button);
  }
  button_row->addStretch();
  button_row->addWidget(button_box);
  layout->addLayout(button_row);
  layout->addWidget(pb_transfer_);
  layout->addWidget(st_status_);

  // Tab order goes through the controls row by row. Within the radio group, focus reaches the
  // first button.
  setTabOrder(cb_port_, btn_get_models_);
  setTabOrder(btn_get_models_, models_group_->button(0));
  setTabOrder(models_group_->button(0), btn_download_);
  setTabOrder(btn_download_, btn_upload_);
  setTabOrder(btn_upload_, btn_backup_);
  setTabOrder(btn_backup_, btn_restore_);
  setTabOrder(btn_restore_, btn_close_);
}

void TfrmDevo7Transfer::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Spontaneous show events come from the window system, such as a restore from minimised. Only
  // the dialog's own show reloads the ports and names, so a restore keeps whatever the user had
  // typed.
  if (!event->spontaneous()) FormShow();
}

void TfrmDevo7Transfer::FormShow() {
  st_devo_info_->clear();
  cb_port_->clear();
  // Ports are listed fresh on each show. The saved port then goes into the edit text even if it is
  // not listed.
  for (const std::string& port : link::QtSerialPort().ListPorts()) {
    cb_port_->addItem(QString::fromStdString(port));
  }
  cb_port_->setEditText(QString::fromStdString(config_.Port()));
  UpdateTransferButtons();
  // Slots are numbered from 1 here and in the settings.
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    SetItemName(slot, QString::fromStdString(config_.ModelName(slot)));
  }
}

void TfrmDevo7Transfer::rgModelsClick() { UpdateTransferButtons(); }

// checkedId() is -1 while no button is checked, which gives 0; every handler treats 0 as no slot
// chosen.
int TfrmDevo7Transfer::SelectedSlot() const { return models_group_->checkedId() + 1; }

QString TfrmDevo7Transfer::PortName() const { return cb_port_->currentText(); }

void TfrmDevo7Transfer::SetItemName(int slot, const QString& name) {
  // An "&" in a name is shown as it is, not taken for a keyboard accelerator.
  QString shown = name;
  // e.g. "A&B" becomes "A&&B", which the button shows as "A&B".
  shown.replace(QLatin1Char('&'), QLatin1String("&&"));
  models_group_->button(slot - 1)->setText(SlotItemText(slot, shown));
}

void TfrmDevo7Transfer::UpdateTransferButtons() {
  // Download and upload need a chosen slot and an idle runner. SetBusy sets the other controls.
  const bool enabled = SelectedSlot() >= 1 && !Busy();
  btn_download_->setEnabled(enabled);
  btn_upload_->setEnabled(enabled);
}

void TfrmDevo7Transfer::ShowTransferError(const QString& text) {
  dialogs_.ShowError(Tr(texts::kTransferErrorCaption), text);
}

void TfrmDevo7Transfer::Finish(const QString& text, bool complete) {
  st_status_->setText(text);
  // A failure or cancel leaves the bar where the last block put it.
  if (complete) pb_transfer_->setValue(pb_transfer_->maximum());
}

void TfrmDevo7Transfer::Fail(const QString& text) {
  // The user may have asked to close, but must see what became of the slot and may retry.
  close_pending_ = false;
  Finish(text, false);
  ShowTransferError(text);
}

QString TfrmDevo7Transfer::SlotFailureText(int slot, link::SlotStage stage,
                                           const QString& message) const {
  // A slot below 1 ties the failure to no slot (the connection, the backup index), so the message
  // stands alone. A failed write uses a text of its own, apart from a failed read.
  if (slot < 1) return message;
  return FormatText(
      Tr(stage == link::SlotStage::kWrite ? texts::kStatSlotIncomplete : texts::kStatSlotFailed),
      {QString::number(slot), message});
}

QString TfrmDevo7Transfer::CancellingText() const {
  // A read stops between blocks; a write always runs to the end of its slot, and a run over
  // slots stops before the next one.
  if (!writing_) return Tr(texts::kStatCancelling);
  // A current_slot_ below 1 means no slot has started yet, so nothing has been written.
  if (current_slot_ < 1) return Tr(texts::kStatCancellingBeforeWrite);
  return FormatText(Tr(texts::kStatCancellingAfterSlot), QString::number(current_slot_));
}

QString TfrmDevo7Transfer::LinkText(const std::string& text) const {
  // The link's failure texts are named texts, already in the language of the run.
  return QString::fromStdString(text);
}

void TfrmDevo7Transfer::btnGetModelsClick() {
  // Each handler passes StartTransfer a work lambda that returns a std::function for the dialog's
  // side. That function captures the outcome by value, so it keeps its own copy after the work
  // returns.
  StartTransfer(
      false, kSlotCount * kBlocksPerRecord,
      [this](link::TUP02Tool& tool, link::SlotObserver& observer) {
        NameRecorder recorder(config_, observer);
        const link::NamesOutcome outcome = link::ReadSlotNames(tool, recorder);
        return std::function<void()>([this, outcome] {
          if (outcome.complete) {
            Finish(FormatText(Tr(texts::kStatNamesRead), QString::number(kSlotCount)), true);
          } else if (outcome.cancelled) {
            Finish(Tr(texts::kErrCancelled), false);
          } else {
            // current_slot_ is the last slot started, so the message names the slot that was being
            // read, or no slot if the read failed before any slot began.
            Fail(SlotFailureText(current_slot_, link::SlotStage::kRead, LinkText(outcome.error)));
          }
        });
      });
}

void TfrmDevo7Transfer::btnDownloadClick() {
  const int slot = SelectedSlot();
  if (slot < 1 || Busy()) return;
  // A confirmation is asked only when the current model has unsaved edits, since the download
  // replaces it.
  if (modified_ && !dialogs_.Confirm(Tr(texts::kDownloadCaption), Tr(texts::kDownloadMessage))) {
    return;
  }
  StartTransfer(false, kBlocksPerRecord,
                [this, slot](link::TUP02Tool& tool, link::SlotObserver& observer) {
                  link::SlotRead read =
                      link::ReadSlot(tool, slot, link::RecordCheck::kChecksumAndMagic, observer);
                  // A download cancelled while it ran changes nothing, even if its last block
                  // made it; once taken it stays taken.
                  const bool taken = read.record && !observer.CancelRequested();
                  // The name is stored on the transfer thread, right after the read, and only when
                  // the record is taken.
                  if (taken) config_.WriteModelName(slot, link::SlotNameOf(*read.record));
                  return std::function<void()>([this, slot, taken, read = std::move(read)] {
                    if (taken) {
                      downloaded_ = read.record;
                      Finish(FormatText(Tr(texts::kStatSlotRead), QString::number(slot)), true);
                      // kOk closes the dialog with the record in downloaded_, and
                      // ShowTransferDialog copies it into the caller's record.
                      done(kOk);
                    } else if (read.record || read.cancelled) {
                      // A record that arrived after a cancel was asked is reported as cancelled.
                      Finish(Tr(texts::kErrCancelled), false);
                    } else {
                      Fail(SlotFailureText(slot, link::SlotStage::kRead, LinkText(read.error)));
                    }
                  });
                });
}

void TfrmDevo7Transfer::btnUploadClick() {
  const int slot = SelectedSlot();
  if (slot < 1 || Busy()) return;
  // An upload always asks first and names the slot, since it overwrites what the transmitter holds
  // there.
  if (!dialogs_.Confirm(Tr(texts::kUploadCaption),
                        FormatText(Tr(texts::kUploadMessage), QString::number(slot)))) {
    return;
  }
  StartTransfer(
      true, kBlocksPerRecord, [this, slot](link::TUP02Tool& tool, link::SlotObserver& observer) {
        // Cancelled while connecting: nothing has been sent, so the slot is left alone.
        if (observer.CancelRequested()) {
          return std::function<void()>([this] { Finish(Tr(texts::kErrCancelled), false); });
        }
        const std::optional<std::string> error = link::WriteSlot(tool, slot, record_, observer);
        // The slot holds the record now, cancelled or not: a write is never cut short.
        if (!error) config_.WriteModelName(slot, link::SlotNameOf(record_));
        return std::function<void()>([this, slot, error] {
          if (error) {
            Fail(SlotFailureText(slot, link::SlotStage::kWrite, LinkText(*error)));
            return;
          }
          // The dialog closes after an upload, so the pilot is told before it goes that the
          // transmitter now holds the record.
          const QString written = FormatText(Tr(texts::kStatSlotWritten), QString::number(slot));
          Finish(written, true);
          dialogs_.ShowInformation(Tr(texts::kUploadCaption), written);
          // kClose is not kOk, so ShowTransferDialog leaves the caller's record as it is.
          done(kClose);
        });
      });
}

void TfrmDevo7Transfer::btnBackupClick() {
  if (Busy()) return;
  const std::optional<QString> chosen =
      dialogs_.ChooseFolder(Tr(texts::kBackupFolderCaption), QString());
  if (!chosen || chosen->isEmpty()) return;
  const std::filesystem::path folder = ToPath(*chosen);
  std::error_code error;
  // A folder counts as holding a backup if it has any slot file or the index file. An error from
  // exists() counts as no index file.
  const bool holds_backup = !link::SlotFilesIn(folder).empty() ||
                            std::filesystem::exists(folder / link::kSlotIndexFileName, error);
  if (holds_backup && !dialogs_.Confirm(Tr(texts::kBackupOverwriteCaption),
                                        FormatText(Tr(texts::kBackupOverwriteMessage), *chosen))) {
    return;
  }
  // With an error_code, create_directories reports failure instead of throwing, and a folder that
  // already exists is no error.
  std::filesystem::create_directories(folder, error);
  if (error) {
    ShowTransferError(*chosen + QStringLiteral(": ") + QString::fromStdString(error.message()));
    return;
  }
  // OnSlotFailed appends to failures_ during the run, and ShowSummary lists them, so the list from
  // an earlier run is cleared first.
  failures_.clear();
  StartTransfer(false, kSlotCount * kBlocksPerRecord,
                [this, folder](link::TUP02Tool& tool, link::SlotObserver& observer) {
                  NameRecorder recorder(config_, observer);
                  const link::BackupOutcome outcome = link::BackupSlots(tool, folder, recorder);
                  return std::function<void()>([this, folder, outcome] {
                    // Nothing was written: there is nothing more to tell.
                    if (outcome.cancelled) {
                      Finish(Tr(texts::kErrCancelled), false);
                      return;
                    }
                    if (outcome.index_error) {
                      // An index failure is filed under slot 0, so the summary shows its message
                      // alone.
                      failures_.push_back({0, link::SlotStage::kSave,
                                           QString::fromStdString(*outcome.index_error)});
                    }
                    const auto saved = static_cast<int>(outcome.saved.size());
                    Finish(FormatText(Tr(texts::kStatSlotsSaved),
                                      {QString::number(saved), QString::number(kSlotCount)}),
                           failures_.empty());
                    ShowSummary(Tr(texts::kBackupDoneCaption),
                                FormatText(Tr(texts::kSummarySaved), FromPath(folder)),
                                outcome.saved, false);
                  });
                });
}

void TfrmDevo7Transfer::btnRestoreClick() {
  if (Busy()) return;
  const std::optional<QString> chosen =
      dialogs_.ChooseFolder(Tr(texts::kRestoreFolderCaption), QString());
  if (!chosen || chosen->isEmpty()) return;
  const std::filesystem::path folder = ToPath(*chosen);
  // SlotFilesIn gives the slot numbers that have a file in the folder. A folder with none is
  // refused before anything is loaded.
  const std::set<int> present = link::SlotFilesIn(folder);
  if (present.empty()) {
    ShowTransferError(FormatText(Tr(texts::kRestoreNoFiles), *chosen));
    return;
  }
  // Every file is checked before the first byte goes out, so a damaged one is never sent.
  FailureList load_failures;
  // Only files that loaded are offered. Each one that failed is filed with stage kLoad and appears
  // in the summary.
  const std::map<int, ModelRecord> loaded = link::LoadSlotFiles(folder, present, load_failures);
  failures_.clear();
  for (const auto& [slot, message] : load_failures.failures) {
    failures_.push_back({slot, link::SlotStage::kLoad, message});
  }
  std::vector<int> offered;
  QStringList items;
  for (const auto& [slot, record] : loaded) {
    offered.push_back(slot);
    items.append(SlotItemText(slot, QString::fromStdString(link::SlotNameOf(record))));
  }
  if (offered.empty()) {
    // When no file loaded, the summary lists the load failures and the link is never opened.
    ShowSummary(Tr(texts::kRestoreDoneCaption), Tr(texts::kSummaryWritten), {}, false);
    return;
  }
  const std::optional<std::vector<int>> picked = dialogs_.ChooseItems(
      Tr(texts::kRestoreChooseCaption), Tr(texts::kRestoreChooseMessage), items);
  // An empty or cancelled choice ends the restore without a word.
  if (!picked || picked->empty()) return;
  std::map<int, ModelRecord> records;
  QStringList numbers;
  for (const int index : *picked) {
    // Each pick is a position in items, which lines up with offered. A position outside it is
    // skipped.
    if (index < 0 || index >= static_cast<int>(offered.size())) continue;
    const int slot = offered[static_cast<std::size_t>(index)];
    records.emplace(slot, loaded.at(slot));
    numbers.append(QStringLiteral("#%1").arg(slot));
  }
  if (records.empty() || !dialogs_.Confirm(Tr(texts::kRestoreCaption),
                                           FormatText(Tr(texts::kRestoreMessage),
                                                      numbers.join(QStringLiteral(", "))))) {
    return;
  }
  StartTransfer(
      true, static_cast<int>(records.size()) * kBlocksPerRecord,
      [this, records](link::TUP02Tool& tool, link::SlotObserver& observer) {
        NameRecorder recorder(config_, observer);
        const link::RestoreOutcome outcome = link::RestoreSlots(tool, records, recorder);
        return std::function<void()>([this, outcome, count = records.size()] {
          Finish(FormatText(Tr(texts::kStatSlotsWritten),
                            {QString::number(outcome.written.size()), QString::number(count)}),
                 outcome.written.size() == count);
          ShowSummary(Tr(texts::kRestoreDoneCaption), Tr(texts::kSummaryWritten), outcome.written,
                      outcome.cancelled);
        });
      });
}

void TfrmDevo7Transfer::ShowSummary(const QString& caption, const QString& heading,
                                    const std::vector<std::pair<int, std::string>>& done,
                                    bool cancelled) {
  // The summary lists the slots done, or "nothing", then any failures and a cancel note, separated
  // by blank lines.
  QStringList lines{heading};
  for (const auto& [slot, name] : done) {
    lines.append(SlotItemText(slot, QString::fromStdString(name)));
  }
  if (done.empty()) lines.append(Tr(texts::kSummaryNothing));
  if (!failures_.empty()) {
    lines.append(QString());
    lines.append(Tr(texts::kSummaryFailed));
    for (const SlotFailure& failure : failures_) {
      if (failure.slot < 1) {
        lines.append(failure.message);
      } else if (failure.stage == link::SlotStage::kWrite) {
        // A failed write uses the slot-incomplete text, since the slot may now hold part of the
        // record. Every other failure gets the general slot error line.
        lines.append(SlotFailureText(failure.slot, failure.stage, failure.message));
      } else {
        lines.append(FormatText(Tr(texts::kSummarySlotError),
                                {QString::number(failure.slot), failure.message}));
      }
    }
  }
  if (cancelled) {
    lines.append(QString());
    lines.append(Tr(texts::kSummaryCancelled));
  }
  dialogs_.ShowInformation(caption, lines.join(QLatin1Char('\n')));
}

void TfrmDevo7Transfer::StartTransfer(bool writing, int blocks_total, TransferRunner::Work work) {
  if (Busy()) return;
  // These fields are reset for each run. The progress and status handlers read them while the
  // transfer runs.
  writing_ = writing;
  blocks_total_ = blocks_total;
  slots_started_ = 0;
  current_slot_ = 0;
  const QString port = PortName();
  // When the runner does not start, the dialog stays idle: controls, bar and status are left as
  // they were.
  if (!runner_->Start(port, std::move(work))) return;
  SetBusy(true);
  pb_transfer_->setRange(0, blocks_total_);
  pb_transfer_->setValue(0);
  st_status_->setText(FormatText(Tr(texts::kStatConnecting), port));
}

void TfrmDevo7Transfer::TransferEnded() {
  SetBusy(false);
  emit transferEnded();
  // Fail clears close_pending_, so a failed transfer keeps the dialog open even after a close was
  // asked. Otherwise the dialog closes once the transfer has stopped, if it is still shown and its
  // result is still kCancel.
  if (close_pending_ && result() == kCancel && isVisible()) {
    close_pending_ = false;
    done(kCancel);
  }
}

void TfrmDevo7Transfer::SetBusy(bool busy) {
  // The port box, the names button, backup and restore are locked while busy. Download and upload
  // follow UpdateTransferButtons, which also checks Busy().
  for (QWidget* control :
       std::initializer_list<QWidget*>{cb_port_, btn_get_models_, btn_backup_, btn_restore_}) {
    control->setEnabled(!busy);
  }
  UpdateTransferButtons();
}

void TfrmDevo7Transfer::OnSlotStarted(int slot) {
  ++slots_started_;
  current_slot_ = slot;
  // Starting a slot puts the bar at that slot's first block.
  OnBlocksDone(slot, 0, kBlocksPerRecord);
}

void TfrmDevo7Transfer::OnBlocksDone(int slot, int done, int count) {
  // The bar follows the cable to the end, also while a cancel waits for the slot to finish.
  pb_transfer_->setValue(std::min(blocks_total_, (slots_started_ - 1) * count + done));
  // While a cancel is pending, the status shows what the cancel will wait for, not the block
  // count.
  if (runner_->CancelRequested()) {
    st_status_->setText(CancellingText());
    return;
  }
  st_status_->setText(
      FormatText(writing_ ? Tr(texts::kStatWritingSlot) : Tr(texts::kStatReadingSlot),
                 {QString::number(slot), QString::number(kSlotCount), QString::number(done),
                  QString::number(count)}));
}

// The radio button shows the name the slot holds now.
void TfrmDevo7Transfer::OnSlotSucceeded(int slot, const QString& name) { SetItemName(slot, name); }

void TfrmDevo7Transfer::OnSlotFailed(int slot, link::SlotStage stage, const QString& message) {
  // Failures are only gathered here. The summary or finishing closure reports them.
  failures_.push_back({slot, stage, message});
}

// Close, Escape, closing the window and the finishing closures all end here. While a transfer
// runs, the call only asks for a cancel and marks a close as pending, and TransferEnded completes
// it. Once idle, the port is stored in the settings and the dialog closes.
void TfrmDevo7Transfer::done(int result) {
  if (Busy()) {
    runner_->RequestCancel();
    close_pending_ = true;
    st_status_->setText(CancellingText());
    return;
  }
  config_.WritePort(PortName().toStdString());
  QDialog::done(result);
}

bool ShowTransferDialog(TDevo7Config& config, UserDialogs& dialogs, bool modified,
                        ModelRecord& record) {
  TfrmDevo7Transfer dialog(config, dialogs, modified, record);
  // The result is true only when a download ended with kOk, and only then is the caller's record
  // replaced.
  if (dialog.exec() != TfrmDevo7Transfer::kOk || !dialog.DownloadedRecord()) return false;
  record = *dialog.DownloadedRecord();
  return true;
}

}  // namespace trimwell
