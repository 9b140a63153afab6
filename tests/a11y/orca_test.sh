#!/usr/bin/env bash
# The Linux window as a screen-reader user meets it: Orca listens, on an X
# server and a D-Bus session of the test's own with AT-SPI, while the window
# is driven from the keyboard. What Orca spoke is read from its debug file
# (the SPEECH OUTPUT lines). Only the words the window supplies are checked,
# names, texts and announcements, and each role by the word common to Orca's
# releases, never the rest of Orca's wording. Every wait is generous and ends
# as soon as the words are heard.
#
#   orca_test.sh PROGRAM
#
# Tools from the environment: PLINTHAR_ORCA, PLINTHAR_XVFB, PLINTHAR_XDOTOOL,
# PLINTHAR_OPENBOX, PLINTHAR_DBUS_RUN_SESSION, PLINTHAR_DBUS_SEND,
# PLINTHAR_ATSPI_BUS_LAUNCHER.
# PLINTHAR_ORCA_WAIT is the longest wait for one utterance, in seconds (15);
# PLINTHAR_ORCA_KEEP, a file that keeps Orca's whole debug file.
set -uo pipefail

program=$1
wait_limit=${PLINTHAR_ORCA_WAIT:-15}
pids=()

if [[ ${PLINTHAR_ORCA_SESSION:-} != inner ]]; then
  work=$(mktemp -d)
  cleanup() {
    local pid
    for pid in "${pids[@]}"; do
      kill "$pid" 2>/dev/null
    done
    wait 2>/dev/null
    rm -rf "$work"
  }
  trap cleanup EXIT
  # An X server on a free display, which it writes into a file once it
  # listens.
  exec {display_fd}>"$work/display"
  "$PLINTHAR_XVFB" -displayfd "$display_fd" -screen 0 1024x768x24 -nolisten tcp \
    >"$work/xvfb.log" 2>&1 &
  pids+=($!)
  exec {display_fd}>&-
  display=
  for _ in $(seq 100); do
    display=$(head -1 "$work/display")
    [[ -n $display ]] && break
    sleep 0.1
  done
  if [[ -z $display ]]; then
    echo "orca_test: Xvfb did not start" >&2
    exit 1
  fi
  # A private session bus: Orca and the window meet on it, through the
  # accessibility bus that at-spi2-core's launcher starts.
  # The services that the bus starts inherit its output, and would hold
  # ctest's pipe open after the test: they write into a file instead.
  DISPLAY=:$display PLINTHAR_ORCA_SESSION=inner PLINTHAR_ORCA_WORK=$work \
    "$PLINTHAR_DBUS_RUN_SESSION" -- "$0" "$@" 2>"$work/session.log"
  status=$?
  if [[ -n ${PLINTHAR_ORCA_KEEP:-} ]]; then
    cp "$work/orca-debug.out" "$PLINTHAR_ORCA_KEEP"
  fi
  if ((status != 0)); then
    cat "$work/session.log"
    echo "--- Orca's debug file, its last lines:"
    tail -n 40 "$work/orca-debug.out" 2>/dev/null
  fi
  exit $status
fi

# Inside the session.
work=$PLINTHAR_ORCA_WORK
# Orca may take its time over a polite end: whatever still runs after two
# seconds is killed.
end_session() {
  local pid
  for pid in "${pids[@]}"; do
    kill "$pid" 2>/dev/null
  done
  sleep 2
  for pid in "${pids[@]}"; do
    kill -KILL "$pid" 2>/dev/null
  done
  wait 2>/dev/null
}
trap end_session EXIT
export HOME=$work/home XDG_RUNTIME_DIR=$work/run
export XDG_CONFIG_HOME=$HOME/.config XDG_DATA_HOME=$HOME/.local/share XDG_CACHE_HOME=$HOME/.cache
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME"
mkdir -m 700 -p "$XDG_RUNTIME_DIR"
export LANG=C.UTF-8 LC_ALL=C.UTF-8
debug=$work/orca-debug.out

"$PLINTHAR_OPENBOX" >"$work/openbox.log" 2>&1 &
pids+=($!)
"$PLINTHAR_ATSPI_BUS_LAUNCHER" --launch-immediately >"$work/at-spi.log" 2>&1 &
pids+=($!)
# Orca started before the accessibility bus answers waits for ever.
deadline=$((SECONDS + 30))
until "$PLINTHAR_DBUS_SEND" --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
  org.a11y.Bus.GetAddress >/dev/null 2>&1; do
  if ((SECONDS >= deadline)); then
    echo "orca_test: the accessibility bus did not start" >&2
    exit 1
  fi
  sleep 0.2
done
# Through the interpreter that Orca names, which is Debian's.
interpreter=$(head -n 1 "$PLINTHAR_ORCA" | sed 's/^#! *//')
"$interpreter" "$(dirname "$0")/orca_line_buffered.py" "$PLINTHAR_ORCA" \
  --replace -u "$work/orca-settings" --debug-file "$debug" >"$work/orca.log" 2>&1 &
pids+=($!)

failures=0
mark=0

# What Orca spoke since the mark, one utterance a line.
spoken_since_mark() {
  grep -a -o "SPEECH OUTPUT: '.*'" "$debug" 2>/dev/null | tail -n +"$((mark + 1))"
}

set_mark() {
  mark=$(grep -a -c "SPEECH OUTPUT: '" "$debug" 2>/dev/null || echo 0)
}

# Waits until an utterance since the mark holds every pattern (extended
# regular expressions); says what was missed.
heard() {
  local what=$1
  shift
  local deadline=$((SECONDS + wait_limit)) line pattern matched
  while ((SECONDS < deadline)); do
    while IFS= read -r line; do
      matched=1
      for pattern in "$@"; do
        [[ $line =~ $pattern ]] || matched=0
      done
      if ((matched)); then
        echo "heard: $what: $line"
        return 0
      fi
    done < <(spoken_since_mark)
    sleep 0.3
  done
  echo "NOT HEARD: $what (expected: $*)"
  echo "  spoken instead:"
  spoken_since_mark | sed 's/^/    /'
  failures=$((failures + 1))
  return 1
}

# Presses keys on the window, after marking what was spoken before.
press() {
  set_mark
  "$PLINTHAR_XDOTOOL" key --delay 150 "$@"
}

type_text() {
  "$PLINTHAR_XDOTOOL" type --delay 150 "$1"
}

# A literal text as an extended regular expression.
literal() {
  printf '%s' "$1" | sed 's/[][\.|$(){}?+*^]/\\&/g'
}

# Orca greets the user once it listens.
deadline=$((SECONDS + 60))
until grep -a -q "SPEECH OUTPUT" "$debug" 2>/dev/null || ((SECONDS >= deadline)); do
  sleep 0.5
done
if ! grep -a -q "SPEECH OUTPUT" "$debug" 2>/dev/null; then
  echo "orca_test: Orca spoke nothing within 60 s; its output:" >&2
  cat "$work/orca.log" >&2
  exit 1
fi

set_mark
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb "$program" >"$work/program.log" 2>&1 &
pids+=($!)
window=$(timeout 30 "$PLINTHAR_XDOTOOL" search --sync --name '^Plinthar ' | head -1)
if [[ -z $window ]]; then
  echo "orca_test: the window did not open" >&2
  exit 1
fi
"$PLINTHAR_XDOTOOL" windowactivate --sync "$window"

image='(image|graphic)'
checkbox='check ?box'
button='button'
text='(text|entry|edit)'

heard "the window opens on the picture" "$(literal '七段数码管及段名 A 至 G、DP')" "$image"

# The Tab walk, once round, as the window's table names each stop.
stops=(
  "P7 DP|$checkbox" "P6 G|$checkbox" "P5 F|$checkbox" "P4 E|$checkbox"
  "P3 D|$checkbox" "P2 C|$checkbox" "P1 B|$checkbox" "P0 A|$checkbox"
  "二进制|$text" "十进制转二进制|$button" "全选|$button" "十六进制|$text"
  "十六进制转二制|$button" "十制制数|$text" "七段数码管及段名 A 至 G、DP|$image"
)
for stop in "${stops[@]}"; do
  press Tab
  heard "Tab to ${stop%%|*}" "^SPEECH OUTPUT: '$(literal "${stop%%|*}") " "${stop#*|}"
done

# The empty hexadecimal box: its warning is heard with its message.
press shift+Tab shift+Tab
heard "back to 十六进制转二制" "$(literal '十六进制转二制')" "$button"
press space
heard "the warning's message" "$(literal '请输入十六进制数！')"
press Return
heard "the focus back on 十六进制转二制" "$(literal '十六进制转二制')" "$button"

# 3F converted.
press shift+Tab
heard "the hexadecimal box" "$(literal '十六进制')" "$text"
type_text 3F
press Tab
heard "十六进制转二制" "$(literal '十六进制转二制')" "$button"
press space
heard "the hexadecimal conversion's result" "$(literal '二进制 111111，十六进制 0x3F，十制制数 63')"

# 200 converted.
press Tab
heard "the decimal box" "$(literal '十制制数')" "$text"
press ctrl+a
type_text 200
press shift+Tab shift+Tab shift+Tab shift+Tab
heard "十进制转二进制" "$(literal '十进制转二进制')" "$button"
press space
heard "the decimal conversion's result" "$(literal '二进制 11001000，十六进制 0xC8，十制制数 200')"

# P0 clicked.
press shift+Tab shift+Tab
heard "the pin P0 A" "$(literal 'P0 A')" "$checkbox"
press space
heard "the pin click's result" "$(literal '二进制 11001001，十六进制 0xC9，十制制数 201')"

# Select all, then clear.
press Tab Tab Tab
heard "全选" "$(literal '全选')" "$button"
press space
heard "select-all's result and the new caption" \
  "$(literal '二进制 11111111，十六进制 0xFF，十制制数 255')" "$(literal '清空')"
press space
heard "clear's result and the caption back" "$(literal '引脚和数字框已清空')" "$(literal '全选')"

if ((failures > 0)); then
  echo "orca_test: $failures of the things a user must hear were not heard"
  exit 1
fi
echo "orca_test: every Tab stop, the warning and the four results were heard"
