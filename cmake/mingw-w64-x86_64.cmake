# The 64-bit Windows program (x64), tested in a 64-bit Wine prefix.
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(PLINTHAR_MINGW_HOST x86_64-w64-mingw32)
set(PLINTHAR_WINE_ARCH win64)
include("${CMAKE_CURRENT_LIST_DIR}/mingw-w64-common.cmake")
