// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#include "link/port_name.h"

#include <gtest/gtest.h>

#include <string>

#include "support/temp_dir.h"

namespace trimwell::link {
namespace {

TEST(PortNameTest, WindowsSerialNames) {
  struct Case {
    const char* name;
    bool serial;
  };
  for (const Case& c :
       {Case{"COM1", true}, Case{"com12", true}, Case{"COM256", true}, Case{"\\\\.\\COM3", true},
        Case{"COM", false}, Case{"COM0", false}, Case{"COM1a", false}, Case{"COM1234", false},
        Case{"LPT1", false}, Case{"C:\\models\\heli.dv7", false}, Case{"/dev/ttyS0", false},
        Case{"", false}}) {
    // Streaming the name means each failing case names itself in the test output.
    EXPECT_EQ(IsWindowsSerialName(c.name), c.serial) << c.name;
  }
}

// A bare name gets the /dev/ prefix. A name that holds a slash, whether absolute or relative, is
// kept as given.
TEST(PortNameTest, PosixNamesResolveAsQtSerialPortDoes) {
  EXPECT_EQ(PosixDevicePath("ttyUSB0"), "/dev/ttyUSB0");
  EXPECT_EQ(PosixDevicePath("/dev/pts/3"), "/dev/pts/3");
  EXPECT_EQ(PosixDevicePath("./ttyX"), "./ttyX");
}

#ifndef _WIN32
TEST(PortNameTest, OnlyCharacterDevicesAreSerialDevices) {
  testing::TempDir dir;
  const std::filesystem::path model = dir / "model.dv7";
  testing::WriteBytes(model, std::vector<std::uint8_t>(792, 0x44));
  EXPECT_FALSE(IsSerialDeviceName(model.string()));
  EXPECT_FALSE(IsSerialDeviceName(dir.path().string()));
  EXPECT_FALSE(IsSerialDeviceName((dir / "missing").string()));
  EXPECT_FALSE(IsSerialDeviceName(""));
  // This is eleven bytes with a zero inside it, so a check that stopped at the zero would see
  // /dev/null and wrongly accept it.
  EXPECT_FALSE(IsSerialDeviceName(std::string("/dev/null\0x", 11)));
  // A character device passes this check; whether it takes serial settings is the next one.
  EXPECT_TRUE(IsSerialDeviceName("/dev/null"));
  // A bare name passes too, resolved under /dev the way the earlier test turns ttyUSB0 into
  // /dev/ttyUSB0.
  EXPECT_TRUE(IsSerialDeviceName("null"));
}
#endif

}  // namespace
}  // namespace trimwell::link
