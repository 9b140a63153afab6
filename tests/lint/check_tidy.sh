#!/usr/bin/env bash
# clang-tidy with the repository's .clang-tidy over the program's own sources,
# every finding an error: the core, the form and the Qt window as the dev build
# compiles them, and the Win32 window as the 64-bit Windows build does.
#
#   check_tidy.sh CLANG_TIDY SOURCE_DIR DEV_BUILD_DIR WINDOWS_BUILD_DIR
# WINDOWS_BUILD_DIR is used when it is configured; otherwise one is configured
# inside DEV_BUILD_DIR.
# Exits 77 (skipped) outside a git checkout, like lint.format.
#
# A first run takes clang-tidy about 160 s of processor time, most of it in
# Qt's and Windows' headers; a file found clean is remembered in the dev build
# under the hash of everything its result depends on that we control (the
# file, our headers, .clang-tidy, this script, the compile commands,
# clang-tidy's version), so that a later run reads again only what changed.
set -euo pipefail
script=$(realpath "${BASH_SOURCE[0]}")

clang_tidy=$1
source_dir=$2
dev_build=$3
windows_build=$4
cd "$source_dir"

if ! git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  echo "SKIP: $PWD is not a git checkout; lint.tidy checks the tracked files"
  exit 77
fi

# The Win32 window is read only through a Windows build's compile commands.
# Where the windows-x64 build is not configured (a checkout that built the dev
# preset alone), the test configures one of its own in the dev build: the
# largest front-end must not go unchecked, nor wait for a hand step. The
# 64-bit configuration needs a configured 32-bit one beside it, whose program
# its installer carries; configuring is enough, nothing is built.
if [[ ! -e $windows_build/compile_commands.json ]]; then
  own=$dev_build/lint-windows
  if [[ ! -e $own/x64/compile_commands.json ]]; then
    log=$(mktemp)
    if ! cmake --preset windows-x86 -B "$own/x86" >"$log" 2>&1 ||
      ! cmake --preset windows-x64 -B "$own/x64" -DPLINTHAR_WINDOWS_X86_BUILD="$own/x86" \
        >>"$log" 2>&1; then
      cat "$log"
      rm -f "$log"
      echo "FAIL: lint.tidy reads ui/win32 through a windows-x64 build, and configuring"
      echo "one in $own failed (the cross compilers and MinGW's GMP come with ./scripts/setup)"
      exit 1
    fi
    rm -f "$log"
  fi
  windows_build=$own/x64
fi

mapfile -t linux_files < <(git ls-files -- 'core/*.cpp' 'ui/form/*.cpp' 'ui/qt/*.cpp')
mapfile -t win32_files < <(git ls-files -- 'ui/win32/*.cpp')
if ((${#linux_files[@]} == 0 || ${#win32_files[@]} == 0)); then
  echo "FAIL: git lists no product sources in $PWD (core, ui/form, ui/qt, ui/win32)"
  exit 1
fi

# clang finds MinGW's C headers through --target but not its C++ ones, which
# Debian keeps in a GCC folder named after the thread model (12-posix): they
# are taken from the cross compiler itself. GCC's own include and
# include-fixed folders are left out; clang brings its own intrinsics. The
# cross compiler is the one the Windows build's compile commands name.
mingw_cxx=$(grep -m1 -o '"command": "[^ ]*' "$windows_build/compile_commands.json" | cut -d'"' -f4)
win32_args="--extra-arg=--target=$("$mingw_cxx" -dumpmachine)"
while read -r dir; do
  win32_args+=$'\n'"--extra-arg=-isystem$dir"
done < <("$mingw_cxx" -E -x c++ - -v </dev/null 2>&1 |
  sed -n '/^#include <\.\.\.> search starts here:/,/^End of search list\./p' |
  sed -n 's/^ //p' | grep -Ev '/gcc/[^/]+/[^/]+/include(-fixed)?$')

common_hash=$({
  "$clang_tidy" --version
  cat "$script" .clang-tidy
  git ls-files -z -- 'core/*.h' 'ui/*.h' | xargs -0 cat
} | sha256sum | cut -d' ' -f1)
stamps=$dev_build/lint-tidy-clean
mkdir -p "$stamps"
export clang_tidy dev_build windows_build win32_args common_hash stamps

# One file: BUILD-KIND FILE. Its findings are printed in one piece, so that two
# at a time do not interleave.
tidy_one() {
  local build=$dev_build args=()
  if [[ $1 == win32 ]]; then
    build=$windows_build
    mapfile -t args <<<"$win32_args"
  fi
  local stamp
  stamp=$stamps/$({
    echo "$common_hash ${args[*]}"
    cat "$build/compile_commands.json" "$2"
  } | sha256sum | cut -d' ' -f1)
  [[ -e $stamp ]] && return 0
  local out
  if out=$("$clang_tidy" --quiet --warnings-as-errors='*' -p "$build" "${args[@]}" "$2" 2>&1); then
    touch "$stamp"
  else
    printf '%s\n' "$out"
    return 1
  fi
}
export -f tidy_one

if ! { printf 'linux %s\n' "${linux_files[@]}"; printf 'win32 %s\n' "${win32_files[@]}"; } |
  xargs -P2 -L1 bash -c 'tidy_one "$@"' tidy_one; then
  echo "FAIL: clang-tidy reports the findings above in the program's sources"
  exit 1
fi
echo "$((${#linux_files[@]} + ${#win32_files[@]})) files clean under .clang-tidy"
