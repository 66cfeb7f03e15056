// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#ifndef TRIMWELL_SETTINGS_DEVO7_CONFIG_H_
#define TRIMWELL_SETTINGS_DEVO7_CONFIG_H_

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace trimwell {

// The program's settings, kept in one per-user INI file.
//
// Every read answers from the copy in memory, or the key's default when the key is missing or
// malformed; every write changes that copy and at once replaces the whole file on disk. Section
// and key names are matched without regard to ASCII letter case, and the file's own order of
// sections, keys and comments is kept when it is written back.
//
// Values in the file:
//  - text: a value in a matching pair of single or double quotes is read without them;
//  - integer: decimal text, optionally signed, in the range of int; anything else reads as the
//    default;
//  - boolean: written "1" or "0"; true exactly when the first character is "1", an empty value
//    reads as the default.
//
// A write that cannot reach the disk never throws: the new value stays in memory (and goes to
// disk with the next write that succeeds), the write returns false, and LastWriteError() tells
// why. A file whose permissions allow nobody to write it is treated as read-only and left alone.
class TDevo7Config {
 public:
  // Settings kept in the file at `path`: its folder is created with any missing parents, and
  // a file that is missing or cannot be read gives empty settings (every read its default).
  [[nodiscard]] static TDevo7Config Open(const std::filesystem::path& path);

  // Settings parsed from `text`; writes go to `path`, or nowhere when `path` is empty. Any text,
  // however malformed, is accepted: what cannot be understood reads as defaults.
  TDevo7Config(std::filesystem::path path, std::string_view text);

  TDevo7Config(TDevo7Config&&) noexcept;
  TDevo7Config& operator=(TDevo7Config&&) noexcept;
  TDevo7Config(const TDevo7Config&) = delete;
  TDevo7Config& operator=(const TDevo7Config&) = delete;
  ~TDevo7Config();

  [[nodiscard]] const std::filesystem::path& FileName() const { return path_; }

  // The system's message for the last write that did not reach the disk; empty after a write
  // that did.
  [[nodiscard]] const std::string& LastWriteError() const { return last_write_error_; }

  // [Config] Language: language code of the user interface ("en", "de"). Default "en".
  [[nodiscard]] std::string Language() const;
  bool WriteLanguage(std::string_view language);

  // [Config] DefaultType: model type of the blank start-up record, 0 Heli, anything else Aero.
  // Default 0.
  [[nodiscard]] int DefaultType() const;
  bool WriteDefaultType(int model_type);

  // [ListView] SortColumn: 0 the offset column, 3 the content column; other values are returned
  // as stored and left to the caller to ignore. Default 3.
  [[nodiscard]] int SortColumn() const;
  bool WriteSortColumn(int column);

  // [ListView] ShowOffset: the detailed list shows its offset and length columns. Default false.
  [[nodiscard]] bool ShowOffset() const;
  bool WriteShowOffset(bool show);

  // [ListView] ShowRawData: the detailed list's raw-data option. Default false.
  [[nodiscard]] bool ShowRawData() const;
  bool WriteShowRawData(bool show);

  // [ListView] ShowUnknownData: the detailed list's unknown-data option. Default false.
  [[nodiscard]] bool ShowUnknownData() const;
  bool WriteShowUnknownData(bool show);

  // [ListView] ShowAllData: the detailed list's all-data option. Default false.
  [[nodiscard]] bool ShowAllData() const;
  bool WriteShowAllData(bool show);

  // [ListView] DifferencesOnly: the detailed list shows only the rows a comparison differs in.
  // Default false.
  [[nodiscard]] bool DifferencesOnly() const;
  bool WriteDifferencesOnly(bool differences_only);

  // [Window] Left, Top, Width, Height: the main window's bounds; -1 (the default) means not
  // stored. Any other value, negative ones included, is a stored bound.
  [[nodiscard]] int Left() const;
  bool WriteLeft(int left);
  [[nodiscard]] int Top() const;
  bool WriteTop(int top);
  [[nodiscard]] int Width() const;
  bool WriteWidth(int width);
  [[nodiscard]] int Height() const;
  bool WriteHeight(int height);

  // [Window] ShowToolbar: the main window's tool bar is visible. Default true.
  [[nodiscard]] bool ShowToolbar() const;
  bool WriteShowToolbar(bool show);

  // [Interface] Port: serial port last used for the transmitter. Default empty.
  [[nodiscard]] std::string Port() const;
  bool WritePort(std::string_view port);

  // [Library] Folder: the transmitter library's folder, chosen in its window. Default empty.
  [[nodiscard]] std::string LibraryFolder() const;
  bool WriteLibraryFolder(std::string_view folder);

  // [Interface] ModelName<slot>: last known name of transmitter slot `slot` (1..15). The slot
  // number goes into the key as it is; the default is "MOD <slot>".
  [[nodiscard]] std::string ModelName(int slot) const;
  bool WriteModelName(int slot, std::string_view name);

  // [LoadHistory]: recently loaded model files, most recent first. Reading gives the values of
  // all keys of the section in the order they stand in the file, whatever their names. Writing
  // stores entry i under File<i> and leaves every other key of the section as it is, so keys
  // numbered beyond the list keep their values.
  [[nodiscard]] std::vector<std::string> LoadHistory() const;
  bool WriteLoadHistory(const std::vector<std::string>& files);

  // The whole file as it would be written now.
  [[nodiscard]] std::string Text() const;

 private:
  class Ini;

  [[nodiscard]] std::string ReadText(const char* section, const char* key,
                                     std::string_view fallback) const;
  [[nodiscard]] int ReadInteger(const char* section, const char* key, int fallback) const;
  [[nodiscard]] bool ReadBoolean(const char* section, const char* key, bool fallback) const;
  bool WriteText(const char* section, const char* key, std::string_view value);
  bool WriteInteger(const char* section, const char* key, int value);
  bool WriteBoolean(const char* section, const char* key, bool value);
  bool Flush();

  std::filesystem::path path_;
  std::unique_ptr<Ini> ini_;
  std::string last_write_error_;
};

}  // namespace trimwell

#endif  // TRIMWELL_SETTINGS_DEVO7_CONFIG_H_
