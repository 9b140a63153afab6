#!/usr/bin/env bash
# clang-tidy with the repository's .clang-tidy over one of the program's
# source files, every finding an error: a file of the core, the form or the
# Qt window as the dev build compiles it, a file of the Win32 window as the
# 64-bit Windows build does.
#
#   check_tidy.sh CLANG_TIDY SOURCE_DIR DEV_BUILD_DIR WINDOWS_BUILD_DIR FILE
#   check_tidy.sh CLANG_TIDY SOURCE_DIR DEV_BUILD_DIR WINDOWS_BUILD_DIR --configure-windows
# FILE is relative to SOURCE_DIR. WINDOWS_BUILD_DIR is used when it is
# configured; otherwise --configure-windows configures one inside
# DEV_BUILD_DIR, which the Win32 files are then read through.
#
# A file of the Qt window takes clang-tidy up to 20 s, most of it in Qt's
# headers; a file found clean is remembered in the dev build under the hash of
# everything its result depends on that we control (the file, our headers,
# .clang-tidy, this script, the compile commands, clang-tidy's version), so
# that a later run reads again only what changed.
set -euo pipefail
script=$(realpath "${BASH_SOURCE[0]}")

clang_tidy=$1
source_dir=$2
dev_build=$3
windows_build=$4
file=$5
cd "$source_dir"

# The Win32 window is read only through a Windows build's compile commands.
# Where the windows-x64 build is not configured (a checkout that built the dev
# preset alone), one of the test's own in the dev build takes its place: the
# largest front-end must not go unchecked, nor wait for a hand step.
own=$dev_build/lint-windows
if [[ ! -e $windows_build/compile_commands.json ]]; then
  windows_build=$own/x64
fi

if [[ $file == --configure-windows ]]; then
  # The 64-bit configuration needs a configured 32-bit one beside it, whose
  # program its installer carries; configuring is enough, nothing is built.
  [[ $windows_build == "$own/x64" && ! -e $windows_build/compile_commands.json ]] || exit 0
  log=$(mktemp)
  trap 'rm -f "$log"' EXIT
  if ! cmake --preset windows-x86 -B "$own/x86" >"$log" 2>&1 ||
    ! cmake --preset windows-x64 -B "$own/x64" -DPLINTHAR_WINDOWS_X86_BUILD="$own/x86" \
      >>"$log" 2>&1; then
    cat "$log"
    echo "FAIL: ui/win32 is read through a windows-x64 build, and configuring one in"
    echo "$own failed (the cross compilers and MinGW's GMP come with ./scripts/setup)"
    exit 1
  fi
  echo "configured $own for the Win32 files"
  exit 0
fi

build=$dev_build
args=()
if [[ $file == ui/win32/* ]]; then
  build=$windows_build
  if [[ ! -e $build/compile_commands.json ]]; then
    echo "FAIL: $build/compile_commands.json is missing; lint.tidy.windows-build configures it"
    exit 1
  fi
  # clang finds MinGW's C headers through --target but not its C++ ones,
  # which Debian keeps in a GCC folder named after the thread model
  # (12-posix): they are taken from the cross compiler itself, the one the
  # Windows build's compile commands name. GCC's own include and
  # include-fixed folders are left out; clang brings its own intrinsics.
  mingw_cxx=$(grep -m1 -o '"command": "[^ ]*' "$build/compile_commands.json" | cut -d'"' -f4)
  args=("--extra-arg=--target=$("$mingw_cxx" -dumpmachine)")
  while read -r dir; do
    args+=("--extra-arg=-isystem$dir")
  done < <("$mingw_cxx" -E -x c++ - -v </dev/null 2>&1 |
    sed -n '/^#include <\.\.\.> search starts here:/,/^End of search list\./p' |
    sed -n 's/^ //p' | grep -Ev '/gcc/[^/]+/[^/]+/include(-fixed)?$')
fi

stamps=$dev_build/lint-tidy-clean
stamp=$stamps/$({
  "$clang_tidy" --version
  echo "${args[*]}"
  cat "$script" .clang-tidy "$build/compile_commands.json" "$file"
  find core ui -name '*.h' -type f -print0 | LC_ALL=C sort -z | xargs -0 cat
} | sha256sum | cut -d' ' -f1)
if [[ -e $stamp ]]; then
  echo "$file clean under .clang-tidy (unchanged since it was last read)"
  exit 0
fi
if ! "$clang_tidy" --quiet --warnings-as-errors='*' -p "$build" "${args[@]}" "$file"; then
  echo "FAIL: clang-tidy reports the findings above in $file"
  exit 1
fi
mkdir -p "$stamps"
touch "$stamp"
echo "$file clean under .clang-tidy"
