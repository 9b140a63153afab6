#!/usr/bin/env bash
# Prints the Wine loader for programs of a prefix of the architecture that
# WINEARCH names (win64, the default, or win32).
#
# Debian's `wine` takes the 32-bit loader whenever wine32 is installed, and
# Wine's own tools then run in 32 bits even in a 64-bit prefix: reg.exe writes
# the 32-bit registry view, taskkill.exe misses 64-bit programs, and each
# 64-bit program is handed on to a second process. A 64-bit prefix gets the
# 64-bit loader, which starts 32-bit programs as well.
set -euo pipefail
if [[ ${WINEARCH:-win64} == win64 && -x /usr/lib/wine/wine64 ]]; then
  echo /usr/lib/wine/wine64
else
  echo wine
fi
