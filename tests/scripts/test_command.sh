#!/usr/bin/env bash
# The test command fails loudly. scripts/test (and .ci/run, which runs it) runs from a copy of the
# scripts with stand-ins for scripts/deps, cmake and ctest that note each step and fail where a
# case says; a step that fails must stop the command with a non-zero status, so that a build that
# failed is never followed by tests that pass on the binaries of an earlier one (the stand-in
# ctest passes). Then the real configure: the presets that build the tests and the benchmarks stop
# with a message naming what is missing when GoogleTest or Google Benchmark is not found, and the
# game alone, as scripts/play configures it, still configures without either.
#   bash test_command.sh <source dir>
set -euo pipefail
SRC=$(cd "$1" && pwd)
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}
pass() { echo "ok: $*"; }

# ---- the steps of scripts/test, each failing in turn ----
tree="$WORK/tree"
stand_ins="$WORK/bin"
mkdir -p "$tree/scripts" "$tree/.ci" "$stand_ins"
cp "$SRC/scripts/test" "$tree/scripts/test"
cp "$SRC/.ci/run" "$tree/.ci/run"
# Each stand-in notes its step in $STEPS and fails when it is $FAIL_AT. A step on another build
# than the release preset's notes its arguments too: tests run there would run what an earlier
# build left, not what this command built.
cat >"$tree/scripts/deps" <<'STEP'
echo deps >>"$STEPS"
[ "$FAIL_AT" != deps ]
STEP
cat >"$stand_ins/cmake" <<'STEP'
#!/usr/bin/env bash
step=configure
[ "$1" = --build ] && step=build
noted=$step
[[ " $* " == *" --preset release "* ]] || noted="$step($*)"
echo "$noted" >>"$STEPS"
[ "$FAIL_AT" != "$step" ]
STEP
cat >"$stand_ins/ctest" <<'STEP'
#!/usr/bin/env bash
noted=test
[[ " $* " == *" --preset release "* ]] || noted="test($*)"
echo "$noted" >>"$STEPS"
[ "$FAIL_AT" != test ]
STEP
chmod +x "$stand_ins/cmake" "$stand_ins/ctest"

# command, the step that fails, the steps that must have run
cases=(
  "scripts/test none deps configure build test"
  "scripts/test deps deps"
  "scripts/test configure deps configure"
  "scripts/test build deps configure build"
  "scripts/test test deps configure build test"
  ".ci/run build deps configure build"
)
for c in "${cases[@]}"; do
  read -r command fail_at want <<<"$c"
  steps="$WORK/steps"
  : >"$steps"
  rc=0
  STEPS=$steps FAIL_AT=$fail_at PATH="$stand_ins:$PATH" bash "$tree/$command" \
    >"$WORK/out" 2>&1 || rc=$?
  ran=$(tr '\n' ' ' <"$steps")
  ran=${ran% }
  [ "$ran" = "$want" ] || fail "$command with $fail_at failing ran: $ran; expected: $want"
  if [ "$fail_at" = none ]; then
    [ "$rc" -eq 0 ] || fail "$command with every step passing exited $rc"
  else
    [ "$rc" -ne 0 ] || fail "$command exited 0 though $fail_at failed (it ran: $ran)"
  fi
  pass "$command, $fail_at failing: exit $rc after $ran"
done

# ---- the real configure without the test libraries ----
# configure NAME ARGS...: configures the source tree into a scratch folder in the background;
# output in $WORK/NAME.log, status in $WORK/NAME.rc.
configure() {
  local name=$1
  shift
  (
    rc=0
    cmake -S "$SRC" -B "$WORK/$name" "$@" >"$WORK/$name.log" 2>&1 || rc=$?
    echo "$rc" >"$WORK/$name.rc"
  ) &
}
# Side by side: each spends most of its time finding the compilers.
checks=()
for preset in release debug asan; do
  for package in GTest benchmark; do
    # The sanitizer build has no benchmarks.
    [ "$preset/$package" = asan/benchmark ] && continue
    configure "$preset-$package" --preset "$preset" -DCMAKE_DISABLE_FIND_PACKAGE_"$package"=ON
    checks+=("$preset $package")
  done
done
configure play --preset release -DTOLVEX_REQUIRE_TESTS=OFF -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON \
  -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON
wait

for check in "${checks[@]}"; do
  read -r preset package <<<"$check"
  library=GoogleTest
  [ "$package" = benchmark ] && library="Google Benchmark"
  log="$WORK/$preset-$package.log"
  [ "$(cat "$WORK/$preset-$package.rc")" -ne 0 ] ||
    fail "the $preset preset configured without $library"
  grep -q "$library not found" "$log" ||
    fail "the $preset preset without $library failed without saying so: $(tail -n 5 "$log")"
  grep -q "scripts/deps" "$log" || fail "the $preset preset without $library does not say how to install it"
  pass "$preset preset without $library: configure stops and says so"
done
[ "$(cat "$WORK/play.rc")" -eq 0 ] ||
  fail "the game alone does not configure without the test libraries: $(tail -n 5 "$WORK/play.log")"
grep -q -- '-DTOLVEX_REQUIRE_TESTS=OFF' "$SRC/scripts/play" ||
  fail "scripts/play does not configure the game alone"
pass "the game alone configures without GoogleTest and Google Benchmark, as scripts/play does"
