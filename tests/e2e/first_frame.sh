#!/usr/bin/env bash
# The game's window under Xvfb shows the game from its very first picture: the game is stopped
# the moment the X server reports its window mapped, and the screenshot taken then, and two
# more once it runs again, all hold the ship at the centre and no black, never an empty window.
# Stopped there, a game that maps its window before its first frame has reached the window
# (mapped while it sets up, or made visible) shows it empty however fast the machine is, and a
# game that maps it with its first frame shows that frame however slow the machine is. (What
# the background shows depends on the galaxy and is game_window.sh's to judge.)
#   bash first_frame.sh <bin dir>
set -euo pipefail
# shellcheck source=xsession.bash
source "$(dirname "${BASH_SOURCE[0]}")/xsession.bash" "$1" first_frame
game="$BIN/tolvex"
[ -x "$game" ] || fail "$game is not built"
need xev xprop

start_xvfb
# Every window mapped on the server, as the server maps it; the game's is the only one.
events="$WORK/x-events.log"
xev -root -event substructure -event property >"$events" 2>&1 &
XS_PIDS+=($!)
# xev listens once it reports a property set on the root window.
for ((i = 0; i < 600; i++)); do
  xprop -root -f _FIRST_FRAME_PROBE 8s -set _FIRST_FRAME_PROBE "$i"
  grep -q _FIRST_FRAME_PROBE "$events" && break
  sleep 0.1
done
grep -q _FIRST_FRAME_PROBE "$events" || fail "xev never reported the root window's events"

start_app game "$game"
# Stopped as soon as the first MapNotify is read; tail goes with the game.
(grep -q -m 1 '^MapNotify event' < <(tail -n +1 -f --pid="$APP_PID" "$events") &&
  kill -STOP "$APP_PID") &
stopper=$!
XS_PIDS+=("$stopper")
for ((i = 0; i < 600; i++)); do
  kill -0 "$stopper" 2>/dev/null || break
  kill -0 "$APP_PID" 2>/dev/null || fail "the game ended before its window showed"
  sleep 0.1
done
kill -0 "$stopper" 2>/dev/null && fail "no window was mapped within 60 s"
wait "$stopper" || fail "the game could not be stopped at its window's mapping"
WINDOW=$(xdotool search --onlyvisible --name '^tolvex$' | head -n 1) || true
[ -n "$WINDOW" ] || fail "the window mapped is not the game's visible window titled tolvex"

# dark_share FILE: the share of pixels darker than 3% grey, in per mille; an empty window is all dark.
dark_share() {
  convert "$1" -colorspace Gray -threshold 3% -format '%[fx:int(1000*(1-mean)+0.5)]' info:
}

ship=(242 233 123)
for n in 1 2 3; do
  picture=$(shot "mapped-$n")
  ((n > 1)) || kill -CONT "$APP_PID"
  when="picture $n after the window mapped"
  ((n > 1)) || when="$when, the game stopped"
  expect_pixel "$picture" 512 384 "${ship[@]}" 12 "$when: the ship"
  dark=$(dark_share "$picture")
  ((dark < 10)) || fail "$when: $dark per mille of it is black"
  pass "$when: $dark per mille black"
done
