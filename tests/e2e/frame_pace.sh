#!/usr/bin/env bash
# The real window's frame rate under Xvfb, where vsync holds nothing (GLFW reads Xvfb's mode
# as 0 Hz and swaps return at once): pace_demo times 300 frames of a cheap scene with the kit's
# clock, and they must come at the refresh the kit holds frames to (60 Hz here). A busy machine
# makes frames late, never early, and stalls a few of them for a long while: so the rate is
# held tight above (1 %: less than one frame in 300) and loose below (a quarter of the
# refresh), and the median frame, which the stalls leave alone, to at most 1.5 periods.
# Figures in docs/performance.md.
#   bash frame_pace.sh <bin dir>
set -euo pipefail
# shellcheck source=xsession.bash
source "$(dirname "${BASH_SOURCE[0]}")/xsession.bash" "$1" frame_pace
demo="$BIN/pace_demo"
[ -x "$demo" ] || fail "$demo is not built"

start_xvfb
start_app demo env SDL_AUDIODRIVER=dummy "$demo" 300
out="$WORK/demo.out"
wait_for_line "$out" '^intervals ' 180 || fail "the demo never said how long its frames took"
wait_exit 30
[ "$APP_RC" -eq 0 ] || fail "the demo exited $APP_RC"

refresh=$(awk '$1 == "refresh" { print $2 }' "$out")
read -r frames ms fps < <(awk '$1 == "frames" { print $2, $4, $6 }' "$out")
median=$(awk '$1 == "intervals" { print $6 }' "$out")
intervals=$(awk '$1 == "intervals"' "$out")
{ [ -n "$refresh" ] && [ -n "$fps" ] && [ -n "$median" ]; } || fail "the demo's report is incomplete"
[ "$refresh" = 60 ] || fail "under Xvfb the kit holds frames to $refresh Hz, expected 60"
period=$(awk -v r="$refresh" 'BEGIN { print 1000 / r }')
low=$(awk -v r="$refresh" 'BEGIN { print r * 0.25 }')
high=$(awk -v r="$refresh" 'BEGIN { print r * 1.01 }')
awk -v f="$fps" -v h="$high" 'BEGIN { exit !(f <= h) }' ||
  fail "$frames frames in $ms ms: $fps fps, faster than the $refresh Hz refresh allows (at most $high; $intervals)"
awk -v f="$fps" -v l="$low" 'BEGIN { exit !(f >= l) }' ||
  fail "$frames frames in $ms ms: $fps fps, held far longer than the $refresh Hz refresh asks (at least $low; $intervals)"
awk -v m="$median" -v p="$period" 'BEGIN { exit !(m <= 1.5 * p) }' ||
  fail "the median frame took $median ms, more than 1.5 periods of the $refresh Hz refresh ($intervals)"
pass "$frames frames in $ms ms: $fps fps, within [$low, $high] around the kit's $refresh Hz ($intervals)"
