// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include "listview/list_texts.h"

#include <gtest/gtest.h>

namespace trimwell {
namespace {

// Each offset shows as four upper-case hex digits after 0x, a space, then four decimal digits with
// leading zeros: 121 is 0x79, so "0x0079 0121".
TEST(ListTextsTest, OffsetTextHasFixedWidthHexAndDecimal) {
  const struct {
    int offset;
    const char* text;
  } cases[] = {{0, "0x0000 0000"}, {10, "0x000A 0010"}, {121, "0x0079 0121"}, {791, "0x0317 0791"}};
  for (const auto& c : cases) EXPECT_EQ(OffsetText(c.offset), c.text) << c.offset;
}

// The hex part always has two digits, and the decimal part is padded to two but grows to three, as
// 200 gives "0xC8 200".
TEST(ListTextsTest, ByteTextHasAtLeastTwoDecimalDigits) {
  const struct {
    std::uint8_t byte;
    const char* text;
  } cases[] = {{0, "0x00 00"}, {5, "0x05 05"}, {200, "0xC8 200"}, {255, "0xFF 255"}};
  for (const auto& c : cases) EXPECT_EQ(ByteText(c.byte), c.text) << int{c.byte};
}

// Everything up to and including the last slash is dropped, and a name with no slash comes back
// unchanged.
TEST(ListTextsTest, FileNameDropsTheFolder) {
  EXPECT_EQ(FileNameWithoutFolder("/home/pilot/models/trex 450.dv7"), "trex 450.dv7");
  EXPECT_EQ(FileNameWithoutFolder("plain.bin"), "plain.bin");
}

}  // namespace
}  // namespace trimwell
