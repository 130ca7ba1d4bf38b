#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test.
# Each phase prints its wall time and its CPU-seconds (user + system of everything it ran).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
source "$root/scripts/cputime.sh"

phase_begin
"$root/scripts/install-deps.sh"
phase_end "Installing"

build="${ZT_TEST_BUILD_DIR:-$root/build-test}"
jobs="$(nproc)"
mkdir -p "$build"
# A full sanitizer build with its tests needs about 8 GB.
free_kb=$(df -Pk "$build" | awk 'NR == 2 { print $4 }')
echo "Free disk space at $build: $((free_kb / 1024 / 1024)) GB"
if [ "$free_kb" -lt $((10 * 1024 * 1024)) ]; then
    echo "Warning: less than 10 GB free; the build may fail with 'No space left on device'."
fi
phase_begin
# -g0: no debug information, libraries and test programs alike (ZT_TEST_DEBUG_INFO off): a sanitizer's backtrace
# names the functions from the symbol tables, and a developer's build (-g) gives the lines when a failure is
# replayed. Both keep a cold run within its hour of two cores. The benchmark programs are built here too, on the
# tests' precompiled headers, so that one that no longer compiles fails the run; they are not run (they are
# measured in their own Release builds, see the README).
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZT_SANITIZE=ON -DZT_BUILD_TESTS=ON \
    -DZT_BUILD_BENCH=ON -DZT_WERROR=ON -DZT_TEST_DEBUG_INFO=OFF -DCMAKE_CXX_FLAGS_DEBUG="-g0 -O0"
cmake --build "$build" -j "$jobs"
phase_end "Build"

status=0
flaky=""
phase_begin
python3 "$root/scripts/check-board-branches.py" "$build" || status=$?
if ! (cd "$build" && ctest --output-on-failure --timeout 600 -j "$jobs"); then
    # A test that failed is run once more, alone, and named either way: one that then passes does not fail the
    # run but is named again at the very end as a failure to mend (a race or a test fault); one that fails again
    # fails the run.
    failed="$(cut -d: -f2- "$build/Testing/Temporary/LastTestsFailed.log" 2>/dev/null | sort -u)"
    echo "Failed on the first run: $(echo $failed)"
    again=""
    if ! (cd "$build" && ctest --rerun-failed --output-on-failure --timeout 600 -j 1); then
        status=8
        # LastTestsFailed.log now names the tests that failed their rerun: the others passed only then.
        again="$(cut -d: -f2- "$build/Testing/Temporary/LastTestsFailed.log" 2>/dev/null | sort -u)"
    fi
    flaky="$(comm -23 <(echo "$failed") <(echo "$again") | tr '\n' ' ')"
    [ -z "$flaky" ] || echo "Flaky (failed, then passed alone): $flaky"
fi
phase_end "Tests"

if [ -x "$root/scripts/fuzz.sh" ] && [ "${ZT_SKIP_FUZZ:-0}" != "1" ]; then
    phase_begin
    "$root/scripts/fuzz.sh" --ci || status=$?
    phase_end "Fuzzing (build and runs)"
fi

phase_summary
if [ -n "$flaky" ]; then
    echo "FAILURE TO MEND: these tests failed on the first run and passed only on their rerun: $flaky"
fi
exit $status
