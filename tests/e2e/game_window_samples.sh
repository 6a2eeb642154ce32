#!/usr/bin/env bash
# The window the game makes for itself, with none of a test program's choices: its X visual has
# 4 samples (xwininfo names the visual, glxinfo says what it holds), and the renderer draws
# batched (drawing every run on its own, it says so on the console before the window shows).
#   bash game_window_samples.sh <bin dir>
set -euo pipefail
# shellcheck source=xsession.bash
source "$(dirname "${BASH_SOURCE[0]}")/xsession.bash" "$1" game_window_samples
game="$BIN/tolvex"
[ -x "$game" ] || fail "$game is not built"
need xwininfo glxinfo

start_xvfb
start_app game "$game"
find_window
visual=$(xwininfo -id "$WINDOW" | awk '$1 == "Visual:" { print $2 }')
[[ "$visual" =~ ^0x[0-9a-f]+$ ]] || fail "xwininfo names no visual for the window"
# glxinfo's table of visuals (the frame buffer configurations after it have ids of their own):
# the id first, the samples fourth from the end.
samples=""
while read -r id count; do
  if ((id == visual)); then
    samples=$count
    break
  fi
done < <(glxinfo | awk '/GLX Visuals/ { on = 1 } /GLXFBConfigs/ { on = 0 }
                        on && $1 ~ /^0x[0-9a-f]+$/ && NF == 26 { print $1, $(NF - 3) }')
[ -n "$samples" ] || fail "glxinfo lists no visual $visual"
[ "$samples" = 4 ] || fail "the game's window has $samples samples (visual $visual), not 4"
pass "the game's window has 4 samples (visual $visual)"
if grep -q 'every run drawn on its own' "$WORK/game.out"; then
  fail "the game's renderer draws every run on its own, not batched"
fi
pass "the game's renderer draws batched"
