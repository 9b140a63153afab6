#!/usr/bin/env bash
# Validates AppStream metadata, pedantically and offline, and prints the
# validator's report:
#
#   check_appstream.sh validate FILE        one metainfo file
#   check_appstream.sh validate-tree DIR    an installed tree, as lintian does
#
# It passes when the validator passes, and when the validator's one and only
# error or warning is url-homepage-missing. AppStream 1.0 (Debian 13) warns
# of a component without a homepage URL and then fails; Plinthar has no
# homepage, and a made-up URL would send users nowhere. AppStream 0.16
# (Debian 12) does not know that finding. Any other error or warning fails,
# and so does the missing homepage beside anything else.
set -euo pipefail

mode=$1
path=$2
case $mode in
  validate | validate-tree) ;;
  *)
    echo "check_appstream.sh: validate FILE or validate-tree DIR" >&2
    exit 2
    ;;
esac

status=0
report=$(appstreamcli "$mode" --pedantic --no-net --no-color --explain "$path" 2>&1) || status=$?
echo "$report"
if ((status == 0)); then
  exit 0
fi

# A finding's line, indented under its file by validate-tree:
# "W: org.plinthar.Plinthar:~: url-homepage-missing", the severity, where,
# then the tag and what it concerns.
findings=$(awk -F': ' '{ sub(/^[[:space:]]+/, "") }
                       /^[EW]: / { split($3, words, " "); print $1 " " words[1] }' <<<"$report")
if [[ $findings == "W url-homepage-missing" ]]; then
  echo "accepted: the only finding is the missing homepage URL (the project has no homepage)"
  exit 0
fi
echo "FAIL: appstreamcli $mode reports more than the missing homepage URL"
exit 1
