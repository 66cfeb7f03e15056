// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include "cli/standard_output.h"

#include <algorithm>
#include <cerrno>
#include <system_error>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace trimwell::cli {
namespace {

// On Windows the count is capped at 2^30, because _write takes an unsigned count. The loop in
// WriteAll writes the rest.
long WriteSome(int fd, const char* data, std::size_t size) {
#ifdef _WIN32
  return ::_write(fd, data, static_cast<unsigned>(std::min<std::size_t>(size, 1u << 30)));
#else
  return static_cast<long>(::write(fd, data, size));
#endif
}

}  // namespace

// The put area spans all of buffer_, so bytes gather there until it is full or the stream is
// flushed.
DescriptorBuffer::DescriptorBuffer(int fd) : fd_(fd) {
  setp(buffer_.data(), buffer_.data() + buffer_.size());
}

DescriptorBuffer::~DescriptorBuffer() { Drain(); }

std::string DescriptorBuffer::FailureReason() const {
  return error_ == 0 ? std::string() : std::generic_category().message(error_);
}

bool DescriptorBuffer::WriteAll(const char* data, std::size_t size) {
  // After one failure nothing more is written: a later write could succeed and leave a gap.
  if (error_ != 0) return false;
  while (size > 0) {
    const long written = WriteSome(fd_, data, size);
    // A write interrupted by a signal is tried again and is not recorded as a failure.
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) {
      error_ = errno;
      return false;
    }
    // A short write moves on by the bytes taken and sends the rest on the next pass.
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

bool DescriptorBuffer::Drain() {
  const bool written = WriteAll(pbase(), static_cast<std::size_t>(pptr() - pbase()));
  // The put area is reset even when the write failed, so the held bytes are dropped rather than
  // sent again.
  setp(buffer_.data(), buffer_.data() + buffer_.size());
  return written;
}

// Called when the buffer is full: the buffer is drained first, then c goes into the emptied
// buffer. An eof argument only flushes and returns not_eof.
DescriptorBuffer::int_type DescriptorBuffer::overflow(int_type c) {
  if (!Drain()) return traits_type::eof();
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  *pptr() = traits_type::to_char_type(c);
  pbump(1);
  return c;
}

std::streamsize DescriptorBuffer::xsputn(const char* data, std::streamsize size) {
  // Data that fits is copied into the buffer. Larger data first drains what is held, then is
  // written directly, so the order of bytes is kept.
  if (size <= epptr() - pptr()) {
    std::copy(data, data + size, pptr());
    pbump(static_cast<int>(size));
    return size;
  }
  // Returning 0 tells the stream that nothing was taken, and the stream then sets its failure bit.
  if (!Drain() || !WriteAll(data, static_cast<std::size_t>(size))) return 0;
  return size;
}

int DescriptorBuffer::sync() { return Drain() ? 0 : -1; }

}  // namespace trimwell::cli
