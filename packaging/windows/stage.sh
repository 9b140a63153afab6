#!/usr/bin/env bash
# Fills a download's folder: the program and the DLLs without their symbols,
# the other files as they are. Every file gets the source's date and the same
# permissions whatever the builder's umask, since the zip and the installer
# store both: strip writes that date into the PE header too, which otherwise
# gets the time of the build.
#
#   stage.sh DATE_FILE STRIP STAGE_DIR PROGRAM RUNTIME_FILE...
set -euo pipefail

SOURCE_DATE_EPOCH=$(<"$1")
export SOURCE_DATE_EPOCH
strip=$2
stage_dir=$3
program=$4
shift 4

rm -rf "$stage_dir"
mkdir -p "$stage_dir"
"$strip" -o "$stage_dir/$(basename "$program")" "$program"
for file in "$@"; do
  name=$(basename "$file")
  if [[ $name == *.dll ]]; then
    "$strip" --strip-unneeded -o "$stage_dir/$name" "$file"
  else
    cp "$file" "$stage_dir/$name"
  fi
done
chmod 0755 "$stage_dir"
chmod 0644 "$stage_dir"/*
touch --no-dereference -d "@$SOURCE_DATE_EPOCH" "$stage_dir" "$stage_dir"/*
