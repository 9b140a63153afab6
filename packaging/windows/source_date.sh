#!/usr/bin/env bash
# Writes the date that the Windows downloads carry, in seconds since 1970, to
# OUT: SOURCE_DATE_EPOCH when it is set (scripts/package sets it), else the
# date of the checkout's last commit, else (a copy of the sources without
# git) FALLBACK_DATE. The date comes from the source, never from the clock,
# so that two builds of one commit pack the same bytes. OUT is rewritten only
# when the date changes, so that the build packs again then, and only then.
#
#   source_date.sh OUT SOURCE_DIR FALLBACK_DATE
set -euo pipefail

out=$1
source_dir=$2
fallback=$3

if [[ -n ${SOURCE_DATE_EPOCH:-} ]]; then
  date=$SOURCE_DATE_EPOCH
elif ! date=$(git -C "$source_dir" log -1 --format=%ct 2>/dev/null); then
  date=$(date -u -d "$fallback" +%s)
fi
if [[ ! -e $out || $(<"$out") != "$date" ]]; then
  echo "$date" >"$out"
fi
