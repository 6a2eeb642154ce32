#!/usr/bin/env bash
# The kit in a real window under Xvfb: shapes and text land on the expected pixels, keys and
# the mouse arrive as the kit's events, full screen covers the screen and comes back, Escape
# ends the program with status 0, a start seed in TOLVEX_START_SEED fixes the generator and
# without one two launches a moment apart draw differently; with no display the program says why
# and exits 1. Every wait is for a line the demo prints or a frame it shows, so a busy machine
# makes a run slower, not red.
#   bash kit_window.sh <bin dir>
set -euo pipefail
# shellcheck source=xsession.bash
source "$(dirname "${BASH_SOURCE[0]}")/xsession.bash" "$1" kit_window
demo="$BIN/kit_window_demo"
[ -x "$demo" ] || fail "$demo is not built"

# ---- no display: one line on stderr, status 1, no crash ----
rc=0
env -u DISPLAY -u TOLVEX_START_SEED "$demo" >"$WORK/nodisplay.out" 2>"$WORK/nodisplay.err" || rc=$?
[ "$rc" -eq 1 ] || fail "with no display the demo exited $rc, expected 1"
[ "$(wc -l <"$WORK/nodisplay.err")" -eq 1 ] || fail "with no display stderr is not one line"
grep -qi display "$WORK/nodisplay.err" || fail "the no-display message does not say why"
grep -q setup "$WORK/nodisplay.out" && fail "setup ran with no display"
pass "no display: exit 1, \"$(cat "$WORK/nodisplay.err")\""

# ---- a malformed start seed: said so on stderr, then on as without one ----
rc=0
env -u DISPLAY TOLVEX_START_SEED=12x "$demo" >"$WORK/badseed.out" 2>"$WORK/badseed.err" || rc=$?
[ "$rc" -eq 1 ] || fail "with a malformed seed and no display the demo exited $rc, expected 1"
grep -q '^tolvex: TOLVEX_START_SEED="12x" is not a number' "$WORK/badseed.err" ||
  fail "a malformed start seed is not reported"
[ "$(wc -l <"$WORK/badseed.err")" -eq 2 ] || fail "a malformed seed: stderr is not two lines"
pass "malformed start seed: \"$(head -n 1 "$WORK/badseed.err")\""

# ---- the window ----
start_xvfb
seed=$((RANDOM * 32768 + RANDOM))
start_app demo env TOLVEX_START_SEED=$seed "$demo"
out="$WORK/demo.out"
wait_for_line "$out" '^ready$' 60 || fail "the demo never printed ready"
grep -q '^setup 1024 768 font loaded$' "$out" || fail "setup saw $(grep setup "$out")"
find_window

# Every frame is the same picture; the first drawn one has the circle.
img=$(shot_until windowed 60 pixel_near 200 200 255 0 0 8) || true
background=(208 231 250)
expect_pixel "$img" 10 10 "${background[@]}" 2 "background corner"
expect_pixel "$img" 1000 750 "${background[@]}" 2 "background far corner"
expect_pixel "$img" 200 200 255 0 0 8 "filled circle centre"
# 20 sides of radius 40: the flats are 39.5 from the centre.
expect_pixel "$img" 236 200 255 0 0 8 "inside the circle's rim"
expect_pixel "$img" 244 200 "${background[@]}" 2 "outside the circle's rim"
expect_pixel "$img" 450 100 0 160 0 8 "5 px line"
expect_pixel "$img" 450 106 "${background[@]}" 2 "beside the line"
# A translucent white disc of radius 20 mixes half with the blue box under it.
expect_pixel "$img" 700 300 128 128 255 6 "white at alpha 128 over blue"
expect_pixel "$img" 717 300 128 128 255 6 "inside the disc's rim"
expect_pixel "$img" 677 300 0 0 255 8 "blue box beside the disc"
# The box's front face is 50 nearer the eye, so it shows larger than 100 and pushed away from
# the window centre: right edge near 769, top near 239.
expect_pixel "$img" 765 300 0 0 255 8 "box front face right of 750"
expect_pixel "$img" 775 300 "${background[@]}" 2 "beside the box"
expect_pixel "$img" 700 243 0 0 255 8 "box front face above 250"
expect_pixel "$img" 700 234 "${background[@]}" 2 "above the box"
expect_pixel "$img" 850 550 "${background[@]}" 2 "unfilled circle's inside"
[ "$(region_min "$img" 9x9+786+546 G)" -lt 120 ] || fail "no outline at the unfilled circle's left"
pass "unfilled circle outline"
# Bitmap text: baseline at y 400, 13 px cells, nothing far above.
[ "$(region_min "$img" 120x13+100+389 Gray)" -lt 60 ] || fail "no bitmap text at (100, 400)"
[ "$(region_min "$img" 120x8+100+376 Gray)" -gt 200 ] || fail "bitmap text drawn too high"
[ "$(region_min "$img" 8x13+92+389 Gray)" -gt 200 ] || fail "bitmap text starts left of x 100"
pass "bitmap text"
# TrueType text: baseline at y 560, 32 pt at 96 dpi, so capitals about 30 px tall.
[ "$(region_min "$img" 200x28+100+530 Gray)" -lt 60 ] || fail "no TrueType text at (100, 560)"
[ "$(region_min "$img" 200x20+100+500 Gray)" -gt 200 ] || fail "TrueType text drawn too high"
pass "TrueType text"

# ---- keys: the character typed, kit codes, press on auto-repeat, one release ----
xdotool key --delay 30 a shift+a shift+1 space Return Left Up Right Down
wait_for_line "$out" '^released 359$' 30 || fail "the last key's release never came"
expected=(
  'pressed 97' 'released 97' 'pressed 65' 'released 65' 'pressed 33' 'released 33'
  'pressed 32' 'released 32' 'pressed 13' 'released 13' 'pressed 356' 'released 356'
  'pressed 357' 'released 357' 'pressed 358' 'released 358' 'pressed 359' 'released 359'
)
# A key that the busy machine held past the repeat delay comes with repeated presses: one each.
got=$(grep -E '^(pressed|released) ' "$out" | uniq | tr '\n' '|')
want=$(printf '%s|' "${expected[@]}")
[ "$got" = "$want" ] || fail "keys: got $got, expected $want"
pass "key codes"

# Held until the repeats have come, however long the server takes to send them.
before=$(count_lines "$out" '^pressed 120$')
xdotool keydown x
wait_for_count "$out" '^pressed 120$' $((before + 2)) 30 || true
xdotool keyup x
wait_for_line "$out" '^released 120$' 30 || fail "the release of x never came"
presses=$(($(count_lines "$out" '^pressed 120$') - before))
releases=$(count_lines "$out" '^released 120$')
((presses > 1)) || fail "holding x gave $presses presses, expected auto-repeat"
((releases == 1)) || fail "holding x gave $releases releases, expected 1"
pass "auto-repeat: $presses presses, 1 release"

# ---- mouse: moves in window pixels, a drag with a button held ----
xdotool mousemove --window "$WINDOW" 300 250
wait_for_line "$out" '^moved 300 250$' 30 || fail "no mouseMoved 300 250"
# The kit keeps the events' order, so a press, a move and a release in one frame still drag.
xdotool mousedown 1
xdotool mousemove --window "$WINDOW" 320 260
xdotool mouseup 1
wait_for_line "$out" '^dragged 320 260 0$' 30 || fail "no mouseDragged 320 260 0"
grep -q '^mousePressed 300 250 0$' "$out" || fail "no mousePressed 300 250 0"
grep -q '^moved 320 260$' "$out" && fail "a move with the button held came as mouseMoved"
pass "mouse moved, pressed, dragged"

# ---- full screen over the 1280 x 1024 screen, a repeat changes nothing, then back ----
xdotool key f
wait_for_line "$out" '^resized 1280 1024 window 1280 1024$' 30 || fail "f did not go full screen"
xdotool key f
wait_for_count "$out" '^released 102$' 2 30 || fail "the second f never came"
full_screen() { size_is 1280 1024 "$1" && pixel_near 1270 1010 "${background[@]}" 2 "$1"; }
img=$(shot_until fullscreen 60 full_screen) || true
size_is 1280 1024 "$img" || fail "full screen shows $(identify -format '%w x %h' "$img")"
[ "$(count_lines "$out" '^resized')" -eq 1 ] || fail "a second full-screen call resized again"
expect_pixel "$img" 200 200 255 0 0 8 "full screen: circle centre"
expect_pixel "$img" 236 200 255 0 0 8 "full screen: inside the rim"
expect_pixel "$img" 244 200 "${background[@]}" 2 "full screen: outside the rim"
expect_pixel "$img" 1270 1010 "${background[@]}" 2 "full screen: background in the far corner"
xdotool key g
wait_for_line "$out" '^resized 1024 768 window 1024 768$' 30 || fail "g did not restore the window"
pass "full screen and back"

# ---- Escape ends the loop, the kit deletes the app, status 0 ----
find_window
xdotool key Escape
wait_exit 30
[ "$APP_RC" -eq 0 ] || fail "after Escape the demo exited $APP_RC"
grep -q '^deleted$' "$out" || fail "the app was not deleted"
pass "Escape: exit 0"

# ---- the same start seed again: the same first draw ----
start_app again env TOLVEX_START_SEED=$seed "$demo"
wait_for_line "$WORK/again.out" '^ready$' 60 || fail "the second demo never printed ready"
first_draw=$(grep '^draw ' "$out" || true)
again_draw=$(grep '^draw ' "$WORK/again.out" || true)
[ -n "$first_draw" ] || fail "the demo printed no first draw"
[ "$first_draw" = "$again_draw" ] ||
  fail "start seed $seed gave \"$first_draw\", then \"$again_draw\""
find_window
xdotool key Escape
wait_exit 30
[ "$APP_RC" -eq 0 ] || fail "after Escape the second demo exited $APP_RC"
pass "start seed $seed: the same $first_draw twice"

# ---- no start seed: two launches a moment apart start from different seeds ----
start_app first env -u TOLVEX_START_SEED "$demo"
first_pid=$APP_PID
start_app second env -u TOLVEX_START_SEED "$demo"
second_pid=$APP_PID
for name in first second; do
  APP_PID=${name}_pid
  APP_PID=${!APP_PID}
  wait_for_line "$WORK/$name.out" '^draw ' 60 || fail "the $name unseeded demo printed no first draw"
done
first_draw=$(grep '^draw ' "$WORK/first.out")
second_draw=$(grep '^draw ' "$WORK/second.out")
[ "$first_draw" != "$second_draw" ] ||
  fail "two launches a moment apart without a start seed both gave \"$first_draw\""
kill "$first_pid" "$second_pid"
pass "no start seed: launches a moment apart gave \"$first_draw\" and \"$second_draw\""
