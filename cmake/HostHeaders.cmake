# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) The Trimwell authors

# Header-only libraries of the build machine (Boost, SimpleIni) for a cross build. They are
# reached through links in a folder of their own, so none of the build machine's other headers
# can stand in for the target's.
set(TRIMWELL_HOST_HEADERS ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${TRIMWELL_HOST_HEADERS})
foreach(header boost SimpleIni.h)
  if(NOT EXISTS /usr/include/${header})
    message(FATAL_ERROR "/usr/include/${header} is missing: install libboost-dev and libsimpleini-dev")
  endif()
  file(CREATE_LINK /usr/include/${header} ${TRIMWELL_HOST_HEADERS}/${header} SYMBOLIC)
endforeach()

add_library(Boost::headers INTERFACE IMPORTED)
target_include_directories(Boost::headers SYSTEM INTERFACE ${TRIMWELL_HOST_HEADERS})
set(SIMPLEINI_INCLUDE_DIR ${TRIMWELL_HOST_HEADERS} CACHE PATH "SimpleIni.h of the build machine" FORCE)
