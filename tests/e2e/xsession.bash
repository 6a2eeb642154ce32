# Shared by the real-window tests (sourced, not a test itself): a private Xvfb server,
# a program started on it, screenshots and pixel checks.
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
  for ((i = 0; i < 100; i++)); do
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

# wait_for_line FILE REGEX SECONDS: true once a line of FILE matches.
wait_for_line() {
  local file=$1 pattern=$2 secs=$3 i
  for ((i = 0; i < secs * 10; i++)); do
    grep -Eq -- "$pattern" "$file" 2>/dev/null && return 0
    kill -0 "$APP_PID" 2>/dev/null || { grep -Eq -- "$pattern" "$file"; return; }
    sleep 0.1
  done
  return 1
}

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
  WINDOW=$(timeout 10 xdotool search --sync --onlyvisible --name '^tolvex$' | head -n 1) || true
  [ -n "$WINDOW" ] || fail "no window titled tolvex"
  timeout 5 xdotool windowfocus --sync "$WINDOW" || fail "cannot focus the window"
}

# shot NAME: screenshot of the window into $SHOTS/NAME.png; prints the path.
shot() {
  local file="$SHOTS/$1.png"
  import -window "$WINDOW" "$file" || fail "screenshot $1 failed"
  echo "$file"
}

# pixel FILE X Y: "r g b" in 0..255.
pixel() {
  local p="p{$2,$3}"
  convert "$1" -format "%[fx:int(255*$p.r+0.5)] %[fx:int(255*$p.g+0.5)] %[fx:int(255*$p.b+0.5)]\n" \
    info:
}

# expect_pixel FILE X Y R G B TOLERANCE WHAT
expect_pixel() {
  local r g b
  read -r r g b < <(pixel "$1" "$2" "$3")
  local dr=$((r - $4)) dg=$((g - $5)) db=$((b - $6))
  if ((${dr#-} > $7 || ${dg#-} > $7 || ${db#-} > $7)); then
    fail "$8: pixel ($2, $3) of $(basename "$1") is ($r, $g, $b), expected ($4, $5, $6) within $7"
  fi
  pass "$8: ($2, $3) is ($r, $g, $b)"
}

# region_min FILE WxH+X+Y CHANNEL: the smallest value (0..255) of R, G, B or Gray there.
region_min() {
  local sel=(-colorspace Gray)
  [ "$3" = Gray ] || sel=(-channel "$3" -separate)
  convert "$1" -crop "$2" +repage "${sel[@]}" -format '%[fx:int(255*minima+0.5)]' info:
}

# count_lines FILE REGEX
count_lines() { grep -Ec -- "$2" "$1" || true; }

# region_max FILE WxH+X+Y CHANNEL: the largest value (0..255) there.
region_max() {
  local sel=(-colorspace Gray)
  [ "$3" = Gray ] || sel=(-channel "$3" -separate)
  convert "$1" -crop "$2" +repage "${sel[@]}" -format '%[fx:int(255*maxima+0.5)]' info:
}

# region_mean FILE WxH+X+Y: "r g b" means (0..255) there.
region_mean() {
  convert "$1" -crop "$2" +repage \
    -format '%[fx:int(255*mean.r+0.5)] %[fx:int(255*mean.g+0.5)] %[fx:int(255*mean.b+0.5)]\n' info:
}

# changed_pixels A B: how many pixels differ by more than a few percent.
changed_pixels() {
  local n
  n=$(compare -metric AE -fuzz 3% "$1" "$2" null: 2>&1 >/dev/null) || true
  echo "${n%% *}"
}
