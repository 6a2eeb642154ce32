#!/usr/bin/env bash
# The real renderer held to reference pictures: fixed scenes of batch_scene_demo in a real
# window under Xvfb, screenshots compared with the PNGs in tests/e2e/reference/. The scenes:
# every shape the kit offers the game, filled and outlined, on the z = 0 plane and in depth
# (solids); lines of width 1, 2 and 5 at many angles, in depth and through the near plane
# (lines); both TrueType fonts of the game at their sizes and options and the 8 x 13 bitmap
# font (text); the background gradient, white to black at alpha 80 over a background colour,
# in each mode (gradient-*); the batching test's picture (shapes); and the game from fixed
# seeds: its very first frame (start1), 30 ticks into its opening warp (warp), a star system
# at the body cap with the ticker and a Kivora saying (busy), and a Kivora start some way into
# a game (kivora). Each in a window of 4 samples (SCENE-multisampled.png) and in one without
# multisampling (SCENE-single.png); the program says what its window has, and the test checks.
#   bash reference_pictures.sh <bin dir>            compares
#   bash reference_pictures.sh <bin dir> --update   makes the references again
# After a change to the drawing on purpose, make them again from the source tree,
#   bash tests/e2e/reference_pictures.sh build/release/bin --update
# look at every picture git shows as changed, and commit them with the change.
#
# Tolerance: none. A pixel differs when any of its channels differs from the reference at all,
# and at most BUDGET pixels of a picture may differ: 0, since Mesa's llvmpipe (pinned below)
# draws these scenes the same to the last bit run after run, with every core busy too. A
# shape's alpha one step off, an outline or a glyph moved by one pixel, a line one pixel longer
# all fail, and so does a screenshot of another size than its reference. On a failure the test
# says which reference failed, how many pixels differ and by how much at most, and writes
# SCENE-diff.png (the differing pixels in red) beside the screenshots in
# build/<preset>/e2e-shots/reference_pictures/.
#
# --update writes nothing unless every picture was made with its fonts: a scene program that
# says it is missing a font (the TrueType fonts when it starts, the kit's bitmap font when it
# first draws with it) leaves the references as they were.
set -euo pipefail
# shellcheck source=xsession.bash
source "$(dirname "${BASH_SOURCE[0]}")/xsession.bash" "$1" reference_pictures
demo="$BIN/batch_scene_demo"
[ -x "$demo" ] || fail "$demo is not built"
# (picture_checks.sh points it at a scratch folder.)
REFERENCE=${TOLVEX_REFERENCE_DIR:-"$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/reference"}
BUDGET=0
update=0
[ "${2:-}" = --update ] && update=1

SCENES=(solids lines text gradient-circular gradient-linear gradient-bar shapes start1 warp busy kivora)
# The software rasterizer, whatever else the machine offers: its pictures are exact run to run.
MESA=(env LIBGL_ALWAYS_SOFTWARE=1 GALLIUM_DRIVER=llvmpipe)

# judge NAME SHOT: the screenshot against its reference; says how it went, true when it passed.
judge() {
  local ref="$REFERENCE/$1.png"
  [ -f "$ref" ] || { echo "FAIL: $1: no reference $ref (make them with --update)" >&2; return 1; }
  judge_picture "$1" "$2" "$ref" "$BUDGET" "$SHOTS/$1-diff.png"
}

# shoot NAME: the window's picture of the scene on show, judged or kept as the new reference.
shoot() {
  local name=$1 file
  if ((update)); then
    file=$(shot_steady "$name" 60) || fail "$name: the window never showed one picture steadily"
    convert "$file" -strip -define png:compression-level=9 "PNG24:$STAGED/$name.png"
    pass "$name: reference made"
    return 0
  fi
  if import -window "$WINDOW" -depth 8 "ppm:$WORK/$name.ppm" 2>/dev/null &&
    cmp -s "$WORK/$name.ppm" "$WORK/reference/$name.ppm"; then
    pass "$name: the reference exactly"
    return 0
  fi
  # Not (yet) the reference: judge what the window shows once it holds still.
  file=$(shot_steady "$name" 60) || fail "$name: the window never showed one picture steadily"
  judge "$name" "$file"
}

# missing_fonts: the lines in which a scene program said it lacks a font: its own word on
# standard output, the kit's error on standard error.
missing_fonts() {
  grep -h -e '^fonts missing$' -e 'cannot load the bitmap font' "$WORK"/*.out "$WORK"/*.err || true
}

start_xvfb
# New references wait here until every scene has been made with its fonts.
STAGED="$WORK/staged"
mkdir -p "$REFERENCE" "$WORK/reference" "$STAGED"
# The references as raw pixels, made while the first program starts: a screenshot in the same
# form that is the reference exactly is then the same file.
converting=()
for ref in "$REFERENCE"/*.png; do
  [ -e "$ref" ] || continue
  convert "$ref" "ppm:$WORK/reference/$(basename "$ref" .png).ppm" &
  converting+=($!)
done
failed=0
for kind in multisampled single; do
  samples=4
  [ "$kind" = single ] && samples=0
  out="$WORK/$kind.out"
  start_app "$kind" "${MESA[@]}" "$demo" --samples "$samples" "${SCENES[@]}"
  wait_for_line "$out" '^samples ' 60 || fail "$kind: the demo never said what its window has"
  grep -q "^samples $samples\$" "$out" ||
    fail "$kind: asked for $samples samples, the window has $(grep '^samples ' "$out" | cut -d' ' -f2)"
  pass "$kind: the window has $samples samples"
  wait_for_line "$out" '^setup ' 60 || fail "$kind: the demo never set up its first scene"
  for scene in "${SCENES[@]}"; do
    wait_for_line "$out" "^ready $scene\$" 60 || fail "$kind: the demo never showed $scene"
    # The TrueType fonts load at the start, the bitmap font when a scene first draws with it:
    # by now the scene has been drawn. A picture without its text is never judged or kept.
    [ -z "$(missing_fonts)" ] || fail "$kind: $scene lacks a font: $(missing_fonts | head -n 1)"
    if [ "$scene" = "${SCENES[0]}" ]; then
      find_window
      # (An empty list would wait for the server and the program too.)
      ((${#converting[@]} == 0)) || wait "${converting[@]}"
      converting=()
    fi
    shoot "$scene-$kind" || failed=1
    xdotool key n
  done
  xdotool key Escape
  wait_exit 30
  [ "$APP_RC" -eq 0 ] || fail "$kind: the demo exited $APP_RC"
done
if ((update)); then
  # Every scene was made with its fonts, or the run would have ended at the first without.
  mv "$STAGED"/*.png "$REFERENCE/"
fi
# A reference no scene makes any more would hold nothing.
for ref in "$REFERENCE"/*.png; do
  [ -e "$ref" ] || continue
  name=$(basename "$ref" .png)
  for scene in "${SCENES[@]}"; do
    [ "$name" = "$scene-multisampled" ] || [ "$name" = "$scene-single" ] && continue 2
  done
  if ((update)); then
    rm "$ref"
  else
    echo "FAIL: $ref is the reference of no scene" >&2
    failed=1
  fi
done
((failed == 0)) || fail "pictures differ from their references; see above"
