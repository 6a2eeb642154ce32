#!/usr/bin/env bash
# The real-window tests' own picture checks, on pictures made here, and the reference
# pictures' --update on a scene program without its fonts.
# - Pictures of two sizes are never the same picture, nor a screenshot within its reference's
#   budget, and the failure names both sizes: ImageMagick's compare alone pads the smaller
#   picture with its edge and counts none of the margin, so a picture cut short or grown by a
#   few rows of its edge colour would count 0 pixels differing.
# - reference_pictures.sh --update writes no reference when a scene program says it lacks a
#   font: a picture without its text would pass for a reference from then on.
#   bash picture_checks.sh <bin dir>
set -euo pipefail
# shellcheck source=xsession.bash
source "$(dirname "${BASH_SOURCE[0]}")/xsession.bash" "$1" picture_checks
need convert compare identify
here=$(dirname "${BASH_SOURCE[0]}")

# ---- comparisons ----
p="$WORK/pictures"
mkdir -p "$p"
convert -size 64x48 xc:gray30 -fill white -draw 'rectangle 10,10 30,20' "$p/base.png"
cp "$p/base.png" "$p/copy.png"
convert "$p/base.png" -fill gray31 -draw 'point 40,40' "$p/one-pixel.png"
# Cut short or grown by rows and columns of the edge colour: what compare pads with.
convert "$p/base.png" -crop 60x48+0+0 +repage "$p/narrower.png"
convert "$p/base.png" -background gray30 -gravity south -splice 0x2 "$p/taller.png"
convert "$p/base.png" -background gray30 -gravity east -splice 3x0 "$p/wider.png"

# Each picture against base.png: "same", "differs", or "sizes W x H" for another size, which
# every failure names beside base.png's.
cases=(
  "copy.png same"
  "one-pixel.png differs"
  "narrower.png sizes 60 x 48"
  "taller.png sizes 64 x 50"
  "wider.png sizes 67 x 48"
)
for c in "${cases[@]}"; do
  read -r name want size <<<"$c"
  # Both ways round: the smaller picture may be either.
  for pair in "$name base.png" "base.png $name"; do
    read -r a b <<<"$pair"
    same=yes
    same_picture "$p/$a" "$p/$b" 2>"$WORK/same.msg" || same=no
    judged=yes
    judge_picture "$a" "$p/$a" "$p/$b" 0 "$WORK/diff.png" >/dev/null 2>"$WORK/judge.msg" || judged=no
    if [ "$want" = same ]; then
      [ "$same" = yes ] || fail "same_picture: $a and $b are not the same picture"
      [ "$judged" = yes ] || fail "judge_picture: $a against $b failed: $(cat "$WORK/judge.msg")"
      continue
    fi
    [ "$same" = no ] || fail "same_picture: $a and $b are the same picture"
    [ "$judged" = no ] || fail "judge_picture: $a against $b passed with no pixel to spare"
    [ "$want" = sizes ] || continue
    (changed_pixels "$p/$a" "$p/$b") >/dev/null 2>"$WORK/changed.msg" &&
      fail "changed_pixels counted pixels between $a and $b, pictures of two sizes"
    for msg in same judge changed; do
      for s in "$size" "64 x 48"; do
        grep -q "$s" "$WORK/$msg.msg" ||
          fail "$msg: $a against $b does not name the size $s: $(cat "$WORK/$msg.msg")"
      done
    done
  done
  pass "$name against base.png, both ways: $want${size:+ ($size)}"
done
judge_picture one-pixel "$p/one-pixel.png" "$p/base.png" 1 "$WORK/diff.png" >/dev/null ||
  fail "judge_picture: one pixel differing failed a budget of one"
pass "one pixel differing is within a budget of one"

# ---- --update without fonts writes nothing ----
# The scene program copied beside a data folder of the fonts but one (the kit finds its data
# folder beside the executable); the scenes before the first that lacks it need no sound.
fonts=(spartan.ttf kit/8x13.pcf.gz)
for lacking in "${fonts[@]}"; do
  bin="$WORK/bin-without-${lacking//\//-}"
  mkdir -p "$bin/data/kit"
  cp "$BIN/batch_scene_demo" "$bin/"
  for font in "${fonts[@]}"; do
    [ "$font" = "$lacking" ] || cp "$BIN/data/$font" "$bin/data/$font"
  done
  refs="$WORK/refs-without-${lacking//\//-}"
  mkdir -p "$refs"
  rc=0
  TOLVEX_REFERENCE_DIR=$refs bash "$here/reference_pictures.sh" "$bin" --update \
    >"$WORK/update.log" 2>&1 || rc=$?
  ((rc != 0)) || fail "--update without $lacking passed: $(tail -n 5 "$WORK/update.log")"
  grep -q 'font' "$WORK/update.log" ||
    fail "--update without $lacking failed, but not for the font: $(grep FAIL "$WORK/update.log")"
  [ -z "$(ls -A "$refs")" ] || fail "--update without $lacking wrote $(ls "$refs" | head -n 3)"
  pass "--update without $lacking: refused, nothing written ($(grep -m 1 FAIL "$WORK/update.log"))"
done
