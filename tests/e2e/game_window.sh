#!/usr/bin/env bash
# The game in a real window under Xvfb: the ship sits at the centre over one flat background
# colour under the circular gradient, the pointer steers and the world scrolls, the crosshair
# follows the pointer, full screen keeps the ship at the new centre, Escape ends the game with
# status 0, and the console held a line for each ally on standard output and nothing else,
# with nothing logged on standard error. Every look waits for a frame that shows the game and
# judges only what every frame shows, whatever the galaxy: by the time of a look the ship may
# already have entered a star system, so the background may have a system's colour once the
# game's log shows it built one.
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

# background FILE: "r g b n near far", the background colour under the gradient as most regions
# of a grid over the window agree on it, how many regions agree (n, of 34) and the nearest and
# farthest of them from the centre, in pixels. Each pixel is 175/255 of the background plus 80/255
# of the gradient, which runs from white at the centre to black on the kit's rim at 1.02 times the
# half diagonal plus 2; so each region's median less the gradient's share there, scaled by
# 255/175, is the background where nothing covers it. The largest group of regions that agree
# within 8 wins, so bodies, halos and warp streaks over many regions change nothing, and a group
# spread from near the centre to far out shows the gradient too: without it, regions would agree
# only with others as far out as themselves.
background() {
  local points=() x y
  for y in 12 198 384 570 756; do
    for x in 12 178 345 512 678 845 1012; do
      ((x == 512 && y == 384)) || points+=("$x" "$y")
    done
  done
  region_medians "$1" 9 "${points[@]}" | awk "$XS_AWK_MEDIAN"'
    BEGIN { rim = sqrt(512 * 512 + 384 * 384) * 1.02 + 2 }
    {
      n++
      dist[n] = sqrt(($1 - 512) ^ 2 + ($2 - 384) ^ 2)
      for (c = 0; c < 3; c++) est[n, c] = ($(c + 3) - 80 * (1 - dist[n] / rim)) * 255 / 175
    }
    function agree(i, j,    c, d) {
      for (c = 0; c < 3; c++) {
        d = est[i, c] - est[j, c]
        if (d > 8 || d < -8) return 0
      }
      return 1
    }
    END {
      best = 0
      for (i = 1; i <= n; i++) {
        count = 0
        for (j = 1; j <= n; j++) count += agree(i, j)
        if (count > best) { best = count; centre = i }
      }
      near = 9999; far = 0; k = 0
      for (j = 1; j <= n; j++) {
        if (!agree(centre, j)) continue
        k++
        if (dist[j] < near) near = dist[j]
        if (dist[j] > far) far = dist[j]
        for (c = 0; c < 3; c++) group[c, k] = est[j, c]
      }
      for (c = 0; c < 3; c++) {
        for (i = 1; i <= k; i++) one[i] = group[c, i]
        printf "%d ", median(one, k) + 0.5
      }
      printf "%d %d %d\n", k, near, far
    }'
}

# N regions that agree, NEAR to FAR pixels off the centre, show the background: a dozen, from
# within 250 pixels of the centre to beyond 450.
background_agrees() { (($1 >= 12 && $2 < 250 && $3 > 450)); }

background_seen() {
  local r g b n near far
  read -r r g b n near far < <(background "$1")
  background_agrees "$n" "$near" "$far"
}

# Every level build logs a line for each ally it makes (at least one), with the level: 1 for a
# home galaxy, a star's level for its system or galaxy area. Read after a shot, lines of 1 alone
# mean that the shot shows a home galaxy.
home_galaxy_only() { grep -q . "$WORK/game.out" && ! grep -qv '^\[notice \] 1$' "$WORK/game.out"; }

# world R G B HOME: the world whose background colour under the gradient this is, with HOME
# "yes" when only a home galaxy can be on screen; false for none.
world() {
  if colour_near "$1" "$2" "$3" 208 231 250 8; then
    echo "the home galaxy's pale blue"
  elif colour_near "$1" "$2" "$3" 80 80 120 8; then
    echo "Kivora mode's dusky blue"
  elif [ "$4" != yes ] && (($1 >= 94 && $1 <= 205 && $2 >= 94 && $2 <= 205 && $3 >= 94 &&
    $3 <= 205)); then
    echo "a star system's or galaxy area's colour"
  else
    return 1
  fi
}

start_xvfb
start_app game "$game"
find_window
# The first drawn frame, not the bare window: until the game has drawn, the centre is not the ship.
first=$(shot_until start 60 ship_at 512 384) || true
kill -0 "$APP_PID" 2>/dev/null || fail "the game ended by itself"
expect_pixel "$first" 512 384 "${ship[@]}" 12 "the first frame shows the ship at the window centre"

# A body's halo can cover most of the window for a while; the world moves on, so wait for a frame
# that shows the background.
view=$(shot_until background 60 background_seen) || true
home=no
home_galaxy_only && home=yes
read -r br bg bb n near far < <(background "$view")
background_agrees "$n" "$near" "$far" || fail "the background is not one colour under the" \
  "circular gradient: at most $n of 34 regions agree, on ($br, $bg, $bb), from $near to $far" \
  "pixels off the centre"
if [ $home = yes ]; then
  world=$(world "$br" "$bg" "$bb" yes) || fail "the background under the gradient is ($br, $bg," \
    "$bb) while the game has built no level but its home galaxy: not the home galaxy's" \
    "(208, 231, 250), not Kivora mode's (80, 80, 120)"
else
  world=$(world "$br" "$bg" "$bb" no) || fail "the background under the gradient is ($br, $bg," \
    "$bb): not the home galaxy's (208, 231, 250), not a star system's or galaxy area's (each 100" \
    "to 199), not Kivora mode's (80, 80, 120)"
fi
pass "background gradient over ($br, $bg, $bb), $world: $n of 34 regions agree"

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

# The console: a line for each ally a level made, with the level (1 for a home galaxy), and
# nothing else on standard output; every font and sound loaded, so no warning or error on
# standard error, where the kit would write them.
grep -q '^\[notice \] 1$' "$WORK/game.out" || fail "no line for the home galaxy's allies"
odd=$(grep -v -m 1 -E '^\[notice \] [0-9]+(\.[0-9]+)?$' "$WORK/game.out") || true
[ -z "$odd" ] || fail "the game's standard output holds \"$odd\", not a line for an ally"
logged=$(grep '^\[' "$WORK/game.err" | head -n 3) || true
[ -z "$logged" ] || fail "the kit logged on standard error: $logged"
pass "console: $(wc -l <"$WORK/game.out") lines, one for each ally; no log line on standard error"
