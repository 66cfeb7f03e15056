// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include "settings/devo7_config.h"

#include <algorithm>
#include <charconv>
#include <exception>
#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>

#include "core/atomic_file.h"

// Only the narrow-character, UTF-8 interface is used, so no wide conversion library is needed.
// Some distributions split the template bodies behind SI_IMPLEMENTATION; defining it keeps the
// whole reader in this one translation unit everywhere.
#define SI_NO_CONVERSION
#define SI_IMPLEMENTATION
#include <SimpleIni.h>

namespace trimwell {
namespace {

constexpr char kConfig[] = "Config";
constexpr char kListView[] = "ListView";
constexpr char kWindow[] = "Window";
constexpr char kInterface[] = "Interface";
constexpr char kLoadHistory[] = "LoadHistory";
constexpr char kLibrary[] = "Library";

std::string_view WithoutQuotes(std::string_view value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front()) {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

// A line break inside a value would end the line early and turn the rest into a key or a section
// of its own, so it is stored as a space.
std::string SingleLine(std::string_view value) {
  std::string line(value);
  std::replace_if(
      line.begin(), line.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
  return line;
}

bool ParseDecimal(std::string_view text, int& value) {
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    if (text.empty() || text.front() < '0' || text.front() > '9') return false;
  }
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value, 10);
  return !text.empty() && error == std::errc() && stop == end;
}

bool NobodyMayWrite(const std::filesystem::path& path) {
  using std::filesystem::perms;
  std::error_code error;
  const auto status = std::filesystem::status(path, error);
  if (error || !std::filesystem::is_regular_file(status)) return false;
  const perms write = perms::owner_write | perms::group_write | perms::others_write;
  return (status.permissions() & write) == perms::none;
}

// Only a regular file is read: a folder or a device in its place (a FIFO would block forever)
// counts as no file at all, as does one that fails half-way.
std::string ReadWholeFile(const std::filesystem::path& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return {};
  try {
    std::ifstream stream(path, std::ios::binary);
    std::string text{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
    return stream.bad() ? std::string() : text;
  } catch (const std::exception&) {
    return {};
  }
}

std::string ModelNameKey(int slot) { return "ModelName" + std::to_string(slot); }

}  // namespace

class TDevo7Config::Ini : public CSimpleIniA {
 public:
  Ini() : CSimpleIniA(/*a_bIsUtf8=*/true, /*a_bMultiKey=*/false, /*a_bMultiLine=*/false) {
    // "Key=value" without spaces: the plain form that any INI reader, and the user, expects.
    SetSpaces(false);
    // Quotes are stripped on reading instead, so that single quotes count too and values
    // keep their quotes when the file is written back.
    SetQuotes(false);
  }
};

TDevo7Config TDevo7Config::Open(const std::filesystem::path& path) {
  std::error_code ignored;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ignored);

  return TDevo7Config(path, ReadWholeFile(path));
}

TDevo7Config::TDevo7Config(std::filesystem::path path, std::string_view text)
    : path_(std::move(path)), ini_(std::make_unique<Ini>()) {
  if (ini_->LoadData(text.data(), text.size()) < 0) ini_->Reset();
}

TDevo7Config::TDevo7Config(TDevo7Config&&) noexcept = default;
TDevo7Config& TDevo7Config::operator=(TDevo7Config&&) noexcept = default;
TDevo7Config::~TDevo7Config() = default;

std::string TDevo7Config::Text() const {
  std::string text;
  ini_->Save(text, /*a_bAddSignature=*/false);
  return text;
}

std::string TDevo7Config::ReadText(const char* section, const char* key,
                                   std::string_view fallback) const {
  const char* value = ini_->GetValue(section, key, nullptr);
  return std::string(value != nullptr ? WithoutQuotes(value) : fallback);
}

int TDevo7Config::ReadInteger(const char* section, const char* key, int fallback) const {
  const char* value = ini_->GetValue(section, key, nullptr);
  int number = 0;
  return value != nullptr && ParseDecimal(WithoutQuotes(value), number) ? number : fallback;
}

bool TDevo7Config::ReadBoolean(const char* section, const char* key, bool fallback) const {
  const char* value = ini_->GetValue(section, key, nullptr);
  if (value == nullptr) return fallback;
  const std::string_view text = WithoutQuotes(value);
  return text.empty() ? fallback : text.front() == '1';
}

bool TDevo7Config::WriteText(const char* section, const char* key, std::string_view value) {
  ini_->SetValue(section, key, SingleLine(value).c_str());
  return Flush();
}

bool TDevo7Config::WriteInteger(const char* section, const char* key, int value) {
  return WriteText(section, key, std::to_string(value));
}

bool TDevo7Config::WriteBoolean(const char* section, const char* key, bool value) {
  return WriteText(section, key, value ? "1" : "0");
}

bool TDevo7Config::Flush() {
  if (path_.empty()) return true;
  try {
    // Replacing the file by rename would succeed even over a read-only file; a file nobody may
    // write is the user's way of keeping these settings fixed.
    if (NobodyMayWrite(path_)) {
      throw FileError(PathText(path_) + ": " +
                      std::make_error_code(std::errc::permission_denied).message());
    }
    WriteFileAtomically(path_, Text());
    last_write_error_.clear();
    return true;
  } catch (const std::exception& error) {
    // Settings are written from event handlers and while the window closes, where an exception
    // would end the program; the value stays in memory and goes out with the next write.
    last_write_error_ = error.what();
    return false;
  }
}

std::string TDevo7Config::Language() const { return ReadText(kConfig, "Language", "en"); }
bool TDevo7Config::WriteLanguage(std::string_view language) {
  return WriteText(kConfig, "Language", language);
}

int TDevo7Config::DefaultType() const { return ReadInteger(kConfig, "DefaultType", 0); }
bool TDevo7Config::WriteDefaultType(int model_type) {
  return WriteInteger(kConfig, "DefaultType", model_type);
}

int TDevo7Config::SortColumn() const { return ReadInteger(kListView, "SortColumn", 3); }
bool TDevo7Config::WriteSortColumn(int column) {
  return WriteInteger(kListView, "SortColumn", column);
}

bool TDevo7Config::ShowOffset() const { return ReadBoolean(kListView, "ShowOffset", false); }
bool TDevo7Config::WriteShowOffset(bool show) {
  return WriteBoolean(kListView, "ShowOffset", show);
}

bool TDevo7Config::ShowRawData() const { return ReadBoolean(kListView, "ShowRawData", false); }
bool TDevo7Config::WriteShowRawData(bool show) {
  return WriteBoolean(kListView, "ShowRawData", show);
}

bool TDevo7Config::ShowUnknownData() const {
  return ReadBoolean(kListView, "ShowUnknownData", false);
}
bool TDevo7Config::WriteShowUnknownData(bool show) {
  return WriteBoolean(kListView, "ShowUnknownData", show);
}

bool TDevo7Config::ShowAllData() const { return ReadBoolean(kListView, "ShowAllData", false); }
bool TDevo7Config::WriteShowAllData(bool show) {
  return WriteBoolean(kListView, "ShowAllData", show);
}

bool TDevo7Config::DifferencesOnly() const {
  return ReadBoolean(kListView, "DifferencesOnly", false);
}
bool TDevo7Config::WriteDifferencesOnly(bool differences_only) {
  return WriteBoolean(kListView, "DifferencesOnly", differences_only);
}

int TDevo7Config::Left() const { return ReadInteger(kWindow, "Left", -1); }
bool TDevo7Config::WriteLeft(int left) { return WriteInteger(kWindow, "Left", left); }

int TDevo7Config::Top() const { return ReadInteger(kWindow, "Top", -1); }
bool TDevo7Config::WriteTop(int top) { return WriteInteger(kWindow, "Top", top); }

int TDevo7Config::Width() const { return ReadInteger(kWindow, "Width", -1); }
bool TDevo7Config::WriteWidth(int width) { return WriteInteger(kWindow, "Width", width); }

int TDevo7Config::Height() const { return ReadInteger(kWindow, "Height", -1); }
bool TDevo7Config::WriteHeight(int height) { return WriteInteger(kWindow, "Height", height); }

bool TDevo7Config::ShowToolbar() const { return ReadBoolean(kWindow, "ShowToolbar", true); }
bool TDevo7Config::WriteShowToolbar(bool show) {
  return WriteBoolean(kWindow, "ShowToolbar", show);
}

std::string TDevo7Config::LibraryFolder() const { return ReadText(kLibrary, "Folder", ""); }
bool TDevo7Config::WriteLibraryFolder(std::string_view folder) {
  return WriteText(kLibrary, "Folder", folder);
}

std::string TDevo7Config::Port() const { return ReadText(kInterface, "Port", ""); }
bool TDevo7Config::WritePort(std::string_view port) { return WriteText(kInterface, "Port", port); }

std::string TDevo7Config::ModelName(int slot) const {
  return ReadText(kInterface, ModelNameKey(slot).c_str(), "MOD " + std::to_string(slot));
}
bool TDevo7Config::WriteModelName(int slot, std::string_view name) {
  return WriteText(kInterface, ModelNameKey(slot).c_str(), name);
}

std::vector<std::string> TDevo7Config::LoadHistory() const {
  CSimpleIniA::TNamesDepend keys;
  ini_->GetAllKeys(kLoadHistory, keys);
  keys.sort(CSimpleIniA::Entry::LoadOrder());

  std::vector<std::string> files;
  files.reserve(keys.size());
  for (const auto& key : keys) files.push_back(ReadText(kLoadHistory, key.pItem, ""));
  return files;
}

bool TDevo7Config::WriteLoadHistory(const std::vector<std::string>& files) {
  for (std::size_t i = 0; i < files.size(); ++i) {
    ini_->SetValue(kLoadHistory, ("File" + std::to_string(i)).c_str(),
                   SingleLine(files[i]).c_str());
  }
  return Flush();
}

}  // namespace trimwell
