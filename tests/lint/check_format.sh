#!/usr/bin/env bash
# Every git-tracked C++ file as the repository's .clang-format lays it out;
# prints each difference and fails on any.
#
#   check_format.sh CLANG_FORMAT SOURCE_DIR
# Exits 77 (skipped) outside a git checkout, where "tracked" means nothing.
set -euo pipefail

clang_format=$1
cd "$2"

if ! git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  echo "SKIP: $PWD is not a git checkout; lint.format checks the tracked files"
  exit 77
fi

mapfile -d '' files < <(git ls-files -z -- '*.cpp' '*.h')
if ((${#files[@]} == 0)); then
  echo "FAIL: git lists no C++ file in $PWD"
  exit 1
fi
if ! "$clang_format" --style=file --dry-run --Werror "${files[@]}"; then
  echo "FAIL: clang-format would change the files above; run:"
  echo "  git ls-files -z -- '*.cpp' '*.h' | xargs -0 clang-format -i"
  exit 1
fi
echo "${#files[@]} files formatted as .clang-format says"
