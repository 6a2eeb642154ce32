#!/usr/bin/env bash
# The game in a real window under Xvfb: the ship sits at the centre over one flat background
# colour under the circular gradient, the pointer steers and the world scrolls, the crosshair
# follows the pointer, full screen keeps the ship at the new centre, Escape ends the game with
# status 0. Every look waits for a frame that shows the game and judges only what every frame
# shows, whatever the galaxy: by the time of a look the ship may already have entered a star
# system, so either world passes where the check does not depend on which.
#   bash game_window.sh <bin dir>
#   TOLVEX_START_SEED=<seed> bash game_window.sh <bin dir>    (a run's first galaxy again)
set -euo pipefail
# shellcheck source=xsession.bash
source "$(dirname "${BASH_SOURCE[0]}")/xsession.bash" "$1" game_window
game="$BIN/tolvex"
[ -x "$game" ] || fail "$game is not built"

# A new galaxy every run, named so that a failing one can be run again.
export TOLVEX_START_SEED=${TOLVEX_START_SEED:-$((RANDOM * 32768 + RANDOM))}
pass "start seed $TOLVEX_START_SEED"

ship=(242 233 123)
ship_at() { pixel_near "$1" "$2" "${ship[@]}" 12 "$3"; }

# crosshair_strength MX MY FILE: the faintest of the four diagonal strokes around (MX, MY), as
# the smallest channel along it. Each stroke is white at alpha 200, so at least 200 over
# anything; a pixel off the ideal diagonal counts, as rasterisers differ by one.
crosshair_strength() {
  region_pixels "$3" "43x43+$(($1 - 21))+$(($2 - 21))" | awk '
    { v = $4; if ($5 < v) v = $5; if ($6 < v) v = $6; low[$2 - 21, $3 - 21] = v }
    END {
      split("-1 -1 1 1 -1 1 1 -1", dir, " ")
      weakest = 255
      for (s = 0; s < 4; s++) {
        for (t = 12; t <= 18; t++) {
          best = 0
          for (dx = -1; dx <= 1; dx++)
            for (dy = -1; dy <= 1; dy++) {
              v = low[dir[2 * s + 1] * t + dx, dir[2 * s + 2] * t + dy]
              if (v > best) best = v
            }
          if (best < weakest) weakest = best
        }
      }
      print weakest
    }'
}
crosshair_at() { (($(crosshair_strength "$@") >= 190)); }

# background_estimates FILE: the background colour under the gradient, "r g b" as judged from a
# ring of a dozen regions around the centre, then "r g b" from a dozen along the window's edges.
# Each pixel is 175/255 of the background plus 80/255 of the gradient, which runs from white at
# the centre to black on the kit's rim at 1.02 times the half diagonal plus 2; so each region's
# median less the gradient's share there, scaled by 255/175, is the background, and the median of
# a dozen such regions holds whatever bodies, stars and warp streaks lie on a few of them.
background_estimates() {
  local points=()
  read -ra points < <(awk 'BEGIN {
    for (k = 0; k < 12; k++) {
      a = (15 + 30 * k) * atan2(0, -1) / 180
      printf "%d %d ", 512 + 160 * cos(a), 384 + 160 * sin(a)
    }
    printf "\n" }')
  points+=(12 12 1011 12 12 755 1011 755 12 192 12 576 1011 192 1011 576
    256 12 768 12 256 755 768 755)
  region_medians "$1" 9 "${points[@]}" | awk "$XS_AWK_MEDIAN"'
    BEGIN { rim = sqrt(512 * 512 + 384 * 384) * 1.02 + 2 }
    {
      share = 80 * (1 - sqrt(($1 - 512) ^ 2 + ($2 - 384) ^ 2) / rim)
      set = NR <= 12 ? 0 : 1
      n[set]++
      for (c = 0; c < 3; c++) est[set, c, n[set]] = ($(c + 3) - share) * 255 / 175
    }
    END {
      for (set = 0; set < 2; set++)
        for (c = 0; c < 3; c++) {
          for (k = 1; k <= n[set]; k++) one[k] = est[set, c, k]
          printf "%d ", median(one, n[set]) + 0.5
        }
      printf "\n"
    }'
}

start_xvfb
start_app game "$game"
find_window
# The first drawn frame, not the bare window: until the game has drawn, the centre is not the ship.
first=$(shot_until start 60 ship_at 512 384) || true
kill -0 "$APP_PID" 2>/dev/null || fail "the game ended by itself"
expect_pixel "$first" 512 384 "${ship[@]}" 12 "the first frame shows the ship at the window centre"

read -r ir ig ib or og ob < <(background_estimates "$first")
for c in $((ir - or)) $((ig - og)) $((ib - ob)); do
  ((${c#-} <= 10)) || fail "the gradient is not the circular one over a flat background: the" \
    "ring round the centre says ($ir, $ig, $ib), the edges say ($or, $og, $ob)"
done
br=$(((ir + or) / 2)) bg=$(((ig + og) / 2)) bb=$(((ib + ob) / 2))
if colour_near $br $bg $bb 208 231 250 8; then
  world="the home galaxy's pale blue"
elif colour_near $br $bg $bb 80 80 120 8; then
  world="Kivora mode's dusky blue"
elif ((br >= 94 && br <= 205 && bg >= 94 && bg <= 205 && bb >= 94 && bb <= 205)); then
  world="a star system's colour"
else
  fail "the background under the gradient is ($br, $bg, $bb): not the home galaxy's" \
    "(208, 231, 250), not a star system's (each 100 to 199), not Kivora mode's (80, 80, 120)"
fi
pass "background gradient over ($br, $bg, $bb), $world"

# Steer towards the lower right: the ship stays, the world scrolls, the crosshair moves there.
xdotool mousemove --window "$WINDOW" 900 560
steered() {
  ship_at 512 384 "$1" && crosshair_at 900 560 "$1" &&
    (($(changed_pixels "$first" "$1") > 5000))
}
moved=$(shot_until steered 60 steered) || true
expect_pixel "$moved" 512 384 "${ship[@]}" 12 "the ship still at the centre"
changed=$(changed_pixels "$first" "$moved")
((changed > 5000)) || fail "only $changed pixels changed while the ship steered"
pass "the world scrolled: $changed pixels changed"
stroke=$(crosshair_strength 900 560 "$moved")
((stroke >= 190)) || fail "no crosshair at the pointer (900, 560): its faintest stroke is $stroke"
pass "crosshair at the pointer: faintest stroke $stroke"

# f: full screen over the 1280 x 1024 screen, the ship at its new centre; g: back.
full_screen() { size_is 1280 1024 "$1" && ship_at 640 512 "$1"; }
windowed() { size_is 1024 768 "$1" && ship_at 512 384 "$1"; }
xdotool key f
full=$(shot_until fullscreen 60 full_screen) || true
size_is 1280 1024 "$full" || fail "full screen is $(identify -format '%w x %h' "$full")"
expect_pixel "$full" 640 512 "${ship[@]}" 12 "full screen: the ship at the centre"
xdotool key g
back=$(shot_until windowed 60 windowed) || true
size_is 1024 768 "$back" || fail "g brought back $(identify -format '%w x %h' "$back")"
expect_pixel "$back" 512 384 "${ship[@]}" 12 "windowed again: the ship at the centre"

find_window
xdotool key Escape
wait_exit 30
[ "$APP_RC" -eq 0 ] || fail "after Escape the game exited $APP_RC"
pass "Escape: exit 0"
