#!/usr/bin/env bash
# Checks what check_appstream.sh accepts: the configured metainfo file, edited
# one way per row, passes or fails as the row expects, under Debian 12's
# AppStream and Debian 13's alike. The rows that must fail would pass if the
# check took any failing report that merely mentions the missing homepage.
set -euo pipefail

check=$1
metainfo=$2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# name | sed script applied to the metainfo file | expected result
rows=(
  "as configured||pass"
  "with a homepage URL|/<launchable /i <url type=\"homepage\">https://example.org/</url>|pass"
  "an invalid category besides|/<\\/categories>/i <category>NoSuchCategory</category>|fail"
  "a finding whose words name the homepage tag|/<\\/categories>/i <category>url-homepage-missing</category>|fail"
  "no summary|/<summary/d|fail"
)

failures=0
for row in "${rows[@]}"; do
  IFS='|' read -r name edit expected <<<"$row"
  sed -e "$edit" "$metainfo" >"$work/org.plinthar.Plinthar.metainfo.xml"
  if [[ -n $edit ]] && cmp -s "$metainfo" "$work/org.plinthar.Plinthar.metainfo.xml"; then
    echo "FAIL: $name: the edit changed nothing"
    failures=$((failures + 1))
    continue
  fi
  result=fail
  "$check" validate "$work/org.plinthar.Plinthar.metainfo.xml" >"$work/log" 2>&1 && result=pass
  if [[ $result == "$expected" ]]; then
    echo "ok: $name: $result"
  else
    echo "FAIL: $name: expected it to $expected, it did not:"
    cat "$work/log"
    failures=$((failures + 1))
  fi
done
((failures == 0))
