// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include "library/slot_folder.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <stdexcept>

#include "core/atomic_file.h"
#include "core/file_reading.h"
#include "core/model_file.h"

namespace trimwell::library {
namespace {

namespace fs = std::filesystem;

// A slot file is a model file; anything far larger is not one, but it is still kept rather than
// lost when a change replaces it, up to this size.
constexpr std::size_t kKeptFileLimit = 16u << 20;

// Formats the time in local time as "YYYY-MM-DDTHH-MM-SS", with hyphens in place of colons so the
// result can be used as a folder name on Windows. The result is always 19 characters, and the sort
// in History relies on that length.
std::string StampOf(std::chrono::system_clock::time_point time) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
  std::tm local{};
#ifdef _WIN32
  localtime_s(&local, &seconds);
#else
  localtime_r(&seconds, &local);
#endif
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H-%M-%S", &local);
  return text;
}

// "slot07.bin" as 7; 0 for any other name.
int SlotOfFileName(const std::string& name) {
  // Only names that exactly equal SlotFileName for slots 1..kSlotCount match. "slot7.bin" and
  // "slot16.bin" both give 0.
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    if (name == SlotFileName(slot)) return slot;
  }
  return 0;
}

std::string SlotText(int slot) { return "slot " + std::to_string(slot); }

// The bytes of a file a change is about to replace, to be kept.
std::vector<std::uint8_t> BytesToKeep(const fs::path& file) {
  // A missing file gives an empty vector, and so does an empty file. A directory or a file over
  // kKeptFileLimit throws FileError, which stops a change before anything is replaced.
  FileContent content = ReadRegularFile(file, kKeptFileLimit);
  switch (content.outcome) {
    case ReadOutcome::Read:
      return std::move(content.bytes);
    case ReadOutcome::NotFound:
      break;
    case ReadOutcome::NotRegular:
      throw FileError(PathText(file) + ": not a regular file; left as it is");
    case ReadOutcome::TooLarge:
      throw FileError(PathText(file) + ": too large for a model file; left as it is");
  }
  return {};
}

}  // namespace

// The number is zero-padded to two digits: 7 becomes "slot07.bin" and 15 becomes "slot15.bin".
std::string SlotFileName(int slot) {
  char name[16];
  std::snprintf(name, sizeof name, "slot%02d.bin", slot);
  return name;
}

bool IsSlotNumber(int slot) { return slot >= 1 && slot <= kSlotCount; }

std::string SlotNameOf(const ModelRecord& record) {
  return DisplayText(*SizedDescriptorAt(kNameOffset), GetValueAt(record, kNameOffset));
}

// An error from exists counts as "no file" for that slot.
std::set<int> SlotFilesIn(const fs::path& folder) {
  std::set<int> slots;
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    std::error_code error;
    if (fs::exists(folder / SlotFileName(slot), error)) slots.insert(slot);
  }
  return slots;
}

SlotFolder::SlotFolder(fs::path folder, Clock now)
    : folder_(std::move(folder)), now_(std::move(now)) {}

fs::path SlotFolder::SlotPath(int slot) const { return folder_ / SlotFileName(slot); }

// NotFound keeps the default kMissing state. Any other result that is not Loaded, and any
// FileError, marks the slot kDamaged with a fault that names the path. Only a loaded record fills
// in name, type and record.
SlotFile SlotFolder::Read(int slot) const {
  SlotFile file;
  file.slot = slot;
  const fs::path path = SlotPath(slot);
  ModelRecord record{};
  try {
    const LoadResult result = LoadModelFile(record, path);
    if (result == LoadResult::NotFound) return file;
    if (result != LoadResult::Loaded) {
      file.state = SlotFile::State::kDamaged;
      file.fault = PathText(path) + ": " + LoadResultText(result, PathText(path));
      return file;
    }
  } catch (const FileError& error) {
    file.state = SlotFile::State::kDamaged;
    file.fault = error.what();
    return file;
  }
  file.state = SlotFile::State::kSound;
  file.name = SlotNameOf(record);
  file.type = ModelTypeOf(record);
  file.record = record;
  return file;
}

// Element i holds slot i + 1.
std::vector<SlotFile> SlotFolder::ReadAll() const {
  std::vector<SlotFile> files;
  files.reserve(kSlotCount);
  for (int slot = 1; slot <= kSlotCount; ++slot) files.push_back(Read(slot));
  return files;
}

// create_directories returns false with no error when the folder already exists, and in that case
// the loop tries the next suffix. For example, stamp S is tried first, then "S-2", then "S-3". Any
// real error stops the loop with a FileError.
fs::path SlotFolder::NewHistoryFolder() const {
  const std::string stamp = StampOf(now_());
  const fs::path history = folder_ / kHistoryFolderName;
  // Two changes within one second each keep their own copies: the second must not overwrite what
  // the first kept.
  for (int n = 1;; ++n) {
    const fs::path candidate = history / (n == 1 ? stamp : stamp + "-" + std::to_string(n));
    std::error_code error;
    if (fs::create_directories(candidate, error)) return candidate;
    if (error) throw FileError(PathText(candidate) + ": " + error.message());
  }
}

// Converts each record to bytes and hands them to WriteFiles, so the same keeping, writing and
// index update apply.
std::optional<fs::path> SlotFolder::Write(const std::map<int, std::optional<ModelRecord>>& slots) {
  std::map<int, std::optional<Bytes>> files;
  for (const auto& [slot, record] : slots) {
    files.emplace(
        slot, record ? std::optional<Bytes>(Bytes(record->begin(), record->end())) : std::nullopt);
  }
  return WriteFiles(files);
}

// BytesToKeep returns empty both for a missing file and for an empty one; the exists check tells
// them apart. An existing empty file gives an empty vector, not nullopt. A non-regular or
// oversized file throws FileError.
std::optional<SlotFolder::Bytes> SlotFolder::FileBytes(int slot) const {
  std::vector<std::uint8_t> bytes = BytesToKeep(SlotPath(slot));
  std::error_code error;
  if (bytes.empty() && !fs::exists(SlotPath(slot), error)) return std::nullopt;
  return bytes;
}

// Every slot number is checked before anything is read or written, so a bad number leaves the disk
// untouched.
std::optional<fs::path> SlotFolder::WriteFiles(const std::map<int, std::optional<Bytes>>& files) {
  for (const auto& [slot, bytes] : files) {
    if (!IsSlotNumber(slot)) throw std::invalid_argument(SlotText(slot) + " is not 1..15");
  }
  if (std::error_code error; !fs::is_directory(folder_, error)) {
    fs::create_directories(folder_, error);
    if (error) throw FileError(PathText(folder_) + ": " + error.message());
  }
  // Everything that will be replaced is read and kept before the first slot file changes.
  std::map<int, Bytes> kept;
  for (const auto& [slot, wanted] : files) {
    Bytes present = BytesToKeep(SlotPath(slot));
    // A file is kept only when it has bytes that differ from the wanted ones. A file being removed
    // is kept, because nullopt never equals its bytes. Unchanged, empty and absent files produce
    // no copy.
    if (!present.empty() && present != wanted) kept.emplace(slot, std::move(present));
  }
  // Keep runs before any slot file is touched. If it throws, no slot has changed.
  const std::optional<fs::path> history = Keep(kept);
  for (const auto& [slot, wanted] : files) {
    if (wanted) {
      WriteFileAtomically(SlotPath(slot), *wanted);
    } else if (std::error_code error; !fs::remove(SlotPath(slot), error) && error) {
      throw FileError(PathText(SlotPath(slot)) + ": " + error.message());
    }
  }
  // The index is rebuilt only after every slot file has been written or removed.
  WriteIndex();
  return history;
}

// An empty map creates no history folder. If any copy fails, the whole new folder is deleted
// before the error is rethrown.
std::optional<fs::path> SlotFolder::Keep(const std::map<int, std::vector<std::uint8_t>>& records) {
  if (records.empty()) return std::nullopt;
  const fs::path history = NewHistoryFolder();
  try {
    for (const auto& [slot, bytes] : records) {
      WriteFileAtomically(history / SlotFileName(slot), bytes);
    }
  } catch (const FileError&) {
    // The change goes no further; a folder with part of its copies would only mislead.
    std::error_code ignored;
    fs::remove_all(history, ignored);
    throw;
  }
  return history;
}

// Checks the slot number, then refuses both a missing slot and a damaged one. For a damaged slot
// the message is the file's own fault.
SlotFile SlotFolder::SoundSource(int slot) const {
  if (!IsSlotNumber(slot)) throw std::invalid_argument(SlotText(slot) + " is not 1..15");
  SlotFile file = Read(slot);
  if (file.state == SlotFile::State::kMissing) {
    throw std::invalid_argument(SlotText(slot) + " has no file (" + SlotFileName(slot) + ")");
  }
  if (!file.IsSound()) throw std::invalid_argument(file.fault);
  return file;
}

void SlotFolder::Put(int slot, const ModelRecord& record) { Write({{slot, record}}); }

// Both slots are read before the equality check, so an invalid or damaged slot throws even when a
// == b. A missing slot reads as nullopt, and Write then removes the other slot's file.
void SlotFolder::Swap(int a, int b) {
  // A slot without a file may take part (the other slot's record moves into it); a damaged one
  // may not, since it would be written somewhere.
  const auto source = [this](int slot) -> std::optional<ModelRecord> {
    if (!IsSlotNumber(slot)) throw std::invalid_argument(SlotText(slot) + " is not 1..15");
    const SlotFile file = Read(slot);
    if (file.state == SlotFile::State::kDamaged) throw std::invalid_argument(file.fault);
    return file.record;
  };
  const std::optional<ModelRecord> in_a = source(a);
  const std::optional<ModelRecord> in_b = source(b);
  if (a == b) return;
  Write({{a, in_b}, {b, in_a}});
}

// from == to returns only after both slot numbers have been checked and the source has been found
// sound.
void SlotFolder::Copy(int from, int to) {
  const SlotFile file = SoundSource(from);
  if (!IsSlotNumber(to)) throw std::invalid_argument(SlotText(to) + " is not 1..15");
  if (from == to) return;
  Write({{to, *file.record}});
}

// If history/ is absent or unreadable, the outer loop has nothing to iterate. Entries that are not
// directories are skipped, and so are files not named slotNN.bin. A kept file that fails to load
// is still listed, with an empty name.
std::vector<HistoryEntry> SlotFolder::History() const {
  std::vector<HistoryEntry> entries;
  std::error_code error;
  for (const fs::directory_entry& change :
       fs::directory_iterator(folder_ / kHistoryFolderName, error)) {
    std::error_code type_error;
    if (!change.is_directory(type_error)) continue;
    for (const fs::directory_entry& kept : fs::directory_iterator(change.path(), type_error)) {
      const int slot = SlotOfFileName(PathText(kept.path().filename()));
      if (slot == 0) continue;
      HistoryEntry entry{PathText(change.path().filename()), slot, {}, kept.path()};
      ModelRecord record{};
      try {
        if (LoadModelFile(record, kept.path()) == LoadResult::Loaded)
          entry.name = SlotNameOf(record);
      } catch (const FileError&) {
        // Listed without a name: the file is still there to be looked at.
      }
      entries.push_back(std::move(entry));
    }
  }
  // Stamps sort as dates; "-2" of the same second sorts after the first change of that second.
  const auto order = [](const std::string& stamp) {
    const std::size_t second_end = std::min<std::size_t>(stamp.size(), 19);
    const std::string suffix = stamp.substr(second_end);
    return std::make_pair(stamp.substr(0, second_end),
                          suffix.empty() ? 1 : std::atoi(suffix.c_str() + 1));
  };
  std::sort(entries.begin(), entries.end(), [&](const HistoryEntry& a, const HistoryEntry& b) {
    // The comparison is descending on the stamp pair, so later seconds come first and "-2" comes
    // before the plain stamp of the same second. Entries of one change are ordered by slot,
    // ascending.
    if (a.stamp != b.stamp) return order(a.stamp) > order(b.stamp);
    return a.slot < b.slot;
  });
  return entries;
}

// A kept file that does not load throws invalid_argument and is never written. Put goes through
// Write, so the record it replaces is kept in a new history folder.
void SlotFolder::Restore(const HistoryEntry& entry) {
  ModelRecord record{};
  const LoadResult result = LoadModelFile(record, entry.file);
  if (result != LoadResult::Loaded) {
    throw std::invalid_argument(PathText(entry.file) + ": " +
                                LoadResultText(result, PathText(entry.file)));
  }
  Put(entry.slot, record);
}

// Reads every slot fresh from disk and lists only sound ones, so missing and damaged slots have no
// line. The index file is written atomically.
void SlotFolder::WriteIndex() const {
  std::string index;
  for (const SlotFile& file : ReadAll()) {
    if (file.IsSound()) index += std::to_string(file.slot) + " : " + file.name + "\n";
  }
  WriteFileAtomically(folder_ / kSlotIndexFileName, index);
}

}  // namespace trimwell::library
