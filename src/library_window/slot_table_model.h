// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#ifndef TRIMWELL_LIBRARY_WINDOW_SLOT_TABLE_MODEL_H_
#define TRIMWELL_LIBRARY_WINDOW_SLOT_TABLE_MODEL_H_

#include <QAbstractTableModel>
#include <QStringList>
#include <map>
#include <optional>
#include <vector>

#include "library/slot_folder.h"
#include "link/slot_sync.h"

namespace trimwell {

// The fifteen slots of a library folder as rows: number, name, type, and once the transmitter
// has been read, its name for the slot and how the two compare. A row is dragged onto another
// to move it there (the two swap) or, with the copy action, to copy it; a model file dropped
// from the file manager onto a row is put into that slot. The model never changes the folder
// itself: it asks, and the window makes the change as an undoable step.
class SlotTableModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  enum Column { kSlot, kName, kType, kTransmitter, kState, kColumnCount };

  explicit SlotTableModel(QObject* parent = nullptr);

  // Reads the folder's files again (and compares them with what was read from the
  // transmitter, if anything).
  void SetFolder(const library::SlotFolder* folder);
  void Refresh();

  // What the transmitter held when it was last read; nothing forgets it.
  void SetTransmitter(const std::vector<link::SlotStatus>& status);
  void ForgetTransmitter();
  // After a push: the transmitter now holds these records.
  void TransmitterWrote(const std::map<int, ModelRecord>& records);

  [[nodiscard]] const library::SlotFile& File(int slot) const;
  [[nodiscard]] bool TransmitterRead() const { return !transmitter_.empty(); }
  // The slots as a push or pull would see them now, with the folder as it is.
  [[nodiscard]] std::vector<link::SlotStatus> Status() const;

  [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
  [[nodiscard]] int columnCount(const QModelIndex& parent = {}) const override;
  [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
  [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation,
                                    int role) const override;
  [[nodiscard]] Qt::ItemFlags flags(const QModelIndex& index) const override;
  [[nodiscard]] QStringList mimeTypes() const override;
  [[nodiscard]] QMimeData* mimeData(const QModelIndexList& indexes) const override;
  [[nodiscard]] Qt::DropActions supportedDropActions() const override;
  [[nodiscard]] Qt::DropActions supportedDragActions() const override;
  bool canDropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                       const QModelIndex& parent) const override;
  bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                    const QModelIndex& parent) override;

  static constexpr char kSlotMimeType[] = "application/x-trimwell-slot";

 signals:
  void slotDropped(int from, int to, bool copy);
  void fileDropped(const QString& file, int slot);

 private:
  struct TransmitterSlot {
    std::optional<ModelRecord> record;    // sound only
    std::optional<ModelRecord> received;  // as it came
    QString fault;
  };

  [[nodiscard]] QString StateText(int slot) const;
  [[nodiscard]] static int TargetSlot(int row, const QModelIndex& parent);

  const library::SlotFolder* folder_ = nullptr;
  std::vector<library::SlotFile> files_;
  std::map<int, TransmitterSlot> transmitter_;
};

}  // namespace trimwell

#endif  // TRIMWELL_LIBRARY_WINDOW_SLOT_TABLE_MODEL_H_
