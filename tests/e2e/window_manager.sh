#!/usr/bin/env bash
# What the X server and a window manager see of the real window. Over the game the pointer shows
# no cursor (the game draws its own crosshair), in full screen and back in the window after it;
# the kit hides the cursor and shows it again when asked. A window moved and resized, then put in
# full screen and back, stands where it stood at the size it had. The window manager's close
# request ends the game, and the kit demo, with status 0 and no process left running; the kit
# deletes the app. The X server is asked through the tests' own client (xprobe: the cursor at the
# pointer, the window's place, the close request a window manager sends, as Xvfb runs none); every
# look polls it with a generous timeout.
#   bash window_manager.sh <bin dir>
set -euo pipefail
# shellcheck source=xsession.bash
source "$(dirname "${BASH_SOURCE[0]}")/xsession.bash" "$1" window_manager
game="$BIN/tolvex"
demo="$BIN/kit_window_demo"
probe="$BIN/xprobe"
for program in "$game" "$demo" "$probe"; do
  [ -x "$program" ] || fail "$program is not built"
done

# answer_until SECONDS REGEX QUESTION...: asks "xprobe QUESTION..." until its answer matches; the
# last answer (or xprobe's error) lands in ANSWER. False when SECONDS pass first.
answer_until() {
  local end=$((SECONDS + $1)) pattern=$2
  shift 2
  while :; do
    ANSWER=$("$probe" "$@" 2>&1) || true
    [[ $ANSWER =~ $pattern ]] && return 0
    ((SECONDS < end)) || return 1
    sleep 0.1
  done
}
# xprobe's "cursor W H OPAQUE": a cursor with no visible pixel, or one with some.
no_cursor='^cursor [0-9]+ [0-9]+ 0$'
a_cursor='^cursor [0-9]+ [0-9]+ [1-9][0-9]*$'

# Every program starts with a mark in its environment that whatever it starts inherits, even a
# process that leaves its session: "nothing left running" is then no process holding the mark.
mark="XS_RUN=window_manager.$$.$RANDOM"
marked() {
  local file pid
  # No match is grep's status 1, and a process may end between the listing and the read.
  { grep -lzx -- "$mark" /proc/[0-9]*/environ 2>/dev/null || true; } | while read -r file; do
    pid=${file#/proc/}
    pid=${pid%/environ}
    echo "$pid $(tr '\0' ' ' 2>/dev/null <"/proc/$pid/cmdline")"
  done
}

# close_request WHAT: the window manager's close request to WINDOW ends APP_PID with status 0 and
# leaves nothing of it running.
close_request() {
  "$probe" close "$WINDOW" >/dev/null 2>"$WORK/close.err" ||
    fail "the close request to $1 was not sent: $(cat "$WORK/close.err")"
  pass "close request sent to $1"
  wait_exit 60
  [ "$APP_RC" -eq 0 ] || fail "after the close request $1 exited $APP_RC"
  local left
  left=$(marked)
  [ -z "$left" ] || fail "$1 ended, but these processes it started still run: $left"
  pass "$1 exited 0, nothing of it left running"
}

start_xvfb
# The bare screen shows the server's own cursor: an answer of none over a window means hidden.
answer_until 30 "$a_cursor" cursor || fail "over the bare screen xprobe sees no cursor: $ANSWER"
pass "the bare screen's cursor: $ANSWER"

# ---- the game: no cursor, its windowed place kept across full screen, the close button ----
start_app game env "$mark" "$game"
find_window
xdotool mousemove --window "$WINDOW" 700 500
answer_until 30 "$no_cursor" cursor ||
  fail "the pointer over the game shows a cursor: $ANSWER (width, height, visible pixels)"
pass "no cursor over the game: $ANSWER"

# Xvfb puts the window at (0, 0), the corner full screen covers too: move it away and resize it.
xdotool windowmove "$WINDOW" 150 120 windowsize "$WINDOW" 960 720
answer_until 60 '^place 150 120 960 720$' place "$WINDOW" ||
  fail "moved to (150, 120) and sized 960 x 720, the window stands at $ANSWER"
pass "windowed: $ANSWER"
xdotool key f
answer_until 60 '^place -?[0-9]+ -?[0-9]+ 1280 1024$' place "$WINDOW" ||
  fail "f did not cover the 1280 x 1024 screen: $ANSWER"
[ "$ANSWER" = "place 0 0 1280 1024" ] || fail "full screen stands at $ANSWER"
full=$ANSWER
xdotool mousemove --window "$WINDOW" 1200 950
answer_until 30 "$no_cursor" cursor || fail "in full screen the pointer shows a cursor: $ANSWER"
pass "full screen: $full, no cursor"
# The place and the size come back in one request: once the size is back, so is the place.
xdotool key g
answer_until 60 '^place -?[0-9]+ -?[0-9]+ 960 720$' place "$WINDOW" ||
  fail "g did not bring back the window's 960 x 720: $ANSWER"
[ "$ANSWER" = "place 150 120 960 720" ] ||
  fail "g put the window back at $ANSWER, not where it stood (150, 120, 960 x 720)"
windowed=$ANSWER
xdotool mousemove --window "$WINDOW" 700 500
answer_until 30 "$no_cursor" cursor ||
  fail "back from full screen the pointer shows a cursor: $ANSWER"
pass "windowed again: $windowed, no cursor"

close_request "the game"

# ---- the kit: the cursor shown until the app hides it, hidden, shown again ----
start_app demo env "$mark" "$demo"
out="$WORK/demo.out"
wait_for_line "$out" '^ready$' 60 || fail "the demo never printed ready"
find_window
xdotool mousemove --window "$WINDOW" 500 600
answer_until 30 "$a_cursor" cursor || fail "the demo, which hides nothing, shows no cursor: $ANSWER"
pass "the kit's window shows a cursor: $ANSWER"
xdotool key h
wait_for_line "$out" '^released 104$' 30 || fail "the demo never saw h"
answer_until 30 "$no_cursor" cursor || fail "ofHideCursor left a cursor: $ANSWER"
pass "ofHideCursor: $ANSWER"
xdotool key s
wait_for_line "$out" '^released 115$' 30 || fail "the demo never saw s"
answer_until 30 "$a_cursor" cursor || fail "ofShowCursor brought no cursor back: $ANSWER"
pass "ofShowCursor: $ANSWER"

close_request "the kit demo"
grep -q '^deleted$' "$out" || fail "the close request ended the demo without deleting the app"
pass "the kit deleted the app"
