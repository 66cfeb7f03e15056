// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#ifndef TRIMWELL_LIBRARY_WINDOW_LIBRARY_WINDOW_H_
#define TRIMWELL_LIBRARY_WINDOW_LIBRARY_WINDOW_H_

#include <QMainWindow>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "core/model_record.h"
#include "library/slot_folder.h"
#include "transfer/transfer_runner.h"

class QAction;
class QComboBox;
class QLabel;
class QProgressBar;
class QTableView;
class QUndoStack;

namespace trimwell {

class SlotTableModel;
class TDevo7Config;
class UserDialogs;

// The transmitter's fifteen slots as a library folder, in a window of its own beside the editor:
// open a slot in the editor, compare slots, rearrange them (each change one undoable step that
// keeps what it replaces under the folder's history), read the transmitter, and write back only
// what differs. The window asks and reports through the editor's dialogs, and reaches the editor
// only through the editor link.
class TransmitterLibraryWindow : public QMainWindow {
  Q_OBJECT

 public:
  struct EditorLink {
    // The editor's model as its controls hold it, with its checksum.
    std::function<ModelRecord()> record;
    // Opens a model file in the editor, asking first when it holds unsaved changes.
    std::function<void(const QString& file)> open;
    // Shows these model files in the List view as comparisons.
    std::function<void(const QStringList& files)> compare;
  };

  TransmitterLibraryWindow(TDevo7Config& config, UserDialogs& dialogs, EditorLink editor,
                           QWidget* parent = nullptr);
  ~TransmitterLibraryWindow() override;

  // The folder shown; the configuration remembers it. False when the user declined to make it.
  bool SetFolder(const QString& folder);
  // The remembered folder, or the user's choice when there is none.
  bool ChooseFolderIfNone();
  [[nodiscard]] QString Folder() const;
  [[nodiscard]] bool Busy() const;

  void OpenSlot();
  void CompareWithEditor();
  void CompareSlots();
  void PutEditorModel();
  void CopySlot();
  void PasteSlot();
  void MoveSlot(int step);
  void ChooseFolder();
  void ShowHistory();
  void ReadTransmitter();
  void WriteChanges();
  void PullChanges();

  // The changes as the drag and drop of rows makes them.
  void MoveOnto(int from, int to);
  void CopyOnto(int from, int to);
  void PutFile(const QString& file, int slot);
  // Puts a record the history kept back into its slot, as an undoable change.
  bool RestoreKept(const library::HistoryEntry& entry);

  [[nodiscard]] QUndoStack& UndoStack() { return *undo_; }
  [[nodiscard]] QTableView& Table() { return *table_; }
  [[nodiscard]] SlotTableModel& Model() { return *model_; }

 signals:
  // A transfer with the transmitter has ended and its outcome has been shown.
  void transferEnded();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  using Files = std::map<int, std::optional<library::SlotFolder::Bytes>>;

  void BuildActions();
  void UpdateActions();
  // One undoable change of the folder: the files as they are before and as they will be.
  void Change(const QString& text, const Files& after);
  [[nodiscard]] std::vector<int> SelectedSlots() const;
  [[nodiscard]] int CurrentSlot() const;
  [[nodiscard]] QString SlotPath(int slot) const;
  void ShowError(const QString& text);
  void RunTransfer(int slot_count, TransferRunner::Work work);

  TDevo7Config& config_;
  UserDialogs& dialogs_;
  EditorLink editor_;
  std::unique_ptr<library::SlotFolder> folder_;
  SlotTableModel* model_;
  QTableView* table_;
  QUndoStack* undo_;
  TransferRunner* runner_;
  QComboBox* port_;
  QProgressBar* progress_;
  QLabel* folder_label_;
  std::optional<int> copied_slot_;
  int slots_done_ = 0;
  bool close_pending_ = false;

  QAction* open_ = nullptr;
  QAction* compare_editor_ = nullptr;
  QAction* compare_slots_ = nullptr;
  QAction* put_editor_ = nullptr;
  QAction* copy_ = nullptr;
  QAction* paste_ = nullptr;
  QAction* move_up_ = nullptr;
  QAction* move_down_ = nullptr;
  QAction* history_ = nullptr;
  QAction* read_ = nullptr;
  QAction* write_ = nullptr;
  QAction* pull_ = nullptr;
  QAction* cancel_ = nullptr;
};

}  // namespace trimwell

#endif  // TRIMWELL_LIBRARY_WINDOW_LIBRARY_WINDOW_H_
