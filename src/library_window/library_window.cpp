// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include "library_window/library_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QStatusBar>
#include <QTableView>
#include <QToolBar>
#include <QUndoCommand>
#include <QUndoStack>
#include <algorithm>

#include "binding/user_dialogs.h"
#include "binding/window_texts.h"
#include "core/atomic_file.h"
#include "core/model_file.h"
#include "library_window/library_history_dialog.h"
#include "library_window/slot_table_model.h"
#include "link/qt_serial_port.h"
#include "link/slot_sync.h"
#include "settings/devo7_config.h"

namespace trimwell {
namespace {

using library::SlotFile;
using Bytes = library::SlotFolder::Bytes;

std::filesystem::path ToPath(const QString& text) { return PathFromText(text.toStdString()); }

// Joins slot numbers with ", ": {3, 7} gives "3, 7".
QString SlotList(const std::vector<int>& numbers_of_slots) {
  QStringList numbers;
  for (const int slot : numbers_of_slots) numbers << QString::number(slot);
  return numbers.join(QStringLiteral(", "));
}

// One change of the folder as an undo step: redo writes the files as they will be, undo as
// they were. Both go through the folder, so each keeps what it replaces in the history too.
class FolderChange : public QUndoCommand {
 public:
  using Files = std::map<int, std::optional<Bytes>>;
  using Apply = std::function<bool(const Files&)>;

  // Each Files map sends a slot to its bytes, or to nullopt to mean the slot has no file. before_
  // and after_ cover the same slots.
  FolderChange(const QString& text, Files before, Files after, Apply apply)
      : QUndoCommand(text),
        before_(std::move(before)),
        after_(std::move(after)),
        apply_(std::move(apply)) {}

  // QUndoStack::push calls redo immediately, and a command that is obsolete after that first redo
  // is deleted by the stack instead of being kept.
  void redo() override {
    // A change the folder refused is dropped from the stack: there is nothing to undo.
    if (!apply_(after_)) setObsolete(true);
  }
  // The result is ignored because apply_ has already shown any error and refreshed the table.
  void undo() override { static_cast<void>(apply_(before_)); }

 private:
  Files before_;
  Files after_;
  Apply apply_;
};

}  // namespace

// Closing only hides the window, so the folder, the undo stack and the transmitter status survive
// a reopen.
TransmitterLibraryWindow::TransmitterLibraryWindow(TDevo7Config& config, UserDialogs& dialogs,
                                                   EditorLink editor, QWidget* parent)
    : QMainWindow(parent, Qt::Window),
      config_(config),
      dialogs_(dialogs),
      editor_(std::move(editor)),
      model_(new SlotTableModel(this)),
      table_(new QTableView(this)),
      undo_(new QUndoStack(this)),
      runner_(new TransferRunner(this)),
      port_(new QComboBox(this)),
      progress_(new QProgressBar(this)),
      folder_label_(new QLabel(this)) {
  setObjectName(QStringLiteral("frmTransmitterLibrary"));
  setWindowTitle(Tr(texts::kLibraryCaption));
  setAttribute(Qt::WA_DeleteOnClose, false);

  table_->setObjectName(QStringLiteral("tvSlots"));
  table_->setAccessibleName(Tr(texts::kLibraryTableName));
  table_->setModel(model_);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  table_->setDragEnabled(true);
  table_->setAcceptDrops(true);
  table_->setDropIndicatorShown(true);
  table_->setDragDropMode(QAbstractItemView::DragDrop);
  table_->setDefaultDropAction(Qt::MoveAction);
  table_->setDragDropOverwriteMode(true);
  table_->verticalHeader()->hide();
  table_->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  table_->horizontalHeader()->setStretchLastSection(true);
  table_->setContextMenuPolicy(Qt::ActionsContextMenu);
  table_->setTabKeyNavigation(false);
  setCentralWidget(table_);

  connect(model_, &SlotTableModel::slotDropped, this,
          [this](int from, int to, bool copy) { copy ? CopyOnto(from, to) : MoveOnto(from, to); });
  connect(model_, &SlotTableModel::fileDropped, this, &TransmitterLibraryWindow::PutFile);
  connect(table_, &QTableView::activated, this, [this] { OpenSlot(); });

  port_->setObjectName(QStringLiteral("cbPort"));
  port_->setEditable(true);
  port_->setAccessibleName(Tr(texts::kLibraryPort));
  port_->setMinimumContentsLength(14);
  // Ports are listed once, at construction. The box is editable, so a port not in the list can
  // still be typed.
  for (const std::string& port : link::QtSerialPort().ListPorts()) {
    port_->addItem(QString::fromStdString(port));
  }
  // The configured port is shown even when it is not among the listed ports.
  port_->setEditText(QString::fromStdString(config_.Port()));

  progress_->setVisible(false);
  progress_->setMaximumWidth(200);
  statusBar()->addWidget(folder_label_, 1);
  statusBar()->addPermanentWidget(progress_);

  // Each slot the runner reports as done advances the bar, whose range RunTransfer set to the
  // planned slot count.
  connect(runner_, &TransferRunner::slotSucceeded, this, [this] {
    ++slots_done_;
    progress_->setValue(slots_done_);
  });
  connect(runner_, &TransferRunner::connectFailed, this,
          [this](const QString& error) { ShowError(error); });
  // When a close came in during a transfer, it is repeated here. closeEvent then finds the runner
  // idle and lets the window close.
  connect(runner_, &TransferRunner::ended, this, [this] {
    progress_->setVisible(false);
    UpdateActions();
    emit transferEnded();
    if (close_pending_) close();
  });

  BuildActions();
  connect(undo_, &QUndoStack::indexChanged, this, [this] { UpdateActions(); });
  connect(table_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          [this] { UpdateActions(); });
  connect(table_->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this] { UpdateActions(); });
  resize(860, 620);
  UpdateActions();
}

TransmitterLibraryWindow::~TransmitterLibraryWindow() {
  // The undo stack clears itself as it goes, after the table it would update is gone.
  disconnect(undo_, nullptr, this, nullptr);
}

// An empty key sequence leaves the action without a shortcut. Each action built here calls a
// member slot that takes no arguments.
void TransmitterLibraryWindow::BuildActions() {
  const auto make = [this](TextId text, const QString& name, const QKeySequence& keys,
                           void (TransmitterLibraryWindow::*slot)()) {
    auto* action = new QAction(Tr(text), this);
    action->setObjectName(name);
    if (!keys.isEmpty()) action->setShortcut(keys);
    connect(action, &QAction::triggered, this, slot);
    return action;
  };
  open_ = make(texts::kLibraryOpen, QStringLiteral("acOpenSlot"), QKeySequence::Open,
               &TransmitterLibraryWindow::OpenSlot);
  compare_editor_ =
      make(texts::kLibraryCompareEditor, QStringLiteral("acCompareEditor"),
           QKeySequence(Qt::CTRL | Qt::Key_E), &TransmitterLibraryWindow::CompareWithEditor);
  compare_slots_ =
      make(texts::kLibraryCompareSlots, QStringLiteral("acCompareSlots"),
           QKeySequence(Qt::CTRL | Qt::Key_D), &TransmitterLibraryWindow::CompareSlots);
  put_editor_ = make(texts::kLibraryPutEditor, QStringLiteral("acPutEditor"),
                     QKeySequence(Qt::CTRL | Qt::Key_M), &TransmitterLibraryWindow::PutEditorModel);
  copy_ = make(texts::kLibraryCopy, QStringLiteral("acCopySlot"), QKeySequence::Copy,
               &TransmitterLibraryWindow::CopySlot);
  paste_ = make(texts::kLibraryPaste, QStringLiteral("acPasteSlot"), QKeySequence::Paste,
                &TransmitterLibraryWindow::PasteSlot);
  move_up_ = new QAction(Tr(texts::kLibraryMoveUp), this);
  move_up_->setObjectName(QStringLiteral("acMoveUp"));
  move_up_->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Up));
  connect(move_up_, &QAction::triggered, this, [this] { MoveSlot(-1); });
  move_down_ = new QAction(Tr(texts::kLibraryMoveDown), this);
  move_down_->setObjectName(QStringLiteral("acMoveDown"));
  move_down_->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Down));
  connect(move_down_, &QAction::triggered, this, [this] { MoveSlot(1); });
  // Actions created by the stack enable themselves and update their text from the command at the
  // stack's current index.
  QAction* undo = undo_->createUndoAction(this, Tr(texts::kLibraryUndo));
  undo->setObjectName(QStringLiteral("acUndo"));
  undo->setShortcut(QKeySequence::Undo);
  QAction* redo = undo_->createRedoAction(this, Tr(texts::kLibraryRedo));
  redo->setObjectName(QStringLiteral("acRedo"));
  redo->setShortcut(QKeySequence::Redo);
  QAction* folder = make(texts::kLibraryChooseFolder, QStringLiteral("acChooseFolder"),
                         QKeySequence(), &TransmitterLibraryWindow::ChooseFolder);
  history_ = make(texts::kLibraryHistory, QStringLiteral("acHistory"),
                  QKeySequence(Qt::CTRL | Qt::Key_H), &TransmitterLibraryWindow::ShowHistory);
  auto* close_window = new QAction(Tr(texts::kLibraryClose), this);
  close_window->setShortcut(QKeySequence::Close);
  connect(close_window, &QAction::triggered, this, &QWidget::close);
  read_ = make(texts::kLibraryRead, QStringLiteral("acReadTransmitter"), QKeySequence(Qt::Key_F5),
               &TransmitterLibraryWindow::ReadTransmitter);
  write_ =
      make(texts::kLibraryWrite, QStringLiteral("acWriteChanges"),
           QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_U), &TransmitterLibraryWindow::WriteChanges);
  pull_ =
      make(texts::kLibraryPull, QStringLiteral("acPull"),
           QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D), &TransmitterLibraryWindow::PullChanges);
  cancel_ = new QAction(Tr(texts::kLibraryCancel), this);
  cancel_->setObjectName(QStringLiteral("acCancelTransfer"));
  cancel_->setShortcut(QKeySequence(Qt::Key_Escape));
  // Cancel goes straight to the runner. The runner's ended signal then restores the actions.
  connect(cancel_, &QAction::triggered, runner_, &TransferRunner::RequestCancel);

  QMenu* library = menuBar()->addMenu(Tr(texts::kLibraryMenu));
  library->addActions({open_, compare_editor_, compare_slots_, put_editor_});
  library->addSeparator();
  library->addActions({copy_, paste_, move_up_, move_down_});
  library->addSeparator();
  library->addActions({undo, redo});
  library->addSeparator();
  library->addActions({folder, history_});
  library->addSeparator();
  library->addAction(close_window);
  QMenu* transmitter = menuBar()->addMenu(Tr(texts::kLibraryTransmitterMenu));
  transmitter->addActions({read_, write_, pull_, cancel_});

  QToolBar* bar = addToolBar(Tr(texts::kLibraryMenu).remove(QLatin1Char('&')));
  bar->setObjectName(QStringLiteral("tbLibrary"));
  bar->addActions({open_, compare_editor_, compare_slots_, put_editor_});
  bar->addSeparator();
  bar->addActions({undo, redo});
  bar->addSeparator();
  bar->addAction(history_);
  addToolBarBreak();
  QToolBar* link = addToolBar(Tr(texts::kLibraryTransmitterMenu).remove(QLatin1Char('&')));
  link->setObjectName(QStringLiteral("tbTransmitter"));
  auto* port_label = new QLabel(Tr(texts::kLibraryPort) + QLatin1Char(' '), link);
  port_label->setBuddy(port_);
  link->addWidget(port_label);
  link->addWidget(port_);
  link->addActions({read_, write_, pull_, cancel_});

  // With ActionsContextMenu, these actions and separators make up the table's right-click menu, in
  // this order.
  table_->addActions({open_, compare_editor_, compare_slots_, put_editor_});
  auto* separator = new QAction(this);
  separator->setSeparator(true);
  table_->addAction(separator);
  table_->addActions({copy_, paste_, move_up_, move_down_});
  auto* separator2 = new QAction(this);
  separator2->setSeparator(true);
  table_->addAction(separator2);
  table_->addAction(history_);
  auto* separator3 = new QAction(this);
  separator3->setSeparator(true);
  table_->addAction(separator3);
  table_->addActions({read_, write_, pull_});
}

// slot is the 1-based current row, or 0 for none. A move needs neither the slot nor its neighbour
// to be damaged, though either may be missing, matching what MoveOnto accepts. Paste needs a
// remembered slot other than the current one. Write and pull need a completed transmitter read.
void TransmitterLibraryWindow::UpdateActions() {
  const bool has_folder = folder_ != nullptr;
  const bool busy = Busy();
  const int slot = CurrentSlot();
  const bool exists = slot > 0 && model_->File(slot).state != SlotFile::State::kMissing;
  const bool sound = slot > 0 && model_->File(slot).IsSound();
  open_->setEnabled(exists);
  compare_editor_->setEnabled(sound);
  compare_slots_->setEnabled(SelectedSlots().size() >= 2);
  put_editor_->setEnabled(has_folder && slot > 0);
  copy_->setEnabled(sound);
  paste_->setEnabled(has_folder && slot > 0 && copied_slot_ && *copied_slot_ != slot);
  move_up_->setEnabled(has_folder && slot > 1 &&
                       model_->File(slot).state != SlotFile::State::kDamaged &&
                       model_->File(slot - 1).state != SlotFile::State::kDamaged);
  move_down_->setEnabled(has_folder && slot > 0 && slot < library::kSlotCount &&
                         model_->File(slot).state != SlotFile::State::kDamaged &&
                         model_->File(slot + 1).state != SlotFile::State::kDamaged);
  history_->setEnabled(has_folder);
  read_->setEnabled(has_folder && !busy);
  write_->setEnabled(has_folder && !busy && model_->TransmitterRead());
  pull_->setEnabled(has_folder && !busy && model_->TransmitterRead());
  cancel_->setEnabled(busy);
  port_->setEnabled(!busy);
}

bool TransmitterLibraryWindow::Busy() const { return runner_->Running(); }

QString TransmitterLibraryWindow::Folder() const {
  return folder_ ? QString::fromStdString(PathText(folder_->Path())) : QString();
}

// A folder that does not exist is created only after the user confirms. Switching folders clears
// the undo stack, because its commands write through folder_, which now points at the new folder.
// It also forgets the copied slot and saves the folder to the configuration.
bool TransmitterLibraryWindow::SetFolder(const QString& folder) {
  std::error_code error;
  if (!std::filesystem::is_directory(ToPath(folder), error)) {
    if (!dialogs_.Confirm(Tr(texts::kLibraryFolderCaption),
                          FormatText(Tr(texts::kLibraryMakeFolder), folder))) {
      return false;
    }
    std::filesystem::create_directories(ToPath(folder), error);
    if (error) {
      ShowError(folder + QStringLiteral(": ") + QString::fromStdString(error.message()));
      return false;
    }
  }
  folder_ = std::make_unique<library::SlotFolder>(ToPath(folder));
  undo_->clear();
  copied_slot_.reset();
  model_->SetFolder(folder_.get());
  folder_label_->setText(QDir::toNativeSeparators(folder));
  config_.WriteLibraryFolder(folder.toStdString());
  // A current row is needed for the slot actions, so slot 1 becomes current when none is.
  if (!table_->currentIndex().isValid()) table_->setCurrentIndex(model_->index(0, 0));
  UpdateActions();
  return true;
}

// A remembered folder that still exists is used without asking. Otherwise the user chooses a
// folder, starting from the remembered one. The result is true only when a folder is in use.
bool TransmitterLibraryWindow::ChooseFolderIfNone() {
  if (folder_) return true;
  const QString remembered = QString::fromStdString(config_.LibraryFolder());
  std::error_code error;
  if (!remembered.isEmpty() && std::filesystem::is_directory(ToPath(remembered), error)) {
    return SetFolder(remembered);
  }
  const std::optional<QString> chosen =
      dialogs_.ChooseFolder(Tr(texts::kLibraryFolderCaption), remembered);
  return chosen && SetFolder(*chosen);
}

// Ignored during a transfer, so the folder cannot change under a running transfer.
void TransmitterLibraryWindow::ChooseFolder() {
  if (Busy()) return;
  const std::optional<QString> chosen =
      dialogs_.ChooseFolder(Tr(texts::kLibraryFolderCaption), Folder());
  if (chosen) SetFolder(*chosen);
}

// Row 0 is slot 1. A result of 0 means no row is current.
int TransmitterLibraryWindow::CurrentSlot() const {
  const QModelIndex current = table_->currentIndex();
  return current.isValid() ? current.row() + 1 : 0;
}

// Returns the selected slots in ascending order, whatever order they were selected in.
std::vector<int> TransmitterLibraryWindow::SelectedSlots() const {
  std::vector<int> selected;
  for (const QModelIndex& row : table_->selectionModel()->selectedRows()) {
    selected.push_back(row.row() + 1);
  }
  std::sort(selected.begin(), selected.end());
  return selected;
}

// Requires folder_; callers check it or reach here only from a slot that the folder's model
// reports.
QString TransmitterLibraryWindow::SlotPath(int slot) const {
  return QString::fromStdString(PathText(folder_->SlotPath(slot)));
}

void TransmitterLibraryWindow::ShowError(const QString& text) {
  dialogs_.ShowError(Tr(texts::kLibraryCaption), text);
}

// Records the current bytes of every slot that after names, with nullopt for slots without a file,
// so undo can put each file back or remove it. If that read fails, nothing is pushed. Pushing runs
// the first write at once. The table is refreshed even when the write fails, so it shows what is
// really on disk.
void TransmitterLibraryWindow::Change(const QString& text, const Files& after) {
  Files before;
  try {
    for (const auto& [slot, bytes] : after) before.emplace(slot, folder_->FileBytes(slot));
  } catch (const FileError& error) {
    ShowError(QString::fromStdString(error.what()));
    return;
  }
  undo_->push(new FolderChange(text, before, after, [this](const Files& files) {
    bool written = true;
    try {
      folder_->WriteFiles(files);
    } catch (const std::exception& error) {
      ShowError(QString::fromStdString(error.what()));
      written = false;
    }
    model_->Refresh();
    UpdateActions();
    return written;
  }));
}

void TransmitterLibraryWindow::OpenSlot() {
  const int slot = CurrentSlot();
  if (slot == 0 || model_->File(slot).state == SlotFile::State::kMissing) return;
  editor_.open(SlotPath(slot));
}

void TransmitterLibraryWindow::CompareWithEditor() {
  const int slot = CurrentSlot();
  if (slot == 0 || !model_->File(slot).IsSound()) return;
  editor_.compare({SlotPath(slot)});
}

void TransmitterLibraryWindow::CompareSlots() {
  QStringList files;
  for (const int slot : SelectedSlots()) {
    if (model_->File(slot).IsSound()) files << SlotPath(slot);
  }
  if (files.size() >= 2) editor_.compare(files);
}

void TransmitterLibraryWindow::PutEditorModel() {
  const int slot = CurrentSlot();
  if (!folder_ || slot == 0) return;
  // Takes the editor's current record and puts it into the current slot as one undoable step.
  const ModelRecord record = editor_.record();
  Change(FormatText(Tr(texts::kLibraryUndoPut), QString::number(slot)),
         {{slot, Bytes(record.begin(), record.end())}});
}

// Only a file that loads as a model file is put into the slot. A dropped file that does not load
// is reported and leaves the folder unchanged.
void TransmitterLibraryWindow::PutFile(const QString& file, int slot) {
  if (!folder_) return;
  ModelRecord record{};
  try {
    const LoadResult result = LoadModelFile(record, ToPath(file));
    if (result != LoadResult::Loaded) {
      ShowError(file + QStringLiteral(": ") +
                QString::fromStdString(LoadResultText(result, file.toStdString())));
      return;
    }
  } catch (const FileError& error) {
    ShowError(QString::fromStdString(error.what()));
    return;
  }
  Change(FormatText(Tr(texts::kLibraryUndoPut), QString::number(slot)),
         {{slot, Bytes(record.begin(), record.end())}});
}

// A move is a swap: to receives from's bytes and from receives to's. A missing side becomes
// nullopt, so its partner's file is removed. For example, slot 3 with a file moved onto an empty
// slot 4 leaves 4 with the file and 3 with none. A damaged slot on either side stops the move.
void TransmitterLibraryWindow::MoveOnto(int from, int to) {
  if (!folder_ || from == to) return;
  for (const int slot : {from, to}) {
    const SlotFile file = folder_->Read(slot);
    if (file.state == SlotFile::State::kDamaged) {
      ShowError(QString::fromStdString(file.fault));
      return;
    }
  }
  try {
    // FileBytes throws FileError for a slot that is not a regular file or is too large.
    Change(FormatText(Tr(texts::kLibraryUndoMove), {QString::number(from), QString::number(to)}),
           {{to, folder_->FileBytes(from)}, {from, folder_->FileBytes(to)}});
  } catch (const FileError& error) {
    ShowError(QString::fromStdString(error.what()));
  }
}

// A missing source is silently ignored, and a damaged one shows its fault. The target receives the
// bytes of the parsed record.
void TransmitterLibraryWindow::CopyOnto(int from, int to) {
  if (!folder_ || from == to) return;
  const SlotFile file = folder_->Read(from);
  if (!file.IsSound()) {
    if (file.state == SlotFile::State::kDamaged) ShowError(QString::fromStdString(file.fault));
    return;
  }
  Change(FormatText(Tr(texts::kLibraryUndoCopy), {QString::number(from), QString::number(to)}),
         {{to, Bytes(file.record->begin(), file.record->end())}});
}

// Remembers only the slot number, so a later paste copies whatever that slot holds at that moment.
void TransmitterLibraryWindow::CopySlot() {
  const int slot = CurrentSlot();
  if (slot > 0 && model_->File(slot).IsSound()) copied_slot_ = slot;
  UpdateActions();
}

void TransmitterLibraryWindow::PasteSlot() {
  const int slot = CurrentSlot();
  if (copied_slot_ && slot > 0) CopyOnto(*copied_slot_, slot);
}

// A step of -1 from slot 1, or +1 from slot kSlotCount, falls outside 1..kSlotCount and does
// nothing.
void TransmitterLibraryWindow::MoveSlot(int step) {
  const int slot = CurrentSlot();
  const int other = slot + step;
  if (slot == 0 || other < 1 || other > library::kSlotCount) return;
  MoveOnto(slot, other);
  // The selection follows the model, so Alt+Down pressed again moves it further.
  table_->setCurrentIndex(model_->index(other - 1, table_->currentIndex().column()));
}

// The typed port is saved even when Start fails. The progress bar is shown and the actions updated
// only for a transfer that actually started.
void TransmitterLibraryWindow::RunTransfer(int slot_count, TransferRunner::Work work) {
  config_.WritePort(port_->currentText().toStdString());
  slots_done_ = 0;
  progress_->setRange(0, slot_count);
  progress_->setValue(0);
  if (!runner_->Start(port_->currentText(), std::move(work))) return;
  progress_->setVisible(true);
  UpdateActions();
}

void TransmitterLibraryWindow::ReadTransmitter() {
  if (!folder_ || Busy()) return;
  // The work gets its own SlotFolder on the same path instead of using folder_.
  const library::SlotFolder folder(folder_->Path());
  RunTransfer(library::kSlotCount, [this, folder](link::TUP02Tool& tool,
                                                  link::SlotObserver& observer) {
    link::StatusOutcome outcome = link::ReadStatus(tool, folder, {}, observer);
    // The work's result is a function that holds the outcome and applies it to the window.
    return std::function<void()>([this, outcome = std::move(outcome)] {
      if (outcome.complete) {
        model_->SetTransmitter(outcome.status);
        // Counts the slots whose folder file differs from the transmitter and those missing from
        // the folder; the status message reports both counts.
        int differ = 0;
        int missing = 0;
        for (const link::SlotStatus& slot : outcome.status) {
          const link::Comparison comparison =
              link::Compare(model_->File(slot.slot), slot.transmitter);
          differ += comparison == link::Comparison::kDiffers ? 1 : 0;
          missing += comparison == link::Comparison::kMissing ? 1 : 0;
        }
        statusBar()->showMessage(FormatText(Tr(texts::kLibraryStatusRead),
                                            {QString::number(differ), QString::number(missing)}));
      } else if (outcome.cancelled) {
        statusBar()->showMessage(Tr(texts::kErrCancelled));
      } else {
        ShowError(QString::fromStdString(outcome.error));
      }
    });
  });
}

// Sends folder records to the transmitter. It requires an earlier read, takes its slots from
// PushPlan, and asks for confirmation with one line per planned slot giving the folder name and
// the transmitter name, or "damaged".
void TransmitterLibraryWindow::WriteChanges() {
  if (!folder_ || Busy()) return;
  if (!model_->TransmitterRead()) {
    dialogs_.ShowInformation(Tr(texts::kLibraryCaption), Tr(texts::kLibraryReadFirst));
    return;
  }
  const std::vector<link::SlotStatus> status = model_->Status();
  const std::vector<int> plan = link::PushPlan(status);
  if (plan.empty()) {
    dialogs_.ShowInformation(Tr(texts::kLibraryCaption), Tr(texts::kLibraryNothingToWrite));
    return;
  }
  QStringList lines;
  for (const link::SlotStatus& slot : status) {
    if (std::find(plan.begin(), plan.end(), slot.slot) == plan.end()) continue;
    lines << FormatText(Tr(texts::kLibraryReplaceLine),
                        {QString::number(slot.slot), QString::fromStdString(slot.folder.name),
                         slot.transmitter ? QString::fromStdString(slot.TransmitterName())
                                          : Tr(texts::kLibraryDamaged)});
  }
  if (!dialogs_.Confirm(Tr(texts::kLibraryCaption),
                        FormatText(Tr(texts::kLibraryWriteQuestion), lines.join('\n')))) {
    return;
  }
  library::SlotFolder folder(folder_->Path());
  RunTransfer(static_cast<int>(plan.size()), [this, folder, status, plan](
                                                 link::TUP02Tool& tool,
                                                 link::SlotObserver& observer) mutable {
    const link::SyncOutcome outcome = link::Push(tool, folder, status, plan, observer);
    return std::function<void()>([this, outcome, status, plan] {
      std::map<int, ModelRecord> written;
      std::vector<int> done;
      for (const auto& [slot, name] : outcome.done) {
        done.push_back(slot);
        for (const link::SlotStatus& s : status) {
          // The record recorded as written is the folder record from the status that was sent.
          if (s.slot == slot) written.emplace(slot, *s.folder.record);
        }
      }
      model_->TransmitterWrote(written);
      if (outcome.error.empty() && !outcome.cancelled) {
        statusBar()->showMessage(FormatText(Tr(texts::kLibraryStatusWritten), SlotList(done)));
        return;
      }
      // The first done.size() slots of the plan are taken as done and the rest as left. For
      // example, plan {2, 5, 9} with one slot done leaves {5, 9}.
      const std::vector<int> left(plan.begin() + static_cast<std::ptrdiff_t>(done.size()),
                                  plan.end());
      ShowError(FormatText(
          Tr(texts::kLibraryStopped),
          {done.empty() ? Tr(texts::kLibraryNothing) : SlotList(done), SlotList(left),
           outcome.cancelled ? Tr(texts::kErrCancelled) : QString::fromStdString(outcome.error)}));
    });
  });
}

// Uses the transmitter records from the last read, with no new transfer. It writes them through
// Change, so the pull can be undone and the files it replaces are kept in the history.
void TransmitterLibraryWindow::PullChanges() {
  if (!folder_ || Busy()) return;
  if (!model_->TransmitterRead()) {
    dialogs_.ShowInformation(Tr(texts::kLibraryCaption), Tr(texts::kLibraryReadFirst));
    return;
  }
  const std::vector<link::SlotStatus> status = model_->Status();
  const std::vector<int> plan = link::PullPlan(status);
  if (plan.empty()) {
    dialogs_.ShowInformation(Tr(texts::kLibraryCaption), Tr(texts::kLibraryNothingToPull));
    return;
  }
  QStringList lines;
  Files after;
  for (const link::SlotStatus& slot : status) {
    if (std::find(plan.begin(), plan.end(), slot.slot) == plan.end()) continue;
    const QString taken = QString::fromStdString(slot.TransmitterName());
    // A slot with no folder file is listed as new; any other slot is listed as replaced, naming
    // either the folder record or "damaged".
    if (slot.folder.state == SlotFile::State::kMissing) {
      lines << FormatText(Tr(texts::kLibraryNewLine), {QString::number(slot.slot), taken});
    } else {
      lines << FormatText(Tr(texts::kLibraryReplaceLine),
                          {QString::number(slot.slot), taken,
                           slot.folder.IsSound() ? QString::fromStdString(slot.folder.name)
                                                 : Tr(texts::kLibraryDamaged)});
    }
    after.emplace(slot.slot, Bytes(slot.transmitter->begin(), slot.transmitter->end()));
  }
  if (!dialogs_.Confirm(Tr(texts::kLibraryCaption),
                        FormatText(Tr(texts::kLibraryPullQuestion), lines.join('\n')))) {
    return;
  }
  Change(Tr(texts::kLibraryUndoPull), after);
}

// The history is read once, when the dialog opens. ShowOver is restored to its previous widget
// after the modal loop ends.
void TransmitterLibraryWindow::ShowHistory() {
  if (!folder_) return;
  LibraryHistoryDialog dialog(
      folder_->History(), [this](const library::HistoryEntry& entry) { return RestoreKept(entry); },
      this);
  QWidget* previous = dialogs_.ShowOver(&dialog);
  dialog.exec();
  dialogs_.ShowOver(previous);
}

// Goes through Change instead of SlotFolder::Restore, so the restore is an undoable step. Returns
// true once the kept file has loaded and the change has been pushed.
bool TransmitterLibraryWindow::RestoreKept(const library::HistoryEntry& entry) {
  ModelRecord record{};
  try {
    // A kept record that is damaged stays where it is: it is never written anywhere.
    const LoadResult result = LoadModelFile(record, entry.file);
    if (result != LoadResult::Loaded) {
      const QString file = QString::fromStdString(PathText(entry.file));
      ShowError(file + QStringLiteral(": ") +
                QString::fromStdString(LoadResultText(result, PathText(entry.file))));
      return false;
    }
  } catch (const FileError& error) {
    ShowError(QString::fromStdString(error.what()));
    return false;
  }
  Change(FormatText(Tr(texts::kLibraryUndoRestore), QString::number(entry.slot)),
         {{entry.slot, Bytes(record.begin(), record.end())}});
  return true;
}

void TransmitterLibraryWindow::closeEvent(QCloseEvent* event) {
  if (Busy()) {
    // The transfer is cancelled first; the window closes once it has ended.
    close_pending_ = true;
    runner_->RequestCancel();
    event->ignore();
    return;
  }
  // Clears the pending flag so a later close of a reopened window is not repeated when a transfer
  // ends.
  close_pending_ = false;
  QMainWindow::closeEvent(event);
}

}  // namespace trimwell
