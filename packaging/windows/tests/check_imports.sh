#!/usr/bin/env bash
# Checks that every function which the shipped Windows files import from a
# system DLL exists on Windows 7 SP1: MinGW-w64's headers must declare it with
# _WIN32_WINNT and WINVER at 0x0601, where they leave out everything newer.
# Windows refuses to start a program that imports a function it lacks, before
# the program can do anything about it. Fails, naming each function that is
# newer, or that the headers do not declare at all; a DLL that is neither
# shipped nor part of Windows (a compiler's runtime, say) fails it too.
#   check_imports.sh CC OBJDUMP FILE...
# CC is the MinGW-w64 C compiler of the files' architecture. The files' own
# DLLs (imports of one file from another of FILE) are not checked.
set -euo pipefail

cc=$1
objdump=$2
shift 2
files=("$@")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

shipped=()
for file in "${files[@]}"; do
  shipped+=("$(basename "$file" | tr '[:upper:]' '[:lower:]')")
done

# "DLL function" lines: objdump -p lists each DLL's imports under its "DLL
# Name:" line, one a line from its address to its name: "<address> <hint>
# <name>" (binutils 2.40), "<address> <ordinal> <hint> <name>" (2.44), where
# the ordinal of an import by name is "<none>".
for file in "${files[@]}"; do
  "$objdump" -p "$file" | awk '
    /^\tDLL Name: / { dll = tolower($3); next }
    /^$/ { dll = "" }
    dll != "" && $1 ~ /^[0-9a-f]+$/ && NF >= 3 && $NF ~ /^[A-Za-z_]/ && $NF != "<none>" {
      print dll, $NF }'
done | sort -u >"$work/imports"

: >"$work/checked"
while read -r dll function; do
  own=false
  for name in "${shipped[@]}"; do
    [[ $dll == "$name" ]] && own=true
  done
  $own || echo "$dll $function" >>"$work/checked"
done <"$work/imports"

if [[ ! -s $work/checked ]]; then
  echo "check_imports: no imports from system DLLs found in ${files[*]}" >&2
  exit 1
fi

# MinGW-w64's own runtime, linked into the program, calls these from
# msvcrt.dll in its start-up code and its locks; every msvcrt.dll since
# Windows 2000 exports them, and only the runtime's private headers declare
# them.
runtime_startup=(__set_app_type __getmainargs __wgetmainargs __winitenv __initenv
  _amsg_exit _commode __p__commode _initterm _lock _unlock)

# One statement per function: a function that the headers do not declare for
# Windows 7 is an error that names it. C, not C++, so that overloads of the
# C library do not make the address ambiguous.
{
  cat <<'C'
#include <windows.h>
#include <commctrl.h>
#include <ole2.h>
#include <oleacc.h>
#include <shellapi.h>
#include <shlobj.h>
#include <shellscalingapi.h>
#include <uxtheme.h>
#include <ctype.h>
#include <direct.h>
#include <errno.h>
#include <io.h>
#include <locale.h>
#include <math.h>
#include <process.h>
#include <setjmp.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/utime.h>
#include <time.h>
#include <wchar.h>
#include <wctype.h>
void imports(void) {
C
  while read -r dll function; do
    skip=false
    if [[ $dll == msvcrt.dll ]]; then
      for name in "${runtime_startup[@]}"; do
        [[ $function == "$name" ]] && skip=true
      done
    fi
    # A name that the headers define as a macro (32-bit msvcrt's data such
    # as __mb_cur_max, read through a function) is declared too, and has no
    # address to take.
    $skip || printf '#ifndef %s\n  (void)&%s; /* %s */\n#endif\n' "$function" "$function" "$dll"
  done <"$work/checked"
  echo '}'
} >"$work/imports.c"

if LC_ALL=C "$cc" -fsyntax-only -fmax-errors=0 -D_WIN32_WINNT=0x0601 -DWINVER=0x0601 \
  -DUNICODE -D_UNICODE -x c "$work/imports.c" 2>"$work/errors"; then
  echo "check_imports: $(wc -l <"$work/checked") functions from system DLLs, all in Windows 7"
  exit 0
fi
newer=$(sed -n "s/.*error: '\([A-Za-z0-9_]*\)' undeclared.*/\1/p" "$work/errors" | sort -u)
if [[ -z $newer ]]; then
  echo "check_imports: the compiler failed on the list of imports:" >&2
  cat "$work/errors" >&2
  exit 1
fi
echo "check_imports: imported, but not declared for Windows 7 (newer, or no part of Windows):"
while read -r function; do
  echo "  $function ($(awk -v f="$function" '$2 == f { print $1 }' "$work/checked" | head -n 1))"
done <<<"$newer"
exit 1
