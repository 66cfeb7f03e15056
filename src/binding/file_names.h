// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#ifndef TRIMWELL_BINDING_FILE_NAMES_H_
#define TRIMWELL_BINDING_FILE_NAMES_H_

#include <QString>
#include <filesystem>

namespace trimwell {

// A file name as the file system takes it, on every platform: through UTF-16, so Windows gets the
// wide name and never the local code page's.
[[nodiscard]] inline std::filesystem::path ToPath(const QString& file_name) {
  return std::filesystem::path(file_name.toStdU16String());
}

[[nodiscard]] inline QString FromPath(const std::filesystem::path& path) {
  return QString::fromStdU16String(path.u16string());
}

}  // namespace trimwell

#endif  // TRIMWELL_BINDING_FILE_NAMES_H_
