// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#ifndef TRIMWELL_CLI_STANDARD_OUTPUT_H_
#define TRIMWELL_CLI_STANDARD_OUTPUT_H_

#include <array>
#include <streambuf>
#include <string>

namespace trimwell::cli {

// A stream buffer over a file descriptor that keeps the system's reason when a write fails, so a
// full disk or a closed standard output is reported in the system's words. std::cout's own
// buffer says no more than that something failed.
class DescriptorBuffer : public std::streambuf {
 public:
  explicit DescriptorBuffer(int fd);
  ~DescriptorBuffer() override;
  DescriptorBuffer(const DescriptorBuffer&) = delete;
  DescriptorBuffer& operator=(const DescriptorBuffer&) = delete;

  // The system's message for the first failed write; empty while every write succeeded.
  [[nodiscard]] std::string FailureReason() const;

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* data, std::streamsize size) override;
  int sync() override;

 private:
  bool WriteAll(const char* data, std::size_t size);
  bool Drain();

  int fd_;
  int error_ = 0;
  std::array<char, 1 << 16> buffer_{};
};

}  // namespace trimwell::cli

#endif  // TRIMWELL_CLI_STANDARD_OUTPUT_H_
