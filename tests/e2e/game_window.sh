#!/usr/bin/env bash
# The game in a real window under Xvfb: the ship sits at the centre on the pale blue
# background with its gradient, the pointer steers and the world scrolls, the crosshair follows
# the pointer, full screen keeps the ship at the new centre, Escape ends the game with status 0.
#   bash game_window.sh <bin dir>
set -euo pipefail
# shellcheck source=xsession.bash
source "$(dirname "${BASH_SOURCE[0]}")/xsession.bash" "$1" game_window
game="$BIN/tolvex"
[ -x "$game" ] || fail "$game is not built"

start_xvfb
start_app game "$game"
find_window
# Look while the first game's contacts are still held off (100 game ticks, at
# least a second and a half at the monitor's refresh): after that the ship may
# touch a star near the centre and warp into a system of another colour.
sleep 0.8
kill -0 "$APP_PID" 2>/dev/null || fail "the game ended by itself"

ship=(242 233 123)
first=$(shot start)
expect_pixel "$first" 512 384 "${ship[@]}" 12 "the ship at the window centre"

# The gradient at alpha 80 over (208, 231, 250): white at the centre, black beyond the corners,
# so the corners come out near 175/255 of the background colour and the middle lighter.
read -r cr cg cb < <(region_mean "$first" 24x24+0+0)
read -r mr mg mb < <(region_mean "$first" 24x24+500+250)
((cr < cg && cg < cb)) || fail "the corner ($cr, $cg, $cb) is not the background's blue"
((cb > 150 && cb < 200 && cg > 135 && cg < 185)) || fail "the corner ($cr, $cg, $cb) is not darkened"
((mg > cg + 30 && mb > cb + 30)) || fail "the middle ($mr, $mg, $mb) is not lighter than a corner"
pass "background gradient: corner ($cr, $cg, $cb), middle ($mr, $mg, $mb)"

# Steer towards the lower right: the ship stays, the world scrolls, the crosshair moves there.
xdotool mousemove --window "$WINDOW" 900 700
sleep 2
moved=$(shot steered)
expect_pixel "$moved" 512 384 "${ship[@]}" 12 "the ship still at the centre"
changed=$(changed_pixels "$first" "$moved")
((changed > 5000)) || fail "only $changed pixels changed while the ship steered"
pass "the world scrolled: $changed pixels changed"
read -r br bg bb < <(region_mean "$moved" 24x24+930+730)
background_gray=$(((br + bg + bb) / 3))
stroke=$(region_max "$moved" 5x5+883+683 Gray)
((stroke > background_gray + 30)) || fail "no crosshair stroke near (885, 685): $stroke"
pass "crosshair at the pointer"

# f: full screen over the 1280 x 1024 screen, the ship at its new centre; g: back.
xdotool key f
sleep 1.5
full=$(shot fullscreen)
[ "$(identify -format '%w %h' "$full")" = "1280 1024" ] || fail "full screen is not 1280 x 1024"
expect_pixel "$full" 640 512 "${ship[@]}" 12 "full screen: the ship at the centre"
xdotool key g
sleep 1.5
back=$(shot windowed)
[ "$(identify -format '%w %h' "$back")" = "1024 768" ] || fail "g did not bring back 1024 x 768"
expect_pixel "$back" 512 384 "${ship[@]}" 12 "windowed again: the ship at the centre"

find_window
xdotool key Escape
wait_exit 20
[ "$APP_RC" -eq 0 ] || fail "after Escape the game exited $APP_RC"
pass "Escape: exit 0"
