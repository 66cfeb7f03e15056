// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include "settings/po_catalogue.h"

#include <gettext-po.h>

#include <algorithm>
#include <cctype>
#include <csetjmp>
#include <cstdio>
#include <memory>
#include <system_error>

namespace trimwell {
namespace {

std::string Lower(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

// libgettextpo reports problems through callbacks; a fatal one must not return, so it jumps
// back to the read, which then gives up on the file. The jump crosses only the library's C frames.
struct ReadState {
  int errors = 0;
  std::jmp_buf fatal;
};
thread_local ReadState* current_read = nullptr;

void OnError(int severity, po_message_t, const char*, size_t, size_t, int, const char*) {
  if (severity == PO_SEVERITY_WARNING || current_read == nullptr) return;
  ++current_read->errors;
  if (severity == PO_SEVERITY_FATAL_ERROR) std::longjmp(current_read->fatal, 1);
}

void OnError2(int severity, po_message_t, const char*, size_t, size_t, int, const char*,
              po_message_t, const char*, size_t, size_t, int, const char*) {
  OnError(severity, nullptr, nullptr, 0, 0, 0, nullptr);
}

const po_xerror_handler kHandler{OnError, OnError2};

struct PoFileFree {
  void operator()(po_file_t file) const { po_file_free(file); }
};
using PoFile = std::unique_ptr<std::remove_pointer_t<po_file_t>, PoFileFree>;

// Kept apart from anything with a destructor, so the jump of a fatal error skips none.
po_file_t ReadRaw(const char* path, ReadState& state) {
  current_read = &state;
  po_file_t file = nullptr;
  if (setjmp(state.fatal) == 0) {
    file = po_file_read(path, &kHandler);
  } else {
    file = nullptr;  // what was read before the fatal error is abandoned
  }
  current_read = nullptr;
  return file;
}

}  // namespace

std::optional<PoCatalogue> PoCatalogue::Read(const std::filesystem::path& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
  ReadState state;
  const PoFile file(ReadRaw(path.string().c_str(), state));
  if (!file || state.errors > 0) return std::nullopt;

  PoCatalogue catalogue;
  const char* const* domains = po_file_domains(file.get());
  for (; domains != nullptr && *domains != nullptr; ++domains) {
    po_message_iterator_t iterator = po_message_iterator(file.get(), *domains);
    while (po_message_t message = po_next_message(iterator)) {
      if (po_message_is_obsolete(message) || po_message_is_fuzzy(message)) continue;
      const std::string msgid = po_message_msgid(message);
      const std::string msgstr = po_message_msgstr(message);
      if (msgid.empty() || msgstr.empty()) continue;  // the header, or not translated yet
      if (const char* context = po_message_msgctxt(message)) {
        catalogue.by_identifier_.emplace(Lower(context), msgstr);
      } else {
        catalogue.by_msgid_.emplace(msgid, msgstr);
      }
      for (int i = 0; po_filepos_t position = po_message_filepos(message, i); ++i) {
        catalogue.by_identifier_.emplace(Lower(po_filepos_file(position)), msgstr);
      }
    }
    po_message_iterator_free(iterator);
  }
  return catalogue;
}

std::optional<PoCatalogue> PoCatalogue::Parse(std::string_view text) {
  // libgettextpo reads files only, so the text goes through a temporary one.
  std::FILE* temporary = std::tmpfile();
  if (temporary == nullptr) return std::nullopt;
  std::fwrite(text.data(), 1, text.size(), temporary);
  std::fflush(temporary);
  const std::filesystem::path path =
      std::filesystem::path("/proc/self/fd") / std::to_string(fileno(temporary));
  std::optional<PoCatalogue> catalogue;
  std::error_code error;
  if (std::filesystem::exists(path, error)) catalogue = Read(path);
  std::fclose(temporary);
  return catalogue;
}

std::optional<std::string> PoCatalogue::FindIdentifier(std::string_view identifier) const {
  const auto found = by_identifier_.find(Lower(identifier));
  if (found == by_identifier_.end()) return std::nullopt;
  return found->second;
}

std::optional<std::string> PoCatalogue::Find(std::string_view identifier,
                                             std::string_view source) const {
  if (std::optional<std::string> found = FindIdentifier(identifier)) return found;
  if (const auto found = by_msgid_.find(std::string(source)); found != by_msgid_.end()) {
    return found->second;
  }
  return std::nullopt;
}

}  // namespace trimwell
