#!/usr/bin/env bash
# The game's window under Xvfb shows the game from its very first picture: the game is stopped
# the moment the X server reports its window mapped, and the screenshot taken then, and two
# more once it runs again, all hold the ship at the centre and no black, never an empty window.
# Stopped there, a game that maps its window before its first frame has reached the window
# (mapped while it sets up, or made visible) shows it empty however fast the machine is, and a
# game that maps it with its first frame shows that frame however slow the machine is. (What
# the background shows depends on the galaxy and is game_window.sh's to judge.) The picture a
# window maps with is its first frame to the last bit: the scene program, its first swap held
# (a stopped program's requests already sent would still reach the server), maps its window with
# its reference picture.
#   bash first_frame.sh <bin dir>
set -euo pipefail
# shellcheck source=xsession.bash
source "$(dirname "${BASH_SOURCE[0]}")/xsession.bash" "$1" first_frame
game="$BIN/tolvex"
demo="$BIN/batch_scene_demo"
[ -x "$game" ] || fail "$game is not built"
[ -x "$demo" ] || fail "$demo is not built"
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

# start_stopped_at_map NAME PROGRAM...: starts PROGRAM (start_app), stops it as soon as xev
# reports its window mapped, and puts that window in WINDOW.
start_stopped_at_map() {
  local stopper i
  start_app "$@"
  # grep ends at the map, as soon as it is read; tail goes with the program.
  # (Not into /dev/null: GNU grep then reads on to the end, which here never comes.)
  (grep -m 1 '^MapNotify event' < <(tail -n +1 -f --pid="$APP_PID" "$events") \
    >"$WORK/maps-seen" && kill -STOP "$APP_PID") &
  stopper=$!
  XS_PIDS+=("$stopper")
  for ((i = 0; i < 600; i++)); do
    kill -0 "$stopper" 2>/dev/null || break
    kill -0 "$APP_PID" 2>/dev/null || fail "$1 ended before its window showed"
    sleep 0.1
  done
  kill -0 "$stopper" 2>/dev/null && fail "$1: no window was mapped within 60 s"
  wait "$stopper" || fail "$1 could not be stopped at its window's mapping"
  WINDOW=$(xdotool search --onlyvisible --name '^tolvex$' | head -n 1) || true
  [ -n "$WINDOW" ] || fail "$1: the window mapped is not a visible window titled tolvex"
}

# dark_share FILE: the share of pixels darker than 3% grey, in per mille; an empty window is all dark.
dark_share() {
  convert "$1" -colorspace Gray -threshold 3% -format '%[fx:int(1000*(1-mean)+0.5)]' info:
}

start_stopped_at_map game "$game"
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
kill "$APP_PID"
wait "$APP_PID" 2>/dev/null || true

# The picture a window maps with, for as long as the first swap is held: the scene program's
# game from seed 1, on the reference pictures' software rasterizer as reference_pictures.sh
# pins it, whose first frame is the one it keeps showing.
reference="$(dirname "${BASH_SOURCE[0]}")/reference/start1-multisampled.png"
start_app scene env LIBGL_ALWAYS_SOFTWARE=1 GALLIUM_DRIVER=llvmpipe "$demo" --hold-first-swap start1
wait_for_line "$WORK/scene.out" '^first swap held$' 60 || fail "the scene never held its first swap"
find_window
picture=$(shot scene-mapped)
kill -USR1 "$APP_PID"
same_picture "$picture" "$reference" ||
  fail "the scene's window mapped with another picture than its first frame: $picture against" \
    "$reference, $(changed_pixels "$picture" "$reference") pixels differ by more than 3%"
pass "the scene's window mapped with its first frame, the reference picture exactly"
wait_for_line "$WORK/scene.out" '^ready start1$' 60 || fail "the scene went no further than its first swap"
