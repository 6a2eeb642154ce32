# Shared by the real-window tests (sourced, not a test itself): a private Xvfb server,
# a program started on it, screenshots and pixel checks. Every wait polls what the program
# shows or prints, with a generous timeout, so a busy machine makes a run slower, not red.
#   source xsession.bash <bin dir> <test name>
# sets BIN (the executables), SHOTS (where screenshots are kept, in the build tree)
# and WORK (a scratch folder removed at exit).

BIN=$(cd "$1" && pwd)
SHOTS="$(dirname "$BIN")/e2e-shots/$2"
WORK=$(mktemp -d)
mkdir -p "$SHOTS"
rm -f "$SHOTS"/*.png

XS_PIDS=()

xs_cleanup() {
  local i n pid
  for ((i = ${#XS_PIDS[@]} - 1; i >= 0; i--)); do
    pid=${XS_PIDS[i]}
    kill "$pid" 2>/dev/null || continue
    for ((n = 0; n < 30; n++)); do
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  rm -rf "$WORK"
}
trap xs_cleanup EXIT
# A test killed by ctest's timeout or ^C still stops its server and program.
trap 'exit 143' TERM
trap 'exit 130' INT

fail() {
  echo "FAIL: $*" >&2
  for f in "$WORK"/*.out "$WORK"/*.err; do
    [ -s "$f" ] || continue
    echo "---- $(basename "$f") (last lines)" >&2
    tail -n 20 "$f" >&2
  done
  exit 1
}

pass() { echo "ok: $*"; }

need() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null 2>&1 || fail "$tool is not installed (scripts/deps installs it)"
  done
}

# Starts Xvfb on a free display (it picks the number itself) and exports DISPLAY.
start_xvfb() {
  need Xvfb xdotool import convert
  Xvfb -displayfd 9 -screen 0 1280x1024x24 -nolisten tcp -noreset \
    9>"$WORK/display" >"$WORK/xvfb.log" 2>&1 &
  XS_PIDS+=($!)
  local i
  for ((i = 0; i < 300; i++)); do
    [ -s "$WORK/display" ] && break
    sleep 0.1
  done
  [ -s "$WORK/display" ] || fail "Xvfb did not start: $(cat "$WORK/xvfb.log")"
  DISPLAY=":$(head -n 1 "$WORK/display")"
  export DISPLAY
}

# start_app NAME PROGRAM...: runs PROGRAM in the background, output in $WORK/NAME.out/.err;
# the pid lands in APP_PID.
start_app() {
  local name=$1
  shift
  "$@" >"$WORK/$name.out" 2>"$WORK/$name.err" &
  APP_PID=$!
  XS_PIDS+=("$APP_PID")
}

# wait_for_count FILE REGEX COUNT SECONDS: true once COUNT lines of FILE match.
wait_for_count() {
  local file=$1 pattern=$2 want=$3 secs=$4 i
  for ((i = 0; i < secs * 10; i++)); do
    (($(count_lines "$file" "$pattern") >= want)) && return 0
    kill -0 "$APP_PID" 2>/dev/null || { (($(count_lines "$file" "$pattern") >= want)); return; }
    sleep 0.1
  done
  return 1
}

# wait_for_line FILE REGEX SECONDS: true once a line of FILE matches.
wait_for_line() { wait_for_count "$1" "$2" 1 "$3"; }

# wait_exit SECONDS: waits for APP_PID to end and sets APP_RC; fails on a timeout.
# shellcheck disable=SC2034  # APP_RC is for the sourcing script
wait_exit() {
  local secs=$1 i
  for ((i = 0; i < secs * 10; i++)); do
    kill -0 "$APP_PID" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$APP_PID" 2>/dev/null && fail "the program did not end within $secs s"
  APP_RC=0
  wait "$APP_PID" || APP_RC=$?
}

# The window titled "tolvex", focused, in WINDOW.
find_window() {
  WINDOW=$(timeout 60 xdotool search --sync --onlyvisible --name '^tolvex$' | head -n 1) || true
  [ -n "$WINDOW" ] || fail "no window titled tolvex within 60 s"
  timeout 30 xdotool windowfocus --sync "$WINDOW" || fail "cannot focus the window"
}

# shot NAME: one screenshot of the window into $SHOTS/NAME.png; prints the path.
shot() {
  local file="$SHOTS/$1.png"
  import -window "$WINDOW" "$file" || fail "screenshot $1 failed"
  echo "$file"
}

# shot_until NAME SECONDS CHECK [ARGS...]: screenshots of the window into $SHOTS/NAME.png until
# "CHECK ARGS... FILE" holds; prints the path. False when SECONDS pass first or the program has ended, so
# the caller's own checks on that last shot can say what is missing.
shot_until() {
  local file="$SHOTS/$1.png" end=$((SECONDS + $2))
  shift 2
  while :; do
    if import -window "$WINDOW" "$file" 2>/dev/null && "$@" "$file" >/dev/null; then
      echo "$file"
      return 0
    fi
    if ((SECONDS >= end)) || ! kill -0 "$APP_PID" 2>/dev/null; then
      echo "$file"
      return 1
    fi
    sleep 0.1
  done
}

# size_is W H FILE: true when the image is W x H.
size_is() { [ "$(identify -format '%w %h' "$3")" = "$1 $2" ]; }

# pixel FILE X Y: "r g b" in 0..255.
pixel() {
  local p="p{$2,$3}"
  convert "$1" -format "%[fx:int(255*$p.r+0.5)] %[fx:int(255*$p.g+0.5)] %[fx:int(255*$p.b+0.5)]\n" \
    info:
}

# colour_near R G B R2 G2 B2 TOLERANCE: true when each channel is within TOLERANCE.
colour_near() {
  local dr=$(($1 - $4)) dg=$(($2 - $5)) db=$(($3 - $6))
  ((${dr#-} <= $7 && ${dg#-} <= $7 && ${db#-} <= $7))
}

# pixel_near X Y R G B TOLERANCE FILE: true when the pixel is near the colour (the file last,
# for shot_until).
pixel_near() {
  local r g b
  read -r r g b < <(pixel "$7" "$1" "$2")
  colour_near "$r" "$g" "$b" "$3" "$4" "$5" "$6"
}

# expect_pixel FILE X Y R G B TOLERANCE WHAT
expect_pixel() {
  local r g b
  read -r r g b < <(pixel "$1" "$2" "$3")
  colour_near "$r" "$g" "$b" "$4" "$5" "$6" "$7" ||
    fail "$8: pixel ($2, $3) of $(basename "$1") is ($r, $g, $b), expected ($4, $5, $6) within $7"
  pass "$8: ($2, $3) is ($r, $g, $b)"
}

# region_min FILE WxH+X+Y CHANNEL: the smallest value (0..255) of R, G, B or Gray there.
region_min() {
  local sel=(-colorspace Gray)
  [ "$3" = Gray ] || sel=(-channel "$3" -separate)
  convert "$1" -crop "$2" +repage "${sel[@]}" -format '%[fx:int(255*minima+0.5)]' info:
}

# count_lines FILE REGEX
count_lines() { grep -Ec -- "$2" "$1" 2>/dev/null || true; }

# For awk programs here and in the tests: the median of list[1..count], which it sorts.
XS_AWK_MEDIAN='
  function median(list, count,    i, j, v) {
    for (i = 2; i <= count; i++) {
      v = list[i]
      for (j = i - 1; j >= 1 && list[j] > v; j--) list[j + 1] = list[j]
      list[j + 1] = v
    }
    return list[int((count + 1) / 2)]
  }'

# region_pixels FILE WxH+X+Y...: "n x y r g b" for every pixel of each region, n counting the
# regions from 0 and x, y within the region. One convert for all of them.
region_pixels() {
  local file=$1 geometry crops=()
  shift
  for geometry in "$@"; do
    crops+=('(' -clone 0 -crop "$geometry" +repage ')')
  done
  convert "$file" -depth 8 "${crops[@]}" -delete 0 txt:- |
    awk -F '[(),: ]+' '/^#/ { n++; next } { print n - 1, $1, $2, $3, $4, $5 }'
}

# region_medians FILE SIZE X Y [X Y...]: for each SIZE x SIZE square centred on X, Y, a line
# "X Y r g b" of its medians per channel: a thin line or a small dot across it does not count.
region_medians() {
  local file=$1 size=$2 half=$(($2 / 2)) geometries=() centres=()
  shift 2
  while (($# >= 2)); do
    geometries+=("${size}x${size}+$(($1 - half))+$(($2 - half))")
    centres+=("$1 $2")
    shift 2
  done
  region_pixels "$file" "${geometries[@]}" | awk -v centres="${centres[*]}" "$XS_AWK_MEDIAN"'
    function flush(    c, k, one) {
      if (count == 0) return
      printf "%s %s", xy[2 * region + 1], xy[2 * region + 2]
      for (c = 0; c < 3; c++) {
        for (k = 1; k <= count; k++) one[k] = value[c, k]
        printf " %d", median(one, count)
      }
      printf "\n"
      count = 0
    }
    BEGIN { split(centres, xy, " "); region = -1 }
    $1 != region { flush(); region = $1 }
    { count++; value[0, count] = $4; value[1, count] = $5; value[2, count] = $6 }
    END { flush() }'
}

# changed_pixels A B: how many pixels differ by more than a few percent. Pictures of two sizes
# have no such count: the test fails, naming both.
changed_pixels() {
  local n
  same_size "$1" "$2" || fail "cannot count the pixels that changed between pictures of two sizes"
  n=$(compare -metric AE -fuzz 3% "$1" "$2" null: 2>&1 >/dev/null) || true
  echo "${n%% *}"
}

# picture_size FILE: "W x H", or nothing when FILE is no picture.
picture_size() { identify -format '%w x %h' "$1" 2>/dev/null || true; }

# same_size A B: true when both pictures are of one size; otherwise says both sizes on stderr.
# (compare pads the smaller picture with its edge colour and counts none of that as differing.)
same_size() {
  local a b
  a=$(picture_size "$1")
  b=$(picture_size "$2")
  [ -n "$a" ] && [ "$a" = "$b" ] && return 0
  echo "$(basename "$1") is ${a:-no picture}, $(basename "$2") ${b:-no picture}" >&2
  return 1
}

# same_picture A B: true when both are of one size and no channel of any pixel differs.
same_picture() {
  local n
  same_size "$1" "$2" || return 1
  n=$(compare -metric AE "$1" "$2" null: 2>&1 >/dev/null) || true
  [ "${n%% *}" = 0 ]
}

# judge_picture NAME SHOT REFERENCE BUDGET DIFF: SHOT against REFERENCE, a pixel differing when
# any of its channels differs at all, and at most BUDGET pixels may; a picture of another size
# fails, naming both sizes. Says how it went; on a failure it writes DIFF (the differing pixels
# in red). True when it passed.
judge_picture() {
  local name=$1 shot=$2 ref=$3 budget=$4 diff=$5 sizes any largest
  if ! sizes=$(same_size "$shot" "$ref" 2>&1); then
    echo "FAIL: $name: the screenshot and the reference are of two sizes: $sizes" >&2
    return 1
  fi
  any=$(compare -metric AE "$shot" "$ref" null: 2>&1 >/dev/null) || true
  any=${any%% *}
  if ((any <= budget)); then
    pass "$name: $any pixels differ"
    return 0
  fi
  # The largest difference of any channel at any pixel.
  largest=$(convert "$shot" "$ref" -compose difference -composite -separate \
    -evaluate-sequence max -format '%[fx:int(255*maxima+0.5)]' info:)
  compare "$shot" "$ref" "$diff" 2>/dev/null || true
  echo "FAIL: $name differs from $ref: $any pixels (at most $budget may), by up to $largest" \
    "of 255; screenshot $shot, difference $diff" >&2
  return 1
}

# shot_steady NAME SECONDS: screenshots of the window into $SHOTS/NAME.png until two in a row are
# the same picture; prints the path. False when SECONDS pass first or the program has ended.
shot_steady() {
  local file="$SHOTS/$1.png" next="$WORK/steady-$1.png" end=$((SECONDS + $2))
  import -window "$WINDOW" "$file" 2>/dev/null || true
  while :; do
    if import -window "$WINDOW" "$next" 2>/dev/null && same_picture "$file" "$next"; then
      echo "$file"
      return 0
    fi
    [ -s "$next" ] && mv "$next" "$file"
    if ((SECONDS >= end)) || ! kill -0 "$APP_PID" 2>/dev/null; then
      echo "$file"
      return 1
    fi
  done
}
