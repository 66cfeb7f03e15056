// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#ifndef TRIMWELL_LIBRARY_SLOT_FOLDER_H_
#define TRIMWELL_LIBRARY_SLOT_FOLDER_H_

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/data_dictionary.h"
#include "core/model_record.h"

namespace trimwell::library {

inline constexpr int kSlotCount = 15;

// A library folder holds slot01.bin .. slot15.bin, plain model files, and this index of their
// names; what a change replaced is kept under history/.
inline constexpr std::string_view kSlotIndexFileName = "slots.txt";
inline constexpr std::string_view kHistoryFolderName = "history";

[[nodiscard]] std::string SlotFileName(int slot);
[[nodiscard]] bool IsSlotNumber(int slot);

// The record's model name as lists and the settings file keep it: up to its first zero byte,
// control bytes as "?", so a name from the cable or a file can never add a line or a key.
[[nodiscard]] std::string SlotNameOf(const ModelRecord& record);

// The slots that have a file in folder.
[[nodiscard]] std::set<int> SlotFilesIn(const std::filesystem::path& folder);

// One slot file as the folder holds it.
struct SlotFile {
  enum class State { kMissing, kSound, kDamaged };

  int slot = 0;
  State state = State::kMissing;
  std::optional<ModelRecord> record;  // a sound one only: damaged records go nowhere
  std::string name;                   // of a sound record
  ModelType type = ModelType::Heli;   // of a sound record
  std::string fault;                  // why a damaged file is unusable, naming the file

  [[nodiscard]] bool IsSound() const { return state == State::kSound; }
};

// What a change replaced: history/STAMP/slotNN.bin.
struct HistoryEntry {
  std::string stamp;  // the folder's name: "YYYY-MM-DDTHH-MM-SS", "-2" and on for a second change
                      // within the same second
  int slot = 0;
  std::string name;  // of the kept record, or empty when it is damaged
  std::filesystem::path file;
};

// The slot files of one folder and every change to them. Each change first keeps the files it
// replaces or removes under history/STAMP/ (one STAMP per change, flushed to disk), then writes
// each slot file atomically, then rewrites the index from the files now present, so an
// interrupted change loses nothing and a slot file is never replaced before its copy is on disk.
// Failures are thrown as FileError with the system's message, naming the file.
class SlotFolder {
 public:
  using Clock = std::function<std::chrono::system_clock::time_point()>;

  explicit SlotFolder(std::filesystem::path folder, Clock now = std::chrono::system_clock::now);

  [[nodiscard]] const std::filesystem::path& Path() const { return folder_; }
  [[nodiscard]] std::filesystem::path SlotPath(int slot) const;

  // Never throws: a file that cannot be read is reported as damaged with the system's message.
  [[nodiscard]] SlotFile Read(int slot) const;
  [[nodiscard]] std::vector<SlotFile> ReadAll() const;  // slots 1..15 in order

  // The records to put into slots, all in one change; slots not named are left alone. A slot
  // mapped to nothing loses its file. Returns the history folder the change used, or nothing when
  // it replaced no file.
  std::optional<std::filesystem::path> Write(
      const std::map<int, std::optional<ModelRecord>>& records);
  // The same with the files' bytes, as an undo puts back what a change replaced, damaged or not.
  using Bytes = std::vector<std::uint8_t>;
  std::optional<std::filesystem::path> WriteFiles(
      const std::map<int, std::optional<Bytes>>& files);
  // The bytes of a slot's file as they are, or nothing when it has none.
  [[nodiscard]] std::optional<Bytes> FileBytes(int slot) const;

  // Keeps records that are about to be replaced elsewhere (on the transmitter) as a change of
  // their own; returns its history folder, or nothing when there was nothing to keep.
  std::optional<std::filesystem::path> Keep(
      const std::map<int, std::vector<std::uint8_t>>& records);

  // The changes that the commands and the library window make. Each refuses a slot without a
  // sound record as the source (std::invalid_argument, with the message to show).
  void Put(int slot, const ModelRecord& record);
  void Swap(int a, int b);
  void Copy(int from, int to);

  // Every kept file, newest change first, slots in order within a change.
  [[nodiscard]] std::vector<HistoryEntry> History() const;
  // Puts a kept record back into its slot, as a change of its own (the record it replaces is
  // kept in turn).
  void Restore(const HistoryEntry& entry);

  // Rewrites the index from the slot files present, one "N : NAME" line per sound one.
  void WriteIndex() const;

 private:
  [[nodiscard]] SlotFile SoundSource(int slot) const;
  [[nodiscard]] std::filesystem::path NewHistoryFolder() const;

  std::filesystem::path folder_;
  Clock now_;
};

}  // namespace trimwell::library

#endif  // TRIMWELL_LIBRARY_SLOT_FOLDER_H_
