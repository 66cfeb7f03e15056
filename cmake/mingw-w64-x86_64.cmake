# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) The Trimwell authors

# Cross build for 64-bit Windows with MinGW-w64 (Debian: g++-mingw-w64-x86-64-posix). Builds the
# core and settings libraries and their tests; the tests run under Wine when it is installed:
#   cmake -S . -B build-windows -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
#   cmake --build build-windows && ctest --test-dir build-windows
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TRIMWELL_MINGW_PREFIX x86_64-w64-mingw32)
# The posix flavour: std::thread and std::mutex need its threading model.
set(CMAKE_C_COMPILER ${TRIMWELL_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TRIMWELL_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${TRIMWELL_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${TRIMWELL_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Everything static, so a test program runs under Wine without MinGW's DLLs beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

find_program(TRIMWELL_WINE NAMES wine64 wine PATHS /usr/lib/wine)
if(TRIMWELL_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${TRIMWELL_WINE})
endif()

set(TRIMWELL_CORE_ONLY ON CACHE BOOL "Build only the core and settings libraries and their tests")
set(TRIMWELL_BENCHMARKS OFF CACHE BOOL "Build the benchmark targets")
