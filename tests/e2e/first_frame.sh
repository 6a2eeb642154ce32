#!/usr/bin/env bash
# The game's window under Xvfb shows the game from its very first picture: screenshots taken
# as soon as the window is mapped, and a few more right after, all hold the ship at the centre
# and no black, never an empty window. (What the background shows depends on the galaxy and is
# game_window.sh's to judge.)
#   bash first_frame.sh <bin dir>
set -euo pipefail
# shellcheck source=xsession.bash
source "$(dirname "${BASH_SOURCE[0]}")/xsession.bash" "$1" first_frame
game="$BIN/tolvex"
[ -x "$game" ] || fail "$game is not built"

start_xvfb
start_app game "$game"
# Polled, not waited for with --sync, to look the moment the window is mapped.
WINDOW=""
for ((i = 0; i < 3000; i++)); do
  WINDOW=$(xdotool search --onlyvisible --name '^tolvex$' 2>/dev/null | head -n 1) || true
  [ -n "$WINDOW" ] && break
  kill -0 "$APP_PID" 2>/dev/null || fail "the game ended before its window showed"
  sleep 0.01
done
[ -n "$WINDOW" ] || fail "no window titled tolvex"

# dark_share FILE: the share of pixels darker than 3% grey, in per mille; an empty window is all dark.
dark_share() {
  convert "$1" -colorspace Gray -threshold 3% -format '%[fx:int(1000*(1-mean)+0.5)]' info:
}

ship=(242 233 123)
for n in 1 2 3; do
  picture=$(shot "mapped-$n")
  expect_pixel "$picture" 512 384 "${ship[@]}" 12 "picture $n after the window mapped: the ship"
  dark=$(dark_share "$picture")
  ((dark < 10)) || fail "picture $n: $dark per mille of it is black"
  pass "picture $n: $dark per mille black"
done
