#!/usr/bin/env bash
# The renderer's batched draws (lines as thin triangles, shapes sharing the text's
# texture) against every run drawn on its own with the GL's own lines (the demo's
# --each-run), in a real window under Xvfb: the same fixed pictures, within a small
# tolerance.
#   bash draw_batches.sh <bin dir>
# A pixel counts as changed when a channel differs by more than 3 %; at most
# LIMIT of the window's pixels may change. Mesa's multisampled lines and the
# triangles part on single samples at some line ends and joins, and Mesa drops half
# of a line lying exactly on the window's centre column or row.
set -euo pipefail
# shellcheck source=xsession.bash
source "$(dirname "${BASH_SOURCE[0]}")/xsession.bash" "$1" draw_batches
demo="$BIN/batch_scene_demo"
[ -x "$demo" ] || fail "$demo is not built"
LIMIT=786 # 0.1 % of 1024 x 768

start_xvfb
failed=0

# picture SCENE EACH_RUN NAME: a screenshot of the scene, drawn one way (--each-run) or the other.
picture() {
  local out="$WORK/$3.out" each=()
  [ "$2" = 1 ] && each=(--each-run)
  start_app "$3" "$demo" "${each[@]}" "$1"
  wait_for_line "$out" "^ready $1\$" 30 || fail "$3: the demo never showed $1"
  if [ "$2" = 1 ]; then
    grep -q 'every run drawn on its own' "$out" || fail "$3: the renderer ignored --each-run"
  else
    grep -q 'every run drawn on its own' "$out" && fail "$3: the renderer drew every run on its own"
  fi
  find_window
  shot_steady "$3" 30 >/dev/null || fail "$3: the window never showed one picture steadily"
  kill "$APP_PID"
  wait "$APP_PID" 2>/dev/null || true
}

for scene in shapes warp busy; do
  picture "$scene" 1 "$scene-each-run"
  picture "$scene" 0 "$scene-batched"
  old="$SHOTS/$scene-each-run.png" new="$SHOTS/$scene-batched.png"
  # A picture that hardly differs from its own background shows nothing to compare.
  convert "$old" -fill "$(convert "$old" -format '%[pixel:p{2,2}]' info:)" -colorize 100 \
    "$WORK/flat.png"
  drawn=$(changed_pixels "$old" "$WORK/flat.png")
  ((drawn > 20000)) || fail "$scene: only $drawn pixels drawn"
  any=$(compare -metric AE "$old" "$new" null: 2>&1 >/dev/null || true)
  changed=$(changed_pixels "$old" "$new")
  largest=$(convert "$old" "$new" -compose difference -composite -format '%[fx:int(255*maxima)]' info:)
  report="$scene: $drawn pixels drawn, ${any%% *} differ at all, $changed by more than 3%, largest difference $largest"
  if ((changed > LIMIT)); then
    echo "FAIL: $report (at most $LIMIT may change)" >&2
    failed=1
  else
    pass "$report"
  fi
done
((failed == 0)) || fail "the batched pictures differ; compare the screenshots in $SHOTS"
