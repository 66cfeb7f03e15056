// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include "library_window/slot_table_model.h"

#include <QMimeData>
#include <QUrl>

#include "binding/window_texts.h"

namespace trimwell {

using library::SlotFile;

// Every row exists before any folder is set: files_ holds one entry per slot, and entry slot-1 is
// tagged with its slot number, so File(slot) and row+1 always meet on the same entry.
SlotTableModel::SlotTableModel(QObject* parent) : QAbstractTableModel(parent) {
  files_.resize(library::kSlotCount);
  for (int slot = 1; slot <= library::kSlotCount; ++slot) files_[slot - 1].slot = slot;
}

// Transmitter readings are dropped, so the Transmitter and State columns stay empty for the new
// folder until SetTransmitter or TransmitterWrote fills them again.
void SlotTableModel::SetFolder(const library::SlotFolder* folder) {
  folder_ = folder;
  transmitter_.clear();
  Refresh();
}

// With no folder the placeholder entries stay. The row count never changes, so one dataChanged
// over the whole grid is enough and no model reset is needed.
void SlotTableModel::Refresh() {
  if (folder_ != nullptr) files_ = folder_->ReadAll();
  emit dataChanged(index(0, 0), index(library::kSlotCount - 1, kColumnCount - 1));
}

// The new readings replace the old ones entirely. A slot absent from status shows no transmitter
// name or state, and when a slot appears twice the later entry wins.
void SlotTableModel::SetTransmitter(const std::vector<link::SlotStatus>& status) {
  transmitter_.clear();
  for (const link::SlotStatus& slot : status) {
    transmitter_[slot.slot] = {slot.transmitter, slot.received,
                               QString::fromStdString(slot.transmitter_fault)};
  }
  Refresh();
}

void SlotTableModel::ForgetTransmitter() {
  transmitter_.clear();
  Refresh();
}

// A slot just written counts as read back unchanged: the record fills both record and received
// with no fault, while readings for the other slots are kept.
void SlotTableModel::TransmitterWrote(const std::map<int, ModelRecord>& records) {
  for (const auto& [slot, record] : records) transmitter_[slot] = {record, record, {}};
  Refresh();
}

// Slots are 1-based; at() throws std::out_of_range for anything outside 1..kSlotCount.
const SlotFile& SlotTableModel::File(int slot) const { return files_.at(slot - 1); }

// Only slots with a transmitter reading are listed, each compared afresh against the folder file
// as it is now, so a later folder change shows up here.
std::vector<link::SlotStatus> SlotTableModel::Status() const {
  std::vector<link::SlotStatus> status;
  for (const auto& [slot, transmitter] : transmitter_) {
    link::SlotStatus s;
    s.slot = slot;
    s.folder = File(slot);
    s.transmitter = transmitter.record;
    s.received = transmitter.received;
    s.transmitter_fault = transmitter.fault.toStdString();
    s.comparison = link::Compare(s.folder, s.transmitter);
    status.push_back(std::move(s));
  }
  return status;
}

int SlotTableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : library::kSlotCount;
}

int SlotTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kColumnCount;
}

// An empty text means the transmitter was not read for this slot. The return after the switch
// covers a Comparison value none of the cases name.
QString SlotTableModel::StateText(int slot) const {
  const auto found = transmitter_.find(slot);
  if (found == transmitter_.end()) return {};
  switch (link::Compare(File(slot), found->second.record)) {
    case link::Comparison::kSame:
      return Tr(texts::kLibraryStateSame);
    case link::Comparison::kDiffers:
      return Tr(texts::kLibraryStateDiffers);
    case link::Comparison::kMissing:
      return Tr(texts::kLibraryStateMissing);
  }
  return {};
}

// Row r shows slot r+1. Tooltips come first: the fault text for a damaged file under Name and
// Type, and the transmitter's fault when its record is empty. Apart from the alignment of the slot
// column, only display and accessible text return anything.
QVariant SlotTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const int slot = index.row() + 1;
  const SlotFile& file = File(slot);
  if (role == Qt::ToolTipRole && file.state == SlotFile::State::kDamaged &&
      (index.column() == kName || index.column() == kType)) {
    return QString::fromStdString(file.fault);
  }
  if (role == Qt::ToolTipRole && index.column() == kTransmitter) {
    const auto found = transmitter_.find(slot);
    if (found != transmitter_.end() && !found->second.record) return found->second.fault;
  }
  if (role == Qt::TextAlignmentRole && index.column() == kSlot) {
    return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
  }
  if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole) return {};
  switch (index.column()) {
    case kSlot:
      return slot;
    case kName:
      if (file.state == SlotFile::State::kDamaged) return Tr(texts::kLibraryDamaged);
      return QString::fromStdString(file.name);
    case kType:
      if (!file.IsSound()) return QString();
      // Only sound files get a type; any ModelType other than Heli reads as Aero.
      return file.type == ModelType::Heli ? QStringLiteral("Heli") : QStringLiteral("Aero");
    case kTransmitter: {
      const auto found = transmitter_.find(slot);
      if (found == transmitter_.end()) return QString();
      if (!found->second.record) return Tr(texts::kLibraryDamaged);
      return QString::fromStdString(library::SlotNameOf(*found->second.record));
    }
    case kState:
      return StateText(slot);
  }
  return {};
}

QVariant SlotTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  static constexpr TextId kHeadings[] = {
      texts::kLibraryColumnSlot, texts::kLibraryColumnName, texts::kLibraryColumnType,
      texts::kLibraryColumnTransmitter, texts::kLibraryColumnState};
  // An out-of-range section yields an empty QVariant rather than indexing past kHeadings.
  return section >= 0 && section < kColumnCount ? Tr(kHeadings[section]) : QVariant();
}

// An invalid index is the empty area of the view, which takes drops but cannot be selected or
// dragged. A missing slot can be dragged as well.
Qt::ItemFlags SlotTableModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::ItemIsDropEnabled;
  Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsDropEnabled;
  // Only a sound record leaves its slot: a damaged one is never written anywhere.
  if (File(index.row() + 1).IsSound() || File(index.row() + 1).state == SlotFile::State::kMissing) {
    flags |= Qt::ItemIsDragEnabled;
  }
  return flags;
}

QStringList SlotTableModel::mimeTypes() const {
  return {QString::fromLatin1(kSlotMimeType), QStringLiteral("text/uri-list")};
}

QMimeData* SlotTableModel::mimeData(const QModelIndexList& indexes) const {
  if (indexes.isEmpty()) return nullptr;
  auto* data = new QMimeData;
  // Only the first index's row travels, as text of its slot number: dragging row 4 sends "5".
  data->setData(QString::fromLatin1(kSlotMimeType), QByteArray::number(indexes.front().row() + 1));
  return data;
}

Qt::DropActions SlotTableModel::supportedDropActions() const {
  return Qt::MoveAction | Qt::CopyAction;
}

Qt::DropActions SlotTableModel::supportedDragActions() const {
  return Qt::MoveAction | Qt::CopyAction;
}

// A drop onto a row arrives as a valid parent, and a drop between rows arrives as row. Row -1 or
// kSlotCount (past the end) gives 0, meaning no target. For example, a drop onto row 2 gives slot
// 3.
int SlotTableModel::TargetSlot(int row, const QModelIndex& parent) {
  const int target_row = parent.isValid() ? parent.row() : row;
  return target_row >= 0 && target_row < library::kSlotCount ? target_row + 1 : 0;
}

bool SlotTableModel::canDropMimeData(const QMimeData* data, Qt::DropAction action, int row,
                                     int /*column*/, const QModelIndex& parent) const {
  if (TargetSlot(row, parent) == 0) return false;
  if (data->hasFormat(QString::fromLatin1(kSlotMimeType))) {
    return action == Qt::MoveAction || action == Qt::CopyAction;
  }
  // From outside, exactly one local file is accepted.
  return data->hasUrls() && data->urls().size() == 1 && data->urls().front().isLocalFile();
}

bool SlotTableModel::dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                                  const QModelIndex& parent) {
  if (!canDropMimeData(data, action, row, column, parent)) return false;
  const int target = TargetSlot(row, parent);
  if (data->hasFormat(QString::fromLatin1(kSlotMimeType))) {
    // toInt gives 0 for unreadable data, which the range check rejects. A drop back onto its own
    // slot emits nothing.
    const int from = data->data(QString::fromLatin1(kSlotMimeType)).toInt();
    if (from >= 1 && from <= library::kSlotCount && from != target) {
      emit slotDropped(from, target, action == Qt::CopyAction);
    }
  } else {
    emit fileDropped(data->urls().front().toLocalFile(), target);
  }
  // The window makes the change itself; the view must not remove the dragged row.
  return false;
}

}  // namespace trimwell
