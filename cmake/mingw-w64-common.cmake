# What the two Windows toolchain files share: they cross-build the Windows
# program (Unicode Win32) with Debian's MinGW-w64 for the host that they set in
# PLINTHAR_MINGW_HOST, and run what the build produces under Wine, with the
# Wine architecture of PLINTHAR_WINE_ARCH.
#
# GMP and GoogleTest for MinGW are not packaged in Debian; scripts/setup builds
# them into PLINTHAR_MINGW_PREFIX/<host> (by default /opt/plinthar-mingw, the
# default that scripts/lib.sh gives the scripts too).

set(CMAKE_SYSTEM_NAME Windows)

# The posix flavour: std::thread and friends through winpthread.
set(CMAKE_C_COMPILER ${PLINTHAR_MINGW_HOST}-gcc-posix)
set(CMAKE_CXX_COMPILER ${PLINTHAR_MINGW_HOST}-g++-posix)
set(CMAKE_RC_COMPILER ${PLINTHAR_MINGW_HOST}-windres)

if(DEFINED ENV{PLINTHAR_MINGW_PREFIX})
  set(PLINTHAR_MINGW_PREFIX "$ENV{PLINTHAR_MINGW_PREFIX}" CACHE PATH "GMP and GoogleTest built for MinGW")
else()
  set(PLINTHAR_MINGW_PREFIX "/opt/plinthar-mingw" CACHE PATH "GMP and GoogleTest built for MinGW")
endif()

set(mingw_host_prefix "${PLINTHAR_MINGW_PREFIX}/${PLINTHAR_MINGW_HOST}")
set(CMAKE_FIND_ROOT_PATH
  "/usr/${PLINTHAR_MINGW_HOST}"
  "${mingw_host_prefix}/gmp"
  "${mingw_host_prefix}/gtest")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config reads the MinGW GMP's .pc files only, never the host's; the .pc
# files carry absolute paths under the prefix, so no sysroot is added.
set(ENV{PKG_CONFIG_LIBDIR} "${mingw_host_prefix}/gmp/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")

# The C and C++ runtimes and winpthread go into the program file, so that
# nothing but libgmp-10.dll needs to lie beside it. GMP itself stays a DLL
# (it is found by full path, which -static does not affect) so that its LGPL
# lets users replace it.
# ld writes no link time into the headers: the packaging's strip stamps the
# shipped files with the source's date (SOURCE_DATE_EPOCH) instead.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -Wl,--no-insert-timestamp")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static -Wl,--no-insert-timestamp")

# Programs built here run under Wine, in a prefix of the build tree made for
# their architecture, on an Xvfb display of their own; ctest and
# gtest_discover_tests go through this.
cmake_path(SET PLINTHAR_WINE_RUN NORMALIZE "${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-run")
set(CMAKE_CROSSCOMPILING_EMULATOR
  "/usr/bin/env;WINEARCH=${PLINTHAR_WINE_ARCH};${PLINTHAR_WINE_RUN};${CMAKE_BINARY_DIR}/wine")
