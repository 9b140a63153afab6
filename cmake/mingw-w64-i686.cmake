# The 32-bit Windows program (x86), tested in a 32-bit Wine prefix, as on a
# 32-bit Windows.
set(CMAKE_SYSTEM_PROCESSOR x86)
set(PLINTHAR_MINGW_HOST i686-w64-mingw32)
set(PLINTHAR_WINE_ARCH win32)
include("${CMAKE_CURRENT_LIST_DIR}/mingw-w64-common.cmake")
